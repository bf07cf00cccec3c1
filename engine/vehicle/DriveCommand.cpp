/*
 * Carries out one timed drive: it resolves the reference to a car, sets its inputs once, steps the
 * game until the time is up, then releases the inputs. Each failure on the way returns a text that
 * says what was expected.
 */
#include "engine/vehicle/DriveCommand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Value.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "engine/vehicle/CarController.h"

namespace eng {
namespace {

// Accepts either the controller itself or an object that carries one; null means neither was
// found.
CarController* CarOf(const Value& v) {
  if (auto* c = dynamic_cast<CarController*>(v.AsComponent())) return c;
  SceneObject* o = v.AsObject();
  return o ? o->GetComponent<CarController>() : nullptr;
}

}  // namespace

std::string DriveCommand::Run(ScenarioContext& s, const ScenarioCommand& c) {
  if (c.refs.empty() || c.numbers.size() < 3) return "expected 'drive REF throttle T steer S for SECONDS'";
  Value v;
  std::string error;
  if (!s.Resolve(c.refs[0], v, error)) return error;
  CarController* car = CarOf(v);
  if (!car) return "expected a car (a CarController) at " + c.refs[0].text + ", saw " + v.AsString();
  const float throttle = std::clamp(static_cast<float>(c.numbers[0]), -1.f, 1.f);
  const float steer = std::clamp(static_cast<float>(c.numbers[1]), -1.f, 1.f);
  const double seconds = c.numbers[2];

  // Stepping the game can destroy the car, so the raw pointer is not used after the wait; this
  // reference is checked instead.
  Ref<CarController> held(car);
  car->throttleInput = throttle;
  car->brakeInput = 0.f;
  car->steerInput = steer;
  car->handbrakeInput = false;
  // Game time: a paused game (time scale 0) would never get there, so bound
  // the wait in clock time generously and say so when it runs out.
  const double until = Time::timeExact + seconds;
  // Three seconds at time scale 0.5 allow 3 / 0.5 + 5 = 11 s of clock time. At scale 0 the floor
  // of 0.05 gives 65 s rather than a division by zero.
  const float bound = static_cast<float>(seconds) / std::max(Time::timeScale, 0.05f) + 5.f;
  // A destroyed car also ends the wait, which is why that case is reported before the timeout. The
  // small tolerance absorbs rounding in the summed game time.
  const bool done = s.StepUntil([&] { return !held || Time::timeExact >= until - 1e-9; }, bound);
  if (CarController* still = held.get()) still->ReleaseInputs();
  if (!held) return "the car at " + c.refs[0].text + " was destroyed while it drove";
  if (!done)
    return "expected " + Format::Custom(seconds, "0.###") + " s of game time to pass while driving, saw " +
           Format::Custom(Time::timeExact - (until - seconds), "0.###") + " s (time scale " +
           Format::Custom(Time::timeScale, "0.###") + ")";
  return "";
}

}  // namespace eng
