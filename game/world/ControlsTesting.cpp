/*
 * Shows one of the scene's vehicles according to the selection kept in GameConstants. Start reads
 * that number once, so a choice made through RestartScene shows only when a Start runs after it.
 */
#include "game/world/ControlsTesting.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameConstants.h"

namespace game {

ENG_REFLECTION(ControlsTesting) {
  t.Field("vehicles", &ControlsTesting::vehicles).Op("RestartScene", &ControlsTesting::RestartScene);
}

void ControlsTesting::RestartScene(int number) { GameConstants::selectedVehicle = number; }

void ControlsTesting::Start() {
  const int i = GameConstants::selectedVehicle;
  // The sign is tested before the cast, which would turn -1 into a huge index. An empty reference
  // counts as no vehicle too.
  if (i < 0 || i >= static_cast<int>(vehicles.size()) || !vehicles[static_cast<std::size_t>(i)]) {
    eng::Debug::EngineLog("ControlsTesting on \"" + name() + "\": no vehicle " + std::to_string(i) + " among " +
                          std::to_string(vehicles.size()));
    return;
  }
  // The other entries are not switched off here; they stay as the scene has them.
  vehicles[static_cast<std::size_t>(i)]->SetActive(true);
}

}  // namespace game
