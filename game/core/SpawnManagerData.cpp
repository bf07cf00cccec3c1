#include "game/core/SpawnManagerData.h"

#include "engine/core/Reflection.h"

namespace game {

// The rotation has no reflected form; position and fuel are what scenarios check.
ENG_REFLECTION(SpawnManagerData) {
  t.Static("savedPosition", &SpawnManagerData::Shared().savedPosition).Static("fuelAmount", &SpawnManagerData::Shared().fuelAmount);
}

void SpawnManagerData::Reset() {
  savedPosition = glm::vec3(0.f);
  savedRotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  fuelAmount = kFullFuel;
}

SpawnManagerData& SpawnManagerData::Shared() {
  static SpawnManagerData data;
  return data;
}

}  // namespace game
