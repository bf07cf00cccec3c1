#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// Drives the ride vehicle along the route line through the player's own
// inputs (the "Throttle", "Brake" and "Horizontal" axes the keys and pads
// feed), as a patient driver would: about 30 km/h, slower in bends and near
// the goal, stopping for a walker in its path, backing off when it has
// stopped against something. Switched on
// by the scenario line `autopilot on` and by the autoplay bot; it touches
// nothing but those inputs.
class RideAutopilot : public eng::Component {
 public:
  float cruiseKmh = 30.f;
  float lookAhead = 9.f;  // m along the route the car aims at

  static RideAutopilot* SwitchOn(bool on);
  // The point `ahead` metres on along `route` from the point of it nearest `from`.
  static glm::vec3 Ahead(const std::vector<glm::vec3>& route, glm::vec3 from, float ahead);

  void Update() override;
  void OnDisable() override;

 private:
  float lastCheck_ = 0.f;
  glm::vec3 lastPos_{1e9f};
  float reverseFor_ = 0.f;
  float steerBack_ = 1.f;
  // After backing off from something in the way (a traffic car that stopped
  // for this one, head on), it passes a lane to the right for a while.
  static constexpr float kSidestep = 2.5f;  // m
  float sidestepFor_ = 0.f;
};

}  // namespace game
