#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/scenario/ScenarioContext.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "engine/scenario/ScenarioParser.h"

namespace eng {

class Component;

// Plays a scenario: runs its commands in order against the live engine,
// stepping frames of a fixed clock length, and stops at the first command or
// expectation that fails. The failure names the file, the line, what was
// expected and what was seen.
//
// Timing rules:
// - `wait S` runs ceil(S / frame length) frames; `frames N` runs N.
// - `waitgame S` runs frames until S seconds of game time have passed; game
//   time stands still at time scale 0, so it fails after
//   max(kWaitGameFactor * S, kWaitGameMinimum) seconds of clock time.
// - `until ...` checks before the first frame and after each; it fails after
//   its `max` seconds of clock time, kDefaultUntilSeconds when none is given.
//   A reference that cannot resolve yet (no such object yet, a null field)
//   keeps it waiting; one that never can (an unknown type or field) fails at once.
// - `scene NAME` asks for the switch and runs the frame that performs it.
// - `key NAME`: the key is down in the next frame (which the command runs)
//   and up in the frame after.
// - `click` and `type` act as a player would, through UiSystem; `call` runs a
//   registered operation; the engine's frame then runs only when a later
//   command steps one.
// Other rules:
// - `expect log "TEXT"`: a line of the game's log equal to TEXT, logged since
//   the scenario started.
// - `expect sound CLIP [volume V]`: the headless audio device played CLIP
//   since the scenario started (at volume V, within 0.01).
// - Variables (`let`) keep scene objects as weak references: one destroyed
//   since reads as null.
// - `enter`, `leave`, `drive`, `ads`, `expect ad`, `expect event` and any
//   command a module adds run through ScenarioExtensions; without a handler
//   they fail with "<command> is not available in this build". A line whose
//   command nothing handles fails the script before it starts.
class ScenarioRunner : public ScenarioContext {
 public:
  using FrameStep = std::function<void(float realSeconds)>;

  static constexpr float kDefaultUntilSeconds = 30.f;
  static constexpr float kWaitGameFactor = 20.f;
  static constexpr float kWaitGameMinimum = 60.f;
  static constexpr float kSoundVolumeTolerance = 0.01f;

  ScenarioRunner();

  void SetFrameSeconds(float seconds);
  // What one frame runs; the default is Engine::RunFrame. The runner itself
  // starts each frame's input (Input::BeginFrame) and feeds what it scheduled.
  void SetFrameStep(FrameStep step);

  // True when the script parsed, every command ran and every expectation held.
  bool Run(const ScenarioParser::Script& script);
  bool RunText(std::string_view text, const std::string& file);

  // Empty after a pass; else the parse errors (one a line) or the one failure.
  const std::string& failure() const { return failure_; }
  int framesRun() const { return frames_; }
  double clockSeconds() const { return frames_ * static_cast<double>(frameSeconds_); }

  // The extension registry, for modules that add commands and expectations.
  static void RegisterCommand(const std::string& verb, ScenarioExtensions::Handler handler) {
    ScenarioExtensions::AddCommand(verb, std::move(handler));
  }
  static void RegisterExpectation(const std::string& kind, ScenarioExtensions::Handler handler) {
    ScenarioExtensions::AddExpectation(kind, std::move(handler));
  }

  // --- ScenarioContext ---
  float frameSeconds() const override { return frameSeconds_; }
  void StepFrames(int frames) override;
  void StepSeconds(float clockSeconds) override;
  bool StepUntil(const std::function<bool()>& done, float maxClockSeconds) override;
  bool Resolve(const ScenarioRef& ref, Value& out, std::string& error) override;
  SceneObject* ResolveObject(const ScenarioRef& ref, std::string& error) override;
  bool Evaluate(const ScenarioExpr& expr, Value& out, std::string& error) override;
  std::string Where() const override;

 private:
  // A variable's value with scene objects held weakly.
  struct Held {
    enum class Kind { Plain, Object, Component, List } kind = Kind::Plain;
    Value value;
    Ref<SceneObject> object;
    Ref<Component> component;
    std::vector<Held> list;
  };
  static Held Hold(const Value& v);
  static Value Thaw(const Held& h);

  struct Outcome {
    bool ok = true;
    bool permanent = false;
    std::string error;
  };
  Outcome EvaluateExpr(const ScenarioExpr& expr, Value& out, int depth);
  Outcome ResolveRef(const ScenarioRef& ref, Value& out);
  // Checks `ref op value` once: ok and holds, ok and not, or an error.
  Outcome Check(const ScenarioCommand& c, bool& holds, std::string& detail);

  std::string Validate(const ScenarioParser::Script& script) const;
  std::string Execute(const ScenarioCommand& c);
  std::string ExecuteUntil(const ScenarioCommand& c);
  std::string ExecuteWaitGame(const ScenarioCommand& c);
  std::string ExecuteStore(const ScenarioCommand& c);
  std::string ExecuteCall(const ScenarioCommand& c);
  std::string ExecuteUi(const ScenarioCommand& c);
  std::string ExecuteVisibility(const ScenarioCommand& c);
  std::string ExecuteExtension(const ScenarioCommand& c, bool expectation);
  std::string ExpectSound(const ScenarioCommand& c) const;
  void StepOne();
  int FramesFor(double clockSeconds) const;

  float frameSeconds_ = 1.f / 60.f;
  FrameStep step_;
  int frames_ = 0;
  std::string failure_;
  std::string file_;
  int line_ = 0;
  std::size_t logStart_ = 0;
  std::size_t soundStart_ = 0;
  std::map<std::string, Held> variables_;
  std::vector<KeyCode> pressNext_, releaseNext_;
};

}  // namespace eng
