/*
 * Steps through a list of bus objects, keeping CurrentBus on the one that is shown. Nextbus and
 * PrevBus hide the old entry, move the index and show the new one, all through Show, which ignores
 * bad indexes and empty slots.
 */
#include "game/garage/BusSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/SoundBase.h"

namespace game {

ENG_REFLECTION(BusSelection) {
  t.Field("Buses", &BusSelection::Buses)
      .Field("CurrentBus", &BusSelection::CurrentBus)
      .Field("Bushorn", &BusSelection::Bushorn)
      .Field("environment", &BusSelection::environment)
      .Op("Nextbus", &BusSelection::Nextbus)
      .Op("PrevBus", &BusSelection::PrevBus)
      .Op("LoadGame", &BusSelection::LoadGame);
}

// Switches entry 0 on without hiding the rest, so the other buses are expected to start switched
// off.
void BusSelection::Awake() {
  if (environment) environment->SetActive(true);
  CurrentBus = 0;
  Show(0, true);
}

void BusSelection::Nextbus() {
  // Returns before the horn, so it sounds only on a real step. With three buses and index 2, 3 >=
  // 3 stops here; an empty list stops here too.
  if (CurrentBus + 1 >= static_cast<int>(Buses.size())) return;
  if (Bushorn) Bushorn->Play();
  Show(CurrentBus, false);
  ++CurrentBus;
  Show(CurrentBus, true);
}

void BusSelection::PrevBus() {
  if (CurrentBus <= 0) return;
  if (Bushorn) Bushorn->Play();
  Show(CurrentBus, false);
  --CurrentBus;
  Show(CurrentBus, true);
}

// Only plays the click; no scene is loaded from here.
void BusSelection::LoadGame() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, 0.45f);
}

void BusSelection::Show(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(Buses.size())) return;
  if (auto& o = Buses[static_cast<std::size_t>(index)]) o->SetActive(on);
}

}  // namespace game
