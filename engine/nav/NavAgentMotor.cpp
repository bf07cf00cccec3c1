/*
 * Moves an agent along a list of corners, one time step at a time. SetDestination gets the corners
 * from the surface and hands them to SetPath; Step then measures the distance left, picks a speed,
 * walks, snaps the height and turns. next_, the corner being walked to, is shared by Step,
 * Remaining and SteeringTarget.
 */
#include "engine/nav/NavAgentMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/NavSurface.h"

namespace eng {
namespace {
constexpr float kArriveEpsilon = 1e-3f;
constexpr float kPi = 3.14159265f;

float WrapAngle(float a) {
  while (a > kPi) a -= 2.f * kPi;
  while (a < -kPi) a += 2.f * kPi;
  return a;
}
// Yaw about +Y of a rotation whose forward is -Z.
float YawOf(const glm::quat& q) {
  glm::vec3 f = q * glm::vec3(0.f, 0.f, -1.f);
  // Gives 0 for a forward of -Z and +90 degrees for -X, matching the angleAxis about +Y in Step.
  return std::atan2(-f.x, -f.z);
}
}  // namespace

bool NavAgentMotor::SetDestination(const NavSurface& mesh, const glm::vec3& from, const glm::vec3& destination) {
  std::vector<glm::vec3> corners;
  if (!mesh.CalculatePath(from, destination, corners)) {
    ResetPath();
    return false;
  }
  SetPath(std::move(corners), &mesh);
  return true;
}

void NavAgentMotor::SetPath(std::vector<glm::vec3> corners, const NavSurface* mesh) {
  corners_ = std::move(corners);
  mesh_ = mesh;
  next_ = corners_.size() > 1 ? 1 : 0;  // the first corner is where the agent stands
  arrived_ = false;
  remaining_ = corners_.empty() ? 0.f : Remaining(corners_.front());
}

void NavAgentMotor::ResetPath() {
  corners_.clear();
  next_ = 0;
  mesh_ = nullptr;
  remaining_ = 0.f;
  arrived_ = false;
  currentSpeed_ = 0.f;
  velocity_ = glm::vec3(0.f);
}

float NavAgentMotor::Remaining(const glm::vec3& from) const {
  if (next_ >= corners_.size()) return corners_.empty() ? 0.f : glm::length(corners_.back() - from);
  float d = glm::length(corners_[next_] - from);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) d += glm::length(corners_[i] - corners_[i - 1]);
  return d;
}

void NavAgentMotor::Step(float dt, glm::vec3& position, glm::quat& rotation) {
  velocity_ = glm::vec3(0.f);
  // Written as a negation so that a NaN dt stops here too.
  if (!(dt > 0.f) || corners_.empty()) {
    currentSpeed_ = 0.f;
    return;
  }
  remaining_ = Remaining(position);
  if (remaining_ <= stoppingDistance + kArriveEpsilon) {
    arrived_ = true;
    currentSpeed_ = 0.f;
    return;
  }
  arrived_ = false;

  float target = speed;
  const float toStop = remaining_ - stoppingDistance;
  // The highest speed that can still brake to zero in the distance left, from v² = 2as: at 8 m/s²
  // with 0.25 m to go, 2 m/s.
  if (autoBraking) target = std::min(target, std::sqrt(2.f * acceleration * toStop));
  if (currentSpeed_ < target)
    currentSpeed_ = std::min(target, currentSpeed_ + acceleration * dt);
  else
    currentSpeed_ = target;  // braking is exact: never overshoot the stop
  // Capped even without autoBraking, so a long step can't pass the stopping point.
  float travel = std::min(currentSpeed_ * dt, toStop);

  glm::vec3 p = position;
  while (travel > 0.f && next_ < corners_.size()) {
    glm::vec3 seg = corners_[next_] - p;
    float len = glm::length(seg);
    // What is left of the travel carries on round the corner. A repeated corner has length 0 and
    // is passed here, which keeps the division below off zero.
    if (len <= travel) {
      p = corners_[next_];
      travel -= len;
      ++next_;
    } else {
      p += seg / len * travel;
      travel = 0.f;
    }
  }
  velocity_ = (p - position) / dt;  // along the path; the height snap below is not motion
  if (mesh_) {
    float h;
    if (mesh_->SurfaceHeight(p, h)) p.y = h;
  }
  position = p;

  // Face where it is heading, turning no faster than angularSpeed.
  glm::vec3 ahead = SteeringTarget() - position;
  ahead.y = 0.f;
  // Too close to the target for a direction, so it faces the way it just moved.
  if (glm::length(ahead) < 1e-4f) ahead = glm::vec3(velocity_.x, 0.f, velocity_.z);
  if (glm::length(ahead) > 1e-4f) {
    float want = std::atan2(-ahead.x, -ahead.z);
    float have = YawOf(rotation);
    // Wrapping picks the short way round: from -170 to 170 degrees is 340, which becomes -20.
    float turn = WrapAngle(want - have);
    float maxTurn = glm::radians(angularSpeed) * dt;
    have += std::clamp(turn, -maxTurn, maxTurn);
    // Rebuilt from yaw alone, so pitch and roll in the incoming rotation are dropped.
    rotation = glm::angleAxis(have, glm::vec3(0.f, 1.f, 0.f));
  }

  // Measured again after the move, so arrival shows in the same step that reaches it.
  remaining_ = Remaining(position);
  arrived_ = remaining_ <= stoppingDistance + kArriveEpsilon;
  if (arrived_) currentSpeed_ = 0.f;
}

}  // namespace eng
