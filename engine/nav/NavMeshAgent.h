#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavAgentMotor.h"

namespace eng {

class NavSurface;

// Walks its object along the navigation mesh to a destination: speeds up,
// turns smoothly towards the next corner, follows the surface height and
// stops `stoppingDistance` short of the end. Disabling it stops it where it
// is and forgets the path. It moves in the frame hook (smooth on screen).
class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other);  // a copy starts without a path
  ~NavMeshAgent() override;

  float speed = 3.5f;          // m/s
  float acceleration = 8.f;    // m/s²
  float angularSpeed = 120.f;  // degrees per second
  float stoppingDistance = 0.f;
  bool autoBraking = true;
  bool isStopped = false;      // holds still, keeping its path
  bool updateRotation = true;  // turns its object to face where it walks

  // Plans a path from where it stands; false (and no path) when there is none.
  bool SetDestination(glm::vec3 target);
  void ResetPath();
  // Places it there (on the surface) without walking, dropping its path.
  bool Warp(glm::vec3 position);

  glm::vec3 destination() const { return destination_; }
  float remainingDistance() const;
  bool hasPath() const { return motor_.HasPath(); }
  bool arrived() const;  // has a path and stands within stoppingDistance of its end
  glm::vec3 velocity() const { return motor_.Velocity(); }
  const std::vector<glm::vec3>& corners() const { return motor_.Corners(); }

  void OnDisable() override;
  void Update() override;

 private:
  NavAgentMotor motor_;
  std::shared_ptr<const NavSurface> surface_;  // kept alive while the path is followed
  glm::vec3 destination_{0.f};
};

}  // namespace eng
