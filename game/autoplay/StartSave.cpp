#include "game/autoplay/StartSave.h"

#include "engine/store/PersistentStore.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/menu/ModeUnlocks.h"
#include "game/parking/ParkingManager.h"

namespace game {

bool StartSave::Write(const std::string& name, std::string& error) {
  if (name != kModesOpen) {
    error = "there is no prepared save \"" + name + "\" (there is: " + kModesOpen + ")";
    return false;
  }
  eng::PersistentStore& store = eng::PersistentStore::Instance();
  if (!store.Keys().empty()) {
    error = "the store already holds a save; a prepared save only starts an empty one";
    return false;
  }
  using K = PlayerPrefsHandler;
  // A returning player's settings, as the first run leaves them, and a balance.
  store.SetInt(K::isFirstTime, 1);
  for (const std::string* key : {&K::sound, &K::music, &K::vibration}) store.SetString(*key, "ON");
  store.SetInt(K::money, 4000);
  // Career level index 0 played (parking opens), one parking level (the open
  // world), three rides (free mode), the night mode's adverts watched.
  store.SetInt(K::CM_Levels, 1);
  store.SetInt(ParkingManager::kCounterKey, 1);
  store.SetInt(K::CompletedRides, 3);
  store.SetInt(K::FirstFiveRidesCount, 3);
  store.SetInt(K::NightModeVideoCount, ModeUnlocks::kNightModeAdverts);
  return true;
}

}  // namespace game
