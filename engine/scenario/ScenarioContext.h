#pragma once
#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "engine/scenario/ScenarioExpr.h"
#include "engine/scenario/ScenarioRef.h"

namespace eng {

class SceneObject;

// What a command or expectation handler of another module (physics, vehicles,
// adverts) may do with the running scenario. An interface, so that a module
// registering handlers needs no link dependency on the runner.
class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;

  // Clock time of one frame (1/60 s by default).
  virtual float frameSeconds() const = 0;
  // Runs frames, feeding scheduled input first as every frame of the runner does.
  virtual void StepFrames(int frames) = 0;
  // Runs frames for this much clock time (rounded up to whole frames).
  virtual void StepSeconds(float clockSeconds) = 0;
  // Runs frames until `done` holds (checked before the first frame and after
  // each), at most `maxClockSeconds`; false when time ran out.
  virtual bool StepUntil(const std::function<bool()>& done, float maxClockSeconds) = 0;

  // A reference's current value; false with `error` when it does not resolve.
  // Objects and components in `out` are valid for the current frame only.
  virtual bool Resolve(const ScenarioRef& ref, Value& out, std::string& error) = 0;
  // The object a reference means: itself, or the object a component is on.
  virtual SceneObject* ResolveObject(const ScenarioRef& ref, std::string& error) = 0;
  virtual bool Evaluate(const ScenarioExpr& expr, Value& out, std::string& error) = 0;

  // Where the runner is, as "FILE:LINE", for handlers that log.
  virtual std::string Where() const = 0;
};

}  // namespace eng
