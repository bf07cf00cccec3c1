#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// The ride mode's saved vehicle state: one shared record that ride scenes
// write when a ride stops and read back when it restarts from the last
// position or starts without the driver. Kept in memory, never saved.
class SpawnManagerData {
 public:
  static constexpr int kFullFuel = 150;

  glm::vec3 savedPosition{0.f};
  glm::quat savedRotation{1.f, 0.f, 0.f, 0.f};  // identity: no rotation
  int fuelAmount = kFullFuel;

  // Zero position, no rotation, a full tank.
  void Reset();

  // The one record every ride scene refers to.
  static SpawnManagerData& Shared();
};

}  // namespace game
