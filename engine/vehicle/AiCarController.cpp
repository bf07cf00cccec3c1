/*
 * Drives a car along a waypoint line by writing its throttle, brake and steering inputs every
 * physics step. BuildLine makes the line and finds the car on it; after that each step first
 * updates the distance along the line, rt_.s, from which both the steering aim and the planned
 * speed are worked out. Enabling takes control away from the car's own input and disabling gives
 * it back.
 */
#include "engine/vehicle/AiCarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/VehicleDrive.h"
#include "engine/vehicle/CarController.h"

namespace eng {

ENG_REFLECTION(AiCarController) {
  t.Field("car", &AiCarController::car)
      .Field("waypoints", &AiCarController::waypoints)
      .Field("path", &AiCarController::path)
      .Field("loop", &AiCarController::loop)
      .Field("targetSpeed", &AiCarController::targetSpeed)
      .Field("minCornerSpeed", &AiCarController::minCornerSpeed)
      .Field("cornerGrip", &AiCarController::cornerGrip)
      .Field("brakeDeceleration", &AiCarController::brakeDeceleration)
      .Field("cornerLookAhead", &AiCarController::cornerLookAhead)
      .Field("laneOffset", &AiCarController::laneOffset)
      .Field("stuckSeconds", &AiCarController::stuckSeconds)
      .Field("reverseSeconds", &AiCarController::reverseSeconds)
      .Field("currentWaypoint", &AiCarController::currentWaypoint)
      .Field("laps", &AiCarController::laps)
      .Field("finished", &AiCarController::finished)
      .Field("recovering", &AiCarController::recovering)
      .Property("progress", [](AiCarController& a) { return Value(a.progress()); });
  t.Op("Restart", &AiCarController::Restart);
}

namespace {

constexpr float kCornerSpan = 8.f;     // m of road over which a corner's turn is measured
constexpr float kSampleStep = 3.f;     // m between the points checked ahead
constexpr float kTrackWindow = 25.f;   // m along the line the car may have moved since the last step
constexpr float kStuckKmh = 3.f;

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.f;
  return v;
}

}  // namespace

CarController* AiCarController::Car() const { return car ? car.get() : GetComponent<CarController>(); }

void AiCarController::SetWaypoints(const std::vector<glm::vec3>& points) {
  waypoints = points;
  // BuildLine falls back on `path` when the waypoint list is empty, so a leftover one would be
  // driven after an empty list is set here.
  path = nullptr;
  Restart();
}

void AiCarController::Restart() {
  laps = 0;
  finished = recovering = false;
  rt_.stuckFor = rt_.reverseFor = 0.f;
  BuildLine();
}

void AiCarController::BuildLine() {
  std::vector<glm::vec3> points = waypoints;
  if (points.empty() && path)
    for (Transform* c : path->transform().children()) points.push_back(c->position());
  rt_.line = WaypointPath(std::move(points), loop).Offset(laneOffset);
  // Set before the empty check, so a missing path is logged once and not on every physics step.
  rt_.built = true;
  rt_.driven = rt_.lastLapAt = 0.f;
  if (rt_.line.empty()) {
    Debug::EngineLog("AiCarController on \"" + gameObject().name() + "\": no path to drive (needs two waypoints or more)");
    return;
  }
  // Track searches only near the previous rt_.s, so a new line needs this search of the whole line
  // first.
  if (CarController* c = Car()) {
    const WaypointPath::Projection p = rt_.line.Project(c->transform().position());
    rt_.s = p.s;
    currentWaypoint = (p.segment + 1) % static_cast<int>(rt_.line.points().size());
  }
}

void AiCarController::Start() {
  if (!car) car = GetComponent<CarController>();
  if (!rt_.built) BuildLine();
}

void AiCarController::OnEnable() {
  CarController* c = Car();
  // A second take without a release would save the false written below as the state to restore.
  if (!c || rt_.tookControl) return;
  rt_.hadControl = c->canControl;
  rt_.tookControl = true;
  c->canControl = false;
}

void AiCarController::OnDisable() {
  CarController* c = Car();
  if (!c) return;
  c->ReleaseInputs();
  // Comes after ReleaseInputs so that full brake is the input left on the car.
  c->brakeInput = 1.f;
  if (rt_.tookControl) c->canControl = rt_.hadControl;
  rt_.tookControl = false;
}

void AiCarController::Track(glm::vec3 position) {
  const float before = rt_.s;
  const WaypointPath::Projection p = rt_.line.ProjectNear(position, before, kTrackWindow);
  float moved = p.s - before;
  const float len = rt_.line.length();
  // Takes the shorter way round the loop: on a 200 m line, going from 195 to 5 reads as -190 and
  // becomes +10.
  if (rt_.line.loop()) {
    if (moved > len * 0.5f) moved -= len;
    if (moved < -len * 0.5f) moved += len;
  }
  rt_.driven += moved;
  rt_.s = p.s;
  const int n = static_cast<int>(rt_.line.points().size());
  currentWaypoint = rt_.line.loop() ? (p.segment + 1) % n : std::min(p.segment + 1, n - 1);
  // Past the start line going forward, with a whole lap's worth of road behind.
  const bool crossed = rt_.line.loop() && moved > 0.f && p.s < before;
  // Driven distance is net, so reversing over the start line and crossing it again adds no lap.
  // Nor does the first crossing of a car that starts just behind the line.
  if (crossed && rt_.driven - rt_.lastLapAt >= len * 0.5f) {
    ++laps;
    rt_.lastLapAt = rt_.driven;
  }
  if (!rt_.line.loop() && rt_.s >= len - 3.f) finished = true;
}

float AiCarController::PlannedSpeedKmh() const {
  float v = targetSpeed / 3.6f;  // m/s
  const WaypointPath& line = rt_.line;
  const float decel = std::max(brakeDeceleration, 0.5f);
  for (float d = 0.f; d <= cornerLookAhead; d += kSampleStep) {
    const float at = rt_.s + d;
    if (!line.loop() && at + kCornerSpan >= line.length()) {
      // The end of an open path: come to a stop there.
      v = std::min(v, std::sqrt(2.f * decel * std::max(line.length() - rt_.s - 2.f, 0.f)));
      // Returns without the minimum speed applied below, which would keep the car from stopping.
      // With a deceleration of 5 and 12 m left, 10 m are usable: sqrt(2 * 5 * 10) = 10 m/s, or 36
      // km/h.
      return v * 3.6f;
    }
    const float turn = std::acos(std::clamp(glm::dot(line.DirectionAt(at), line.DirectionAt(at + kCornerSpan)), -1.f, 1.f));
    // Nearly straight road sets no limit, and skipping it keeps the division below away from zero.
    if (turn < 0.03f) continue;
    // Arc length over angle: a right-angle turn (1.57 rad) within 8 m gives a radius of about 5.1
    // m.
    const float radius = kCornerSpan / turn;
    const float corner = std::max(std::sqrt(std::max(cornerGrip, 0.1f) * radius), minCornerSpeed / 3.6f);
    // The speed from which braking over d metres still gets down to the corner speed. For a corner
    // at 6 m/s, 8 m ahead, with a deceleration of 4: sqrt(36 + 64) = 10 m/s.
    v = std::min(v, std::sqrt(corner * corner + 2.f * decel * d));
  }
  return std::max(v * 3.6f, std::min(minCornerSpeed, targetSpeed));
}

float AiCarController::SteerFor(const CarController& c, glm::vec3 position, float kmh) const {
  const float ms = std::fabs(kmh) / 3.6f;
  // Aims further ahead as speed rises, for steadier steering: 8 m at 36 km/h, never under 5 or
  // over 15.
  const float look = std::clamp(4.f + ms * 0.4f, 5.f, 15.f);
  const glm::vec3 to = Flat(rt_.line.PointAt(rt_.s + look) - position);
  const glm::vec3 fwd = Flat(c.Forward());
  if (glm::dot(to, to) < 1e-4f || glm::dot(fwd, fwd) < 1e-6f) return 0.f;
  // Signed angle to the aim point, + to the left (Y up).
  const float left = fwd.z * to.x - fwd.x * to.z;
  const float alpha = std::atan2(left, glm::dot(fwd, to));
  // Pure pursuit: the wheel angle whose arc passes through the aim point.
  const VehicleTuning& t = c.tuning;
  const float wheelbase = std::max(std::fabs(t.wheels[0].position.z - t.wheels[2].position.z), 1.f);
  const float wheel = std::atan2(2.f * wheelbase * std::sin(alpha), look);
  const float limit = VehicleDrive::SteerLimit(t, kmh / 3.6f);
  // Alpha is positive to the left while steering input is positive to the right, hence the minus.
  // Dividing by the limit makes the input a share of the lock: 0.3 rad with a limit of 0.5 gives
  // -0.6.
  return std::clamp(-wheel / std::max(limit, 1e-3f), -1.f, 1.f);
}

void AiCarController::FixedUpdate() {
  CarController* c = Car();
  if (!c) return;
  // Covers a physics step that comes before Start.
  if (!rt_.built) BuildLine();
  if (rt_.line.empty()) return;
  const glm::vec3 position = c->transform().position();
  Track(position);
  const float kmh = c->ForwardSpeedKmh();
  const float dt = Time::fixedDeltaTime;
  c->handbrakeInput = false;

  // Stays braked until Restart clears the flag.
  if (finished) {
    c->throttleInput = c->steerInput = 0.f;
    c->brakeInput = 1.f;
    return;
  }
  const float steer = SteerFor(*c, position, kmh);
  if (recovering) {
    c->throttleInput = -1.f;
    c->brakeInput = 0.f;
    c->steerInput = rt_.reverseSteer;
    rt_.reverseFor -= dt;
    if (rt_.reverseFor <= 0.f) {
      recovering = false;
      rt_.stuckFor = 0.f;
    }
    return;
  }

  const float error = PlannedSpeedKmh() - kmh;
  float throttle = 0.f, brake = 0.f;
  // Full throttle from 8.5 km/h too slow, 0.15 at the planned speed, coasting from 1.5 to 4 too
  // fast. Beyond that it brakes, fully at 15 over.
  if (error >= -4.f) throttle = std::clamp(0.15f + error * 0.1f, 0.f, 1.f);
  else brake = std::clamp(-error / 15.f, 0.1f, 1.f);
  if (kmh < -kStuckKmh) brake = 1.f, throttle = 0.f;  // rolling backwards: stop first

  // Pressing on without getting anywhere: back off, steering the other way.
  rt_.stuckFor = (throttle > 0.2f && std::fabs(kmh) < kStuckKmh) ? rt_.stuckFor + dt : 0.f;
  if (rt_.stuckFor > stuckSeconds) {
    // Reversing starts on the next step; this one still writes the forward inputs below.
    recovering = true;
    rt_.reverseFor = reverseSeconds;
    rt_.reverseSteer = steer >= 0.f ? -1.f : 1.f;
  }
  c->throttleInput = throttle;
  c->brakeInput = brake;
  c->steerInput = steer;
}

}  // namespace eng
