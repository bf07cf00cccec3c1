/*
 * Watches one car each physics step, times how long it has been in trouble, and moves it to the
 * nearest road spot once a limit is reached. FixedUpdate samples the car, RescueWatch::Step judges
 * the sample and PutBack does the move; a key press or a call to Rescue goes straight to PutBack.
 * While the car is upright and near or above ground level its place is remembered, as the fallback
 * when there are no road spots.
 */
#include "engine/vehicle/CarRescue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"

namespace eng {

ENG_REFLECTION(CarRescue) {
  t.Field("car", &CarRescue::car)
      .Field("drivingCamera", &CarRescue::drivingCamera)
      .Field("laneOffset", &CarRescue::laneOffset)
      .Field("lift", &CarRescue::lift)
      .Field("rescues", &CarRescue::rescues)
      .Property("lastReason", [](CarRescue& r) { return Value(static_cast<int>(r.lastReason)); });
  t.Op("Rescue", &CarRescue::Rescue);
}

RescueReason RescueWatch::Step(const RescueRules& r, const RescueSample& s, float dt) {
  // Falling has no timer: with the ground at 0 and a depth of 3, a car at -3.1 is rescued on that
  // very step.
  if (s.position.y < r.groundY - r.fallDepth) {
    Reset();
    return RescueReason::Fell;
  }
  // The bounds are 2D, so their y is compared with world z.
  const bool outside = s.position.x < r.boundsMin.x || s.position.x > r.boundsMax.x ||
                       s.position.z < r.boundsMin.y || s.position.z > r.boundsMax.y;
  // Each timer counts unbroken time; a single good step sets it back to zero.
  outside_ = outside ? outside_ + dt : 0.f;
  tipped_ = s.upY < r.tippedUpY ? tipped_ + dt : 0.f;
  stuck_ = s.gasHeld && s.speedKmh < r.stuckSpeedKmh ? stuck_ + dt : 0.f;
  RescueReason why = RescueReason::None;
  // If several limits are reached on the same step, this order picks the reason reported.
  if (outside_ >= r.outOfBoundsSeconds) why = RescueReason::OutOfBounds;
  else if (tipped_ >= r.tippedSeconds) why = RescueReason::OnRoof;
  else if (stuck_ >= r.stuckSeconds) why = RescueReason::Stuck;
  if (why != RescueReason::None) Reset();
  return why;
}

// With no spots, position and facing are left unwritten, so use them only after true.
bool NearestRoadPlace(const std::vector<RoadSpot>& spots, glm::vec3 from, glm::vec3 forward, float laneOffset,
                      glm::vec3& position, glm::vec3& facing) {
  const RoadSpot* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const RoadSpot& s : spots) {
    // Distance is squared and measured on the ground plane, so height doesn't count; on a tie the
    // earlier spot stays.
    const glm::vec2 d(s.position.x - from.x, s.position.z - from.z);
    const float dd = glm::dot(d, d);
    if (dd < bestD) bestD = dd, best = &s;
  }
  if (!best) return false;
  glm::vec3 along(best->along.x, 0.f, best->along.z);
  along = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec3(0.f, 0.f, -1.f);
  if (!best->oneWay && glm::dot(along, glm::vec3(forward.x, 0.f, forward.z)) < 0.f) along = -along;
  // Taken after the turn above, so the lane is on the right of the way the car will face. Facing
  // (0, 0, -1) gives right (1, 0, 0), and an offset of 2.5 moves it 2.5 m along +X.
  const glm::vec3 right(-along.z, 0.f, along.x);  // -Z forward: right is +X
  facing = along;
  position = best->position + right * laneOffset;
  return true;
}

CarController* CarRescue::Watched() {
  if (drivingCamera && drivingCamera->target) {
    CarController* c = drivingCamera->target->GetComponent<CarController>();
    if (c) return c;
  }
  return car.get();
}

void CarRescue::FixedUpdate() {
  CarController* c = Watched();
  // Timers and the remembered place belong to the previous car and must not carry over to another
  // one.
  if (c != watched_.get()) {
    watched_ = c;
    watch_.Reset();
    haveSafe_ = false;
  }
  if (!c || !c->gameObject().activeInHierarchy()) return;
  const Transform& t = c->transform();
  RescueSample s;
  s.position = t.position();
  s.upY = t.up().y;
  s.speedKmh = c->speed;
  // Without canControl or a running engine, a car never counts as stuck. The brake counts too,
  // since the player's reverse starts as braking.
  s.gasHeld = c->canControl && c->engineRunning && (std::fabs(c->throttleInput) > 0.1f || c->brakeInput > 0.1f);
  const RescueReason why = watch_.Step(rules, s, Time::fixedDeltaTime);
  if (why != RescueReason::None) {
    PutBack(*c, why);
    return;
  }
  // An up of 0.9 allows a tilt of about 26 degrees.
  if (s.upY > 0.9f && s.position.y > rules.groundY - 1.f) {
    lastSafe_ = s.position;
    lastSafeForward_ = t.forward();
    haveSafe_ = true;
  }
}

void CarRescue::Update() {
  if (!Watched() || !Watched()->canControl) return;
  if (Input::GetKeyDown(KeyCode::R) || Input::GetKeyDown(KeyCode::JoystickBack)) Rescue();
}

void CarRescue::Rescue() {
  if (CarController* c = Watched()) PutBack(*c, RescueReason::Asked);
}

void CarRescue::PutBack(CarController& c, RescueReason why) {
  Transform& t = c.transform();
  glm::vec3 at, facing;
  if (!NearestRoadPlace(roads, t.position(), t.forward(), laneOffset, at, facing)) {
    at = haveSafe_ ? lastSafe_ : t.position();
    facing = haveSafe_ ? lastSafeForward_ : t.forward();
    facing.y = 0.f;
    if (glm::length(facing) < 1e-4f) facing = {0.f, 0.f, -1.f};
    facing = glm::normalize(facing);
  }
  // A place below the ground is raised to it before the lift: -5 with the ground at 0 ends at 0.4.
  at.y = std::max(at.y, rules.groundY) + lift;
  // quatLookAt needs a unit direction not parallel to up; both paths above give a level,
  // normalized one.
  const glm::quat rot = glm::quatLookAt(facing, glm::vec3(0.f, 1.f, 0.f));
  t.SetPositionAndRotation(at, rot);
  // Without this the car would keep its old fall or spin after the move.
  if (Rigidbody* b = c.body()) {
    b->SetVelocity(glm::vec3(0.f));
    b->SetAngularVelocity(glm::vec3(0.f));
  }
  c.ReleaseInputs();
  // Needed for a rescue on demand, which doesn't pass through Step and its reset.
  watch_.Reset();
  ++rescues;
  lastReason = why;
  if (drivingCamera) drivingCamera->Snap();
}

}  // namespace eng
