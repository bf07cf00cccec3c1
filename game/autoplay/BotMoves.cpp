/*
 * Steers the player's character or car to a goal by recomputing the input axes frame by frame.
 * WalkTo and DriveTo are coroutines with the same shape: test for arrival and timeout, answer a
 * popup if one is shown, find a line to the goal, steer along it, and now and then check for being
 * stuck. Both ask `where` again on each pass, so the goal may move, and both leave their result in
 * `ok`, to be read after the coroutine ends. DriveTo gets its car from CarInHand and its aim from
 * LookAhead.
 */
#include "game/autoplay/BotMoves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotControls.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/world/GpsHandler.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.f, v.z}; }

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(Flat(a - b)); }

}  // namespace

// Finds the route point nearest to `from`, then goes `ahead` metres along the route from there. On
// (0,0,0), (10,0,0), (10,0,10) with `from` (4,0,1) and `ahead` 9, the nearest point is (4,0,0); 6
// m reach the corner and the other 3 give (10,0,3).
glm::vec3 BotMoves::LookAhead(const std::vector<glm::vec3>& route, glm::vec3 from, float ahead) {
  if (route.empty()) return from;
  if (route.size() == 1) return route[0];
  std::size_t seg = 0;
  float best = 1e30f, bestT = 0.f;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const glm::vec3 a = Flat(route[i]), b = Flat(route[i + 1]), p = Flat(from);
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point inside the segment; a segment of no length, from a repeated
    // point, uses its start instead of dividing by zero.
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float d = glm::length(a + ab * t - p);
    if (d < best) {
      best = d;
      seg = i;
      bestT = t;
    }
  }
  glm::vec3 at = route[seg] + (route[seg + 1] - route[seg]) * bestT;
  float left = ahead;
  for (std::size_t i = seg + 1; i < route.size(); ++i) {
    const float d = FlatDistance(at, route[i]);
    if (d >= left) return at + (route[i] - at) * (left / std::max(d, 1e-4f));
    left -= d;
    at = route[i];
  }
  // Less route is left than `ahead`, so the aim is its end.
  return route.back();
}

// The driving camera's target wins while it is active; otherwise the last vehicle in hand is
// taken. The result can be null, which DriveTo waits out.
eng::CarController* BotMoves::CarInHand() {
  if (auto* cam = eng::SceneObject::FindObjectOfType<eng::DrivingCamera>())
    if (cam->target && cam->target->isActiveAndEnabled()) return cam->target.get();
  SalePurchaseManager* m = SalePurchaseManager::Instance.get();
  if (m && !m->vehiclesInHand.empty() && m->vehiclesInHand.back())
    return m->vehiclesInHand.back()->GetComponent<eng::CarController>();
  return nullptr;
}

namespace {

// Signed angle (radians) from the car's heading to the direction toward `to`, + to the right.
float SteerAngle(const eng::CarController& car, glm::vec3 to) {
  glm::vec3 f = Flat(car.Forward());
  glm::vec3 d = Flat(to - car.transform().position());
  // A zero vector cannot be normalised, so a target at the car's own position counts as straight
  // ahead.
  if (glm::length(f) < 1e-4f || glm::length(d) < 1e-4f) return 0.f;
  f = glm::normalize(f);
  d = glm::normalize(d);
  // Heading (0, 0, -1) with the target toward (1, 0, 0) gives a cross of 1 and a dot of 0, so
  // +1.57: a quarter turn right.
  const float cross = f.x * d.z - f.z * d.x;  // > 0: `d` is to the right of `f` (Y up, right-handed)
  return std::atan2(cross, glm::dot(f, d));
}

}  // namespace

// With `arrived` set, that test alone decides success; when it is empty, coming within `radius` of
// the goal does. Timeout, a missing goal or an inactive driver end the walk with `ok` false.
eng::Routine BotMoves::WalkTo(const Where& where, const Done& arrived, float radius, float seconds) {
  SalePurchaseManager* m = SalePurchaseManager::Instance.get();
  if (!m || !m->driver) {
    ok = false;
    co_return;
  }
  // Held as Refs because the loop waits between frames and the objects may be gone when it
  // resumes; they are tested again on each pass.
  eng::Ref<eng::SceneObject> driver = m->driver;
  eng::Ref<eng::SceneObject> camera = m->driverCamera;
  const double until = bot_.clock() + seconds;
  std::vector<glm::vec3> corners;
  glm::vec3 pathGoal(1e9f);
  double nextPath = 0.0, nextCheck = bot_.clock() + 2.0, sidestepUntil = 0.0;
  glm::vec3 sidestep(0.f), lastPos = driver ? driver->transform().position() : glm::vec3(0.f);
  float best = 1e30f;
  ok = false;
  for (;;) {
    if (!driver || !driver->activeInHierarchy()) break;
    if (arrived && arrived()) {
      ok = true;
      break;
    }
    // The stick is released first, or the driver would keep walking while the popup is answered.
    // The time this takes counts against `seconds`.
    if (popups_.shown && popups_.shown()) {
      BotControls::Release();
      co_await popups_.answer();
      continue;
    }
    const std::optional<glm::vec3> goal = where();
    if (!goal || bot_.clock() > until) break;
    const glm::vec3 pos = driver->transform().position();
    const float dist = FlatDistance(pos, *goal);
    if (dist < radius) {
      ok = !arrived;
      if (arrived) {
        // Close enough and still nothing: step right into it.
        BotControls::Walk(pos, *goal, camera ? &camera->transform() : nullptr, 0.5f);
        co_await eng::RealSeconds(0.3f);
        ok = arrived();
      }
      break;
    }
    // Progress is reported when the best distance improves by more than 2 m, so pacing back and
    // forth does not count.
    if (dist < best - 2.f) {
      best = dist;
      bot_.Progress();
    }
    // The path is renewed after 1.5 s or when the goal has moved more than 1.5 m. The far-off
    // initial pathGoal and the zero nextPath force one at the start.
    if (bot_.clock() >= nextPath || FlatDistance(pathGoal, *goal) > 1.5f) {
      corners.clear();
      if (!eng::NavMesh::CalculatePath(pos, *goal, corners)) corners = {pos, *goal};
      pathGoal = *goal;
      nextPath = bot_.clock() + 1.5;
    }
    // Aims at the first corner after the start that is more than 0.7 m away, so one already
    // reached does not hold the driver; failing that, at the goal itself.
    glm::vec3 aim = *goal;
    for (std::size_t i = 1; i < corners.size(); ++i)
      if (FlatDistance(pos, corners[i]) > 0.7f) {
        aim = corners[i];
        break;
      }
    if (bot_.clock() < sidestepUntil) aim = pos + sidestep;
    BotControls::Walk(pos, aim, camera ? &camera->transform() : nullptr, 1.f);
    if (bot_.clock() >= nextCheck) {
      // Walking into a wall (or a parked car): a step aside, then a fresh path.
      if (FlatDistance(pos, lastPos) < 0.6f) {
        // A random direction, since nothing tells which side is free. The step lasts 0.8 s and the
        // next check comes after 2 s, so it is over before movement is judged again.
        const float a = static_cast<float>(bot_.Between(0, 359)) * kPi / 180.f;
        sidestep = glm::vec3(std::cos(a), 0.f, std::sin(a)) * 3.f;
        sidestepUntil = bot_.clock() + 0.8;
        nextPath = 0.0;
        bot_.Act("on foot: stuck, stepping aside");
      }
      lastPos = pos;
      nextCheck = bot_.clock() + 2.0;
    }
    co_await eng::NextFrame();
  }
  // Axes keep their last value, so leaving the loop without this would keep the driver walking.
  BotControls::Release();
}

// Unlike `arrived` in WalkTo, `done` is called without a test and so must be set. Coming close to
// the goal does not end the drive; `done` or the time limit does.
eng::Routine BotMoves::DriveTo(const Where& where, const Done& done, bool route, float seconds) {
  const double until = bot_.clock() + seconds;
  double nextCheck = bot_.clock() + 3.0, reverseUntil = 0.0, detourUntil = 0.0;
  // Far from any real position, so the first check cannot take the car for rammed.
  glm::vec3 lastPos(1e9f);
  float best = 1e30f, reverseSteer = 0.f;
  double lastBetter = bot_.clock();
  int stuck = 0;
  std::vector<glm::vec3> corners;
  glm::vec3 pathGoal(1e9f);
  double nextPath = 0.0;
  ok = false;
  for (;;) {
    if (done()) {
      ok = true;
      break;
    }
    if (bot_.clock() > until) break;
    if (popups_.shown && popups_.shown()) {
      BotControls::Release();
      co_await popups_.answer();
      continue;
    }
    eng::CarController* car = CarInHand();
    const std::optional<glm::vec3> goal = where();
    // No car or no goal just now is not a failure: the loop waits with the pedals released until
    // both exist or time runs out.
    if (!car || !goal) {
      BotControls::Release();
      co_await eng::NextFrame();
      continue;
    }
    const glm::vec3 pos = car->transform().position();
    const float dist = FlatDistance(pos, *goal);
    if (dist < best - 3.f) {
      best = dist;
      stuck = 0;
      lastBetter = bot_.clock();
      bot_.Progress();
    }
    // The line to follow comes from the GPS if `route` is set and it has one, then from the nav
    // mesh if `navigate` is set, and otherwise runs straight to the goal.
    std::vector<glm::vec3> line;
    if (route) {
      if (auto* gps = eng::SceneObject::FindObjectOfType<GpsHandler>(); gps && gps->Target && gps->points.size() >= 2)
        line = gps->points;
    }
    if (line.empty() && navigate) {
      if (bot_.clock() >= nextPath || FlatDistance(pathGoal, *goal) > 1.5f) {
        if (!eng::NavMesh::CalculatePath(pos, *goal, corners)) corners.clear();
        pathGoal = *goal;
        nextPath = bot_.clock() + 1.5;
      }
      if (corners.size() >= 2) line = corners;
    }
    if (line.empty()) line = {pos, *goal};
    // The aim lies 2 to 9 m ahead: 30 m from the goal gives 9, 5 m gives 5, and 1 m gives 2.
    const glm::vec3 aim = LookAhead(line, pos, std::min(9.f, std::max(dist, 2.f)));
    const float angle = SteerAngle(*car, aim);
    const float kmh = car->ForwardSpeedKmh();
    if (bot_.clock() < reverseUntil) {
      BotControls::Drive(0.f, 1.f, reverseSteer);
    } else if (bot_.clock() < detourUntil) {
      BotControls::Drive(0.6f, 0.f, -reverseSteer);  // nose away from what stopped us
    } else {
      // A sharp angle, above 0.8 rad (about 46 degrees), sets the turning speed even near the
      // goal.
      const float wanted =
          std::fabs(angle) > 0.8f ? pace.turnKmh : (dist < pace.nearMetres ? pace.nearKmh : pace.cruiseKmh);
      // Full lock from 0.6 rad on; 0.3 rad gives half.
      const float steer = std::clamp(angle / 0.6f, -1.f, 1.f);
      // Between `wanted` and 6 km/h above it the car coasts, which keeps it from switching between
      // gas and brake: with 30 wanted, gas below 30 and brake above 36.
      if (kmh < -1.f) BotControls::Drive(0.6f, 0.f, steer);  // rolling back: the gas stops it first
      else if (kmh > wanted + 6.f) BotControls::Drive(0.f, 0.6f, steer);
      else if (kmh < wanted) BotControls::Drive(std::fabs(angle) > 0.8f ? 0.5f : 0.9f, 0.f, steer);
      else BotControls::Drive(0.f, 0.f, steer);
    }
    if (bot_.clock() >= nextCheck) {
      // Against a wall, a kerb or another car: back off turning the other way, then try again.
      // Each try backs off longer and swings the other way: one side of a tree or a post is free.
      const bool rammed = FlatDistance(pos, lastPos) < 1.5f;
      // Catches a car that moves but has not come 3 m closer than its best for 15 s, which the
      // distance test alone would miss.
      const bool circling = bot_.clock() - lastBetter > 15.0;
      if ((rammed || circling) && bot_.clock() >= detourUntil) {
        ++stuck;
        lastBetter = bot_.clock();
        // With the aim to the right, the first try reverses with steer -1 and the second with +1;
        // the detour after it uses the opposite sign.
        reverseSteer = (stuck % 2 == 1) == (angle > 0.f) ? -1.f : 1.f;
        // Reverses for 2 s on the first try and up to 3.5 s from the fourth on; getting closer
        // resets the count.
        reverseUntil = bot_.clock() + 1.5 + 0.5 * std::min(stuck, 4);
        detourUntil = reverseUntil + 1.2;
        bot_.Act("driving: stuck, backing off");
      }
      lastPos = pos;
      // Waits until the manoeuvre is over: a first try at clock 100 reverses until 102, detours
      // until 103.2 and is checked at 103.7.
      nextCheck = std::max(bot_.clock() + 3.0, detourUntil + 0.5);
    }
    co_await eng::NextFrame();
  }
  BotControls::Release();
}

}  // namespace game
