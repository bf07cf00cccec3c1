#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class NavSurface;

// Walks a corner path the way a navigation agent does: speeds up to `speed`,
// brakes to stop `stoppingDistance` short of the end, turns towards where it
// goes at `angularSpeed`. Plain state, no components: the scene layer's
// NavMeshAgent feeds it its transform and applies what comes back.
class NavAgentMotor {
 public:
  float speed = 3.5f;          // m/s
  float acceleration = 8.f;    // m/s²
  float angularSpeed = 120.f;  // degrees per second
  float stoppingDistance = 0.f;
  bool autoBraking = true;

  // Plans from `from` to `destination` on the mesh; false (and no path) when unreachable.
  // The mesh is kept to follow its surface height; it must outlive the path.
  bool SetDestination(const NavSurface& mesh, const glm::vec3& from, const glm::vec3& destination);
  void SetPath(std::vector<glm::vec3> corners, const NavSurface* mesh = nullptr);
  void ResetPath();

  // One step: moves `position` along the path and turns `rotation` (forward -Z) about Y.
  void Step(float dt, glm::vec3& position, glm::quat& rotation);

  bool HasPath() const { return !corners_.empty(); }
  bool Arrived() const { return arrived_; }
  glm::vec3 Destination() const { return corners_.empty() ? glm::vec3(0.f) : corners_.back(); }
  float RemainingDistance() const { return remaining_; }
  glm::vec3 Velocity() const { return velocity_; }
  glm::vec3 SteeringTarget() const { return next_ < corners_.size() ? corners_[next_] : Destination(); }
  const std::vector<glm::vec3>& Corners() const { return corners_; }

 private:
  float Remaining(const glm::vec3& from) const;

  std::vector<glm::vec3> corners_;
  std::size_t next_ = 0;
  const NavSurface* mesh_ = nullptr;
  float currentSpeed_ = 0.f;
  float remaining_ = 0.f;
  bool arrived_ = false;
  glm::vec3 velocity_{0.f};
};

}  // namespace eng
