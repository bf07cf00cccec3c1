/*
 * Steers the ride vehicle to the GPS target by writing the driving axes once per Update. The route
 * line gives an aim point through Ahead, and the angle to it gives the steering. Then the first
 * case that applies decides the pedals: backing off, waiting for a walker, or holding the speed
 * wanted. The timers and last position kept between frames detect a blocked car and time the
 * manoeuvre around it, so states that stand still on purpose reset them.
 */
#include "game/rides/RideAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/rides/Dead.h"
#include "game/rides/Manager.h"
#include "game/world/GpsHandler.h"

namespace game {

ENG_REFLECTION(RideAutopilot) {
  t.Field("cruiseKmh", &RideAutopilot::cruiseKmh).Field("lookAhead", &RideAutopilot::lookAhead);
}

namespace {

void Drive(float throttle, float brake, float steer) {
  eng::Input::SetAxis("Throttle", std::clamp(throttle, 0.f, 1.f));
  eng::Input::SetAxis("Brake", std::clamp(brake, 0.f, 1.f));
  eng::Input::SetAxis("Horizontal", std::clamp(steer, -1.f, 1.f));
}

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A walker on foot in the car's path, within the distance it needs to stop
// at `kmh` and a little more (knocked-down walkers lie clear of harm).
bool WalkerInTheWay(const eng::CarController& car, float kmh) {
  const glm::vec3 pos = car.transform().position();
  const glm::vec3 fwd = car.transform().forward(), right = car.transform().right();
  // Five metres plus 1.2 s of travel, with 3.6 turning km/h into m/s: at 30 km/h that is 5 + 10 =
  // 15 m. Rolling backwards counts as zero speed.
  const float reach = 5.f + std::max(kmh, 0.f) / 3.6f * 1.2f;
  for (eng::SceneObject* o : eng::SceneObject::FindGameObjectsWithTag(Dead::kTag)) {  // shown ones only
    if (const Dead* down = o->GetComponent<Dead>(); down && down->enabled()) continue;
    const glm::vec3 d = o->transform().position() - pos;
    // Projects the offset on the car's forward and right axes, which gives a corridor 4 m wide
    // that starts half a metre ahead of the car's position.
    const float ahead = d.x * fwd.x + d.z * fwd.z, aside = std::fabs(d.x * right.x + d.z * right.z);
    if (ahead > 0.5f && ahead < reach && aside < 2.f) return true;
  }
  return false;
}

}  // namespace

// The pilot sits on the Manager's object and is added the first time it is switched on. The result
// is null without a Manager, or when switching off a pilot that was never added.
RideAutopilot* RideAutopilot::SwitchOn(bool on) {
  Manager* m = Manager::Instance.get();
  if (!m) return nullptr;
  RideAutopilot* pilot = m->gameObject().GetComponent<RideAutopilot>();
  if (!pilot && on) pilot = m->gameObject().AddComponent<RideAutopilot>();
  if (pilot) pilot->SetEnabled(on);
  return pilot;
}

glm::vec3 RideAutopilot::Ahead(const std::vector<glm::vec3>& route, glm::vec3 from, float ahead) {
  if (route.empty()) return from;
  if (route.size() == 1) return route.front();
  // The nearest point on the polyline, then walk on along it.
  std::size_t seg = 0;
  float bestT = 0.f, best = 1e30f;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec2 a(route[i].x, route[i].z), b(route[i + 1].x, route[i + 1].z), p(from.x, from.z);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Projects the position on the segment and keeps it between the ends; a segment under about a
    // millimetre uses its start, which avoids dividing by nearly zero.
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float d = glm::length(p - (a + ab * t));
    if (d < best) best = d, seg = i, bestT = t;
  }
  glm::vec3 at = glm::mix(route[seg], route[seg + 1], bestT);
  float left = ahead;
  // Uses up the distance piece by piece: with 9 m to go and 4 m left on this segment, the point
  // lies 5 m into the next. A route that is too short gives its last point.
  for (std::size_t i = seg + 1; i < route.size(); ++i) {
    const float step = Flat(at, route[i]);
    if (step >= left) return glm::mix(at, route[i], left / std::max(step, 1e-6f));
    left -= step;
    at = route[i];
  }
  return route.back();
}

void RideAutopilot::Update() {
  Manager* m = Manager::Instance.get();
  eng::CarController* car = m && m->drivingCamera ? m->drivingCamera->target.get() : nullptr;
  GpsHandler* gps = m ? m->gpsHandler.get() : nullptr;
  if (!car || !gps || !gps->Target || !car->canControl || !car->engineRunning) {
    Drive(0.f, car ? 1.f : 0.f, 0.f);
    // Standing still while not driving (boarding, a panel) is not being stuck.
    lastCheck_ = 0.f;
    // Without a car the far-off position makes the next check see a large move, so a car that
    // appears later isn't taken for stuck.
    lastPos_ = car ? car->transform().position() : glm::vec3(1e9f);
    reverseFor_ = sidestepFor_ = 0.f;
    return;
  }
  const glm::vec3 pos = car->transform().position();
  const glm::vec3 goal = gps->Target->position();
  std::vector<glm::vec3> line = gps->points.size() >= 2 ? gps->points : std::vector<glm::vec3>{pos, goal};
  const float dist = Flat(pos, goal);
  // The aim closes in with the goal, 5 m ahead when 5 m remain, but not below 2 m, where the
  // steering angle would become jumpy.
  glm::vec3 aim = Ahead(line, pos, std::min(lookAhead, std::max(dist, 2.f)));
  if (sidestepFor_ > 0.f && dist > 6.f) {
    // Passing what blocked the way: aim a lane to the right of the line.
    glm::vec3 along = aim - pos;
    along.y = 0.f;
    if (glm::length(along) > 0.1f) {
      along = glm::normalize(along);
      aim += glm::vec3(-along.z, 0.f, along.x) * kSidestep;
    }
  }
  glm::vec3 to = aim - pos;
  to.y = 0.f;
  const glm::vec3 fwd = car->transform().forward(), right = car->transform().right();
  const float angle = std::atan2(glm::dot(to, right), glm::dot(to, fwd));
  // Full lock is reached at 0.6 rad, about 34 degrees; 0.3 rad gives half. Positive means the aim
  // lies to the right.
  const float steer = std::clamp(angle / 0.6f, -1.f, 1.f);
  const float dt = eng::Time::deltaTime;

  lastCheck_ += dt;
  if (lastCheck_ >= 3.f) {
    // Stood against something for three seconds: back off, nose the other way.
    if (Flat(pos, lastPos_) < 1.5f && reverseFor_ <= 0.f) {
      reverseFor_ = 1.6f;
      steerBack_ = angle > 0.f ? -1.f : 1.f;
    }
    lastPos_ = pos;
    lastCheck_ = 0.f;
  }
  if (reverseFor_ > 0.f) {
    reverseFor_ -= dt;
    // The sidestep begins as the reversing ends, so the next approach runs beside the obstacle and
    // not into it again.
    if (reverseFor_ <= 0.f) sidestepFor_ = 4.f;
    Drive(0.f, 1.f, steerBack_);
    return;
  }
  sidestepFor_ = std::max(0.f, sidestepFor_ - dt);
  const float kmh = car->ForwardSpeedKmh();
  if (WalkerInTheWay(*car, kmh)) {
    // Waiting for someone to cross is not being stuck.
    Drive(0.f, 1.f, steer);
    lastCheck_ = 0.f;
    lastPos_ = pos;
    return;
  }
  // A sharp turn, over 0.8 rad or about 46 degrees, outranks closeness to the goal. Between the
  // wanted speed and 6 km/h above it the car coasts, so at 30 it brakes only past 36 and the
  // pedals don't alternate.
  const float wanted = std::fabs(angle) > 0.8f ? 10.f : dist < 25.f ? 16.f : cruiseKmh;
  if (kmh < -1.f) Drive(0.6f, 0.f, steer);
  else if (kmh > wanted + 6.f) Drive(0.f, 0.6f, steer);
  else if (kmh < wanted) Drive(std::fabs(angle) > 0.8f ? 0.5f : 0.9f, 0.f, steer);
  else Drive(0.f, 0.f, steer);
}

// Releases the three axes so the last command doesn't go on driving the car once the pilot is off.
void RideAutopilot::OnDisable() {
  for (const char* axis : {"Horizontal", "Throttle", "Brake"}) eng::Input::SetAxis(axis, 0.f);
}

}  // namespace game
