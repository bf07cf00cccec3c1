/*
 * Plays a parsed script against the running engine, one command at a time, and stops at the first
 * that fails. Run clears the state of the last run, refuses scripts with parse or validation
 * errors, marks where the log and sound records stand, then hands each command to Execute.
 * Commands report through a string, where empty means success. Expressions and references go
 * through EvaluateExpr and ResolveRef, whose Outcome also tells whether a failure can still pass
 * with time. The runner's own waits advance the engine through StepOne, which also plays queued
 * keys, so time passes in fixed frames of frameSeconds_.
 */
#include "engine/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scenario/ReferenceResolver.h"
#include "engine/scenario/ScenarioMath.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"


namespace eng {
namespace {

using Kind = ScenarioCommand::Kind;

std::string SecondsText(double s) { return Format::Custom(s, "0.###") + " s"; }

std::string ActiveScene() {
  const std::string& name = SceneManager::ActiveSceneName();
  return "scene " + (name.empty() ? std::string("(none)") : name);
}

std::string SceneList() {
  std::string out;
  for (const auto& n : SceneManager::RegisteredNames()) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// "expected <what>, saw <seen>"
std::string Mismatch(const std::string& expected, const std::string& seen) { return "expected " + expected + ", saw " + seen; }

// The value side of an expectation as the message shows it: the evaluated
// value, with the expression when it was more than a literal.
std::string Wanted(const ScenarioExpr& e, const Value& v) {
  const std::string shown = ScenarioMath::Describe(v);
  if (e.kind == ScenarioExpr::Kind::Literal || e.text == shown) return shown;
  return shown + " (" + e.text + ")";
}

// Reads the key by its stored type, so an int comes back as an int and a string as a string. A
// missing key gives an empty Value; callers that must tell the two apart ask HasKey first.
Value StoreValue(const std::string& key) {
  PersistentStore& s = PersistentStore::Instance();
  switch (s.Type(key)) {
    case PersistentStore::ValueType::Int: return Value(s.GetInt(key));
    case PersistentStore::ValueType::Float: return Value(s.GetFloat(key));
    case PersistentStore::ValueType::String: return Value(s.GetString(key));
    case PersistentStore::ValueType::None: break;
  }
  return Value();
}

}  // namespace

// By default a step is a whole engine frame. SetFrameStep can put another function in its place,
// and StepOne then calls that one with the same frame length.
ScenarioRunner::ScenarioRunner() : step_([](float dt) { Engine::RunFrame(dt); }) {}

// Zero, negative, infinite and NaN lengths are ignored and the previous length stays. FramesFor
// divides by this value, so it must remain positive and finite.
void ScenarioRunner::SetFrameSeconds(float seconds) {
  if (seconds > 0.f && std::isfinite(seconds)) frameSeconds_ = seconds;
}

// An empty function is ignored, which keeps step_ callable at all times: StepOne calls it without
// a check.
void ScenarioRunner::SetFrameStep(FrameStep step) {
  if (step) step_ = std::move(step);
}

// ------------------------------------------------------------------ frames

void ScenarioRunner::StepOne() {
  Input::BeginFrame();
  // Releases go before presses. A key pressed in two frames running is in both lists, and in the
  // other order its release would undo the new press.
  for (KeyCode k : releaseNext_) Input::SetKey(k, false);
  releaseNext_.clear();
  for (KeyCode k : pressNext_) {
    Input::SetKey(k, true);
    // Queues the release for the next StepOne, so a press is held for exactly one frame.
    releaseNext_.push_back(k);
  }
  pressNext_.clear();
  step_(frameSeconds_);
  ++frames_;
}

// Rounds up to whole frames, so a wait is never cut short by part of a frame. The small
// subtraction absorbs float noise: with frames of 0.1 s, 0.3f / 0.1f comes to about 3.00000007,
// which would round up to 4 frames instead of 3. Zero and negative times take no frame.
int ScenarioRunner::FramesFor(double clockSeconds) const {
  if (clockSeconds <= 0) return 0;
  return static_cast<int>(std::ceil(clockSeconds / frameSeconds_ - 1e-6));
}

void ScenarioRunner::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) StepOne();
}

void ScenarioRunner::StepSeconds(float clockSeconds) { StepFrames(FramesFor(clockSeconds)); }

// Tests the condition before the first frame, so one that already holds costs no time, and again
// after each frame. With a limit of zero frames there is just the one test.
bool ScenarioRunner::StepUntil(const std::function<bool()>& done, float maxClockSeconds) {
  if (done()) return true;
  const int limit = FramesFor(maxClockSeconds);
  for (int i = 0; i < limit; ++i) {
    StepOne();
    if (done()) return true;
  }
  return false;
}

// ------------------------------------------------------------------ values

ScenarioRunner::Held ScenarioRunner::Hold(const Value& v) {
  Held h;
  if (v.IsComponent()) {
    h.kind = Held::Kind::Component;
    h.component = v.AsComponent();
  } else if (v.IsObject()) {
    h.kind = Held::Kind::Object;
    h.object = v.AsObject();
  } else if (v.IsList()) {
    h.kind = Held::Kind::List;
    for (const Value& e : v.AsList()) h.list.push_back(Hold(e));
  } else {
    h.value = v;
  }
  return h;
}

// The reverse of Hold, run each time a variable is read. Components and objects are fetched from
// their handles at that moment, so the result reflects the handle's state now, not at the time of
// the let.
Value ScenarioRunner::Thaw(const Held& h) {
  switch (h.kind) {
    case Held::Kind::Component: return Value(h.component.get());
    case Held::Kind::Object: return Value(h.object.get());
    case Held::Kind::List: {
      Value::List l;
      for (const Held& e : h.list) l.push_back(Thaw(e));
      return Value(std::move(l));
    }
    case Held::Kind::Plain: break;
  }
  return h.value;
}

// Leaves out untouched on failure. The resolver decides whether its failure is permanent; naming a
// static record without a field is permanent here, since no later frame can turn the record into a
// value.
ScenarioRunner::Outcome ScenarioRunner::ResolveRef(const ScenarioRef& ref, Value& out) {
  ReferenceResolver::Result r = ReferenceResolver::Resolve(ref);
  if (!r.ok()) return {false, r.permanent, r.error};
  if (r.staticType) return {false, true, ref.text + " is a static record: name one of its fields"};
  out = std::move(r.value);
  return {};
}

// Evaluates recursively, operands first. A failing operand's Outcome is returned unchanged, so a
// reference that merely is not there yet keeps its non-permanent mark up through any operators
// around it, and ExecuteUntil can go on waiting. Errors found here, such as a missing variable or
// operands of the wrong type, are permanent.
ScenarioRunner::Outcome ScenarioRunner::EvaluateExpr(const ScenarioExpr& e, Value& out, int depth) {
  // The limit is 2 * 32 + 64 = 128 levels below the root. It also bounds the recursion for
  // expressions that reach the runner without having gone through the parser.
  if (depth > 2 * ScenarioParser::kMaxNesting + ScenarioParser::kMaxOperators) return {false, true, "value nested too deeply"};
  switch (e.kind) {
    case ScenarioExpr::Kind::Literal:
      out = e.literal;
      return {};
    case ScenarioExpr::Kind::Variable: {
      auto it = variables_.find(e.name);
      if (it == variables_.end()) return {false, true, "no variable $" + e.name + " (set one with 'let " + e.name + " = ...')"};
      out = Thaw(it->second);
      return {};
    }
    case ScenarioExpr::Kind::Reference:
      return ResolveRef(e.ref, out);
    case ScenarioExpr::Kind::Vector: {
      glm::vec3 v(0.f);
      // Takes at most three operands. Parts that are absent keep the 0 set above, so operands 1
      // and 2 alone give (1, 2, 0).
      for (int i = 0; i < 3 && i < static_cast<int>(e.operands.size()); ++i) {
        Value part;
        Outcome o = EvaluateExpr(e.operands[static_cast<std::size_t>(i)], part, depth + 1);
        if (!o.ok) return o;
        if (!part.IsNumber()) return {false, true, "a vector's parts are numbers, saw " + ScenarioMath::Describe(part)};
        v[i] = part.AsFloat();
      }
      out = Value(v);
      return {};
    }
    case ScenarioExpr::Kind::Negate: {
      if (e.operands.empty()) return {false, true, "nothing to negate"};
      Value a;
      Outcome o = EvaluateExpr(e.operands[0], a, depth + 1);
      if (!o.ok) return o;
      std::string error;
      if (!ScenarioMath::Negate(a, out, error)) return {false, true, error};
      return {};
    }
    case ScenarioExpr::Kind::Add:
    case ScenarioExpr::Kind::Subtract:
    case ScenarioExpr::Kind::Multiply: {
      // The count is checked because both operands are indexed below. They are evaluated left to
      // right, so when both fail the left one is reported.
      if (e.operands.size() != 2) return {false, true, "an operator needs two values"};
      Value a, b;
      Outcome o = EvaluateExpr(e.operands[0], a, depth + 1);
      if (!o.ok) return o;
      o = EvaluateExpr(e.operands[1], b, depth + 1);
      if (!o.ok) return o;
      std::string error;
      bool ok = e.kind == ScenarioExpr::Kind::Add        ? ScenarioMath::Add(a, b, out, error)
                : e.kind == ScenarioExpr::Kind::Subtract ? ScenarioMath::Subtract(a, b, out, error)
                                                         : ScenarioMath::Multiply(a, b, out, error);
      if (!ok) return {false, true, error};
      return {};
    }
  }
  return {false, true, "unknown value"};
}

// Clears error on success, since the Outcome's text is empty then. The permanent mark is dropped
// here; only ExecuteUntil makes use of it.
bool ScenarioRunner::Resolve(const ScenarioRef& ref, Value& out, std::string& error) {
  Outcome o = ResolveRef(ref, out);
  error = o.error;
  return o.ok;
}

// Accepts an object or a component, giving the component's object. A null result always comes with
// a text in error: the reference failed, the value is of another type, or the object is null.
SceneObject* ScenarioRunner::ResolveObject(const ScenarioRef& ref, std::string& error) {
  Value v;
  if (!Resolve(ref, v, error)) return nullptr;
  if (!v.IsObject() && !v.IsComponent()) {
    error = ref.text + " is a " + v.TypeName() + " (" + ScenarioMath::Describe(v) + "), not an object";
    return nullptr;
  }
  if (!v.AsObject()) error = ref.text + " is null";
  return v.AsObject();
}

// Reads the variables of the current run. They stay readable after it ends, until the next Run
// clears them.
bool ScenarioRunner::Evaluate(const ScenarioExpr& expr, Value& out, std::string& error) {
  Outcome o = EvaluateExpr(expr, out, 0);
  error = o.error;
  return o.ok;
}

std::string ScenarioRunner::Where() const { return file_ + ":" + std::to_string(line_); }

// -------------------------------------------------------------------- run

bool ScenarioRunner::RunText(std::string_view text, const std::string& file) {
  return Run(ScenarioParser::Parse(text, file));
}

// Collects every unknown custom command and expectation, one per line, instead of stopping at the
// first. Built-in words that rely on an extension, such as enter or ads, are not checked here;
// ExecuteExtension looks them up when their line is reached.
std::string ScenarioRunner::Validate(const ScenarioParser::Script& script) const {
  std::string errors;
  for (const ScenarioCommand& c : script.commands) {
    std::string e;
    if (c.kind == Kind::Custom && !ScenarioExtensions::FindCommand(c.verb))
      e = "unknown command '" + c.verb + "' (expected seed, store, scene, frames, wait, waitgame, until, click, type, key, "
          "enter, leave, drive, call, ads, let or expect)";
    if (c.kind == Kind::CustomExpect && !ScenarioExtensions::FindExpectation(c.verb))
      e = "unknown expectation 'expect " + c.verb + "' (expected 'expect REF OP VALUE' or one of visible, hidden, store, "
          "nostore, log, scene, ad, event, sound)";
    if (!e.empty()) errors += (errors.empty() ? "" : "\n") + script.file + ":" + std::to_string(c.line) + ": " + e;
  }
  return errors;
}

// Only the runner's own state starts afresh: failure text, position and variables. The store, the
// active scene and keys waiting for release carry over from whatever ran before, so a script that
// needs a known start has to set it up with its own commands.
bool ScenarioRunner::Run(const ScenarioParser::Script& script) {
  failure_.clear();
  file_ = script.file;
  line_ = 0;
  variables_.clear();
  if (!script.ok()) {
    for (const auto& e : script.errors) failure_ += (failure_.empty() ? "" : "\n") + e;
    return false;
  }
  failure_ = Validate(script);
  if (!failure_.empty()) return false;

  // Expectations on the log look only at lines from this position on, so output from before the
  // run cannot satisfy them.
  logStart_ = Debug::GameLines().size();
  NullAudioDevice* recorder = AudioSystem::Recorder();
  soundStart_ = recorder ? recorder->Records().size() + recorder->DroppedRecords() : 0;  // a position that survives trims

  for (const ScenarioCommand& c : script.commands) {
    line_ = c.line;
    std::string error = Execute(c);
    if (!error.empty()) {
      failure_ = Where() + ": " + c.source + ": " + error;
      return false;
    }
  }
  return true;
}

std::string ScenarioRunner::Execute(const ScenarioCommand& c) {
  switch (c.kind) {
    case Kind::Seed:
      Random::InitState(static_cast<std::uint64_t>(c.number));
      return "";
    case Kind::StoreClear:
    case Kind::StoreSet:
    case Kind::LetStore:
    case Kind::ExpectStore:
    case Kind::ExpectNoStore:
      return ExecuteStore(c);
    case Kind::Scene: {
      if (!SceneManager::IsRegistered(c.word))
        return Mismatch("a registered scene", "no scene named \"" + c.word + "\" (registered: " + SceneList() + ")");
      // The switch happens at the end of this frame; the new scene may at once
      // ask for the next one (a boot scene does), which is fine.
      int loads = 0;
      // The listener holds a reference to the local loads, so it must be removed before this block
      // returns. Counting loads, rather than comparing the active scene's name, still succeeds
      // when the new scene has already moved on to another.
      const auto watch = SceneManager::sceneLoaded.Add([&loads](const std::string&) { ++loads; });
      SceneManager::LoadScene(c.word);
      StepOne();
      SceneManager::sceneLoaded.Remove(watch);
      if (loads == 0) return Mismatch(c.word + " loaded by the end of the frame", "no scene loaded");
      return "";
    }
    case Kind::Frames:
      StepFrames(static_cast<int>(c.number));
      return "";
    case Kind::Wait:
      StepSeconds(static_cast<float>(c.number));
      return "";
    case Kind::WaitGame:
      return ExecuteWaitGame(c);
    case Kind::Until:
    case Kind::UntilScene:
      return ExecuteUntil(c);
    case Kind::Click:
    case Kind::Type:
      return ExecuteUi(c);
    case Kind::Key:
      // The key goes down in the frame stepped here and is still down when the command ends. The
      // next frame lets it up, whichever command steps it.
      pressNext_.push_back(Input::KeyFromName(c.word));
      StepOne();
      return "";
    case Kind::Call:
      return ExecuteCall(c);
    case Kind::Let: {
      Value v;
      Outcome o = EvaluateExpr(*c.value, v, 0);
      if (!o.ok) return o.error;
      // Stored only after the evaluation succeeded, so "let n = $n + 1" reads the old n, and a
      // failing let leaves it as it was.
      variables_[c.word] = Hold(v);
      return "";
    }
    case Kind::Expect: {
      bool holds = false;
      std::string detail;
      Outcome o = Check(c, holds, detail);
      if (!o.ok) return o.error;
      return holds ? "" : detail;
    }
    case Kind::ExpectVisible:
    case Kind::ExpectHidden:
      return ExecuteVisibility(c);
    case Kind::ExpectLog: {
      const auto& lines = Debug::GameLines();
      // If the log is now shorter than at the start it was cut or cleared meanwhile, and the old
      // position means nothing. With a start of 12 and 5 lines left, all 5 are searched. The line
      // must match the text exactly, not just contain it.
      const std::size_t from = logStart_ <= lines.size() ? logStart_ : 0;
      for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == c.text) return "";
      std::string seen = lines.size() > from ? "\"" + lines.back() + "\" last" : "no game log line";
      return Mismatch("a game log line \"" + c.text + "\"", seen + " (" + std::to_string(lines.size() - from) + " lines since the start)");
    }
    case Kind::ExpectScene:
      if (SceneManager::ActiveSceneName() == c.word) return "";
      return Mismatch("scene " + c.word, ActiveScene());
    case Kind::ExpectSound:
      // A registered "sound" expectation takes precedence; the built-in check on the recorder
      // serves when there is none.
      if (ScenarioExtensions::FindExpectation("sound")) return ExecuteExtension(c, true);
      return ExpectSound(c);
    case Kind::Enter:
    case Kind::Leave:
    case Kind::Drive:
    case Kind::Ads:
    case Kind::Custom:
      return ExecuteExtension(c, false);
    case Kind::ExpectAd:
    case Kind::ExpectEvent:
    case Kind::CustomExpect:
      return ExecuteExtension(c, true);
  }
  return "unknown command";
}

// Shared by expect and until. A false comparison is not an error: the Outcome is ok, holds is
// false, and detail says what was expected and seen. The command must carry a reference and a
// value, as both are read unchecked.
ScenarioRunner::Outcome ScenarioRunner::Check(const ScenarioCommand& c, bool& holds, std::string& detail) {
  Value actual, wanted;
  Outcome o = ResolveRef(c.refs[0], actual);
  if (!o.ok) return o;
  o = EvaluateExpr(*c.value, wanted, 0);
  if (!o.ok) return o;
  std::string error;
  if (!ScenarioMath::Compare(actual, c.op, wanted, holds, error)) return {false, true, error};
  detail = Mismatch(c.refs[0].text + " " + c.op + " " + Wanted(*c.value, wanted), ScenarioMath::Describe(actual));
  return {};
}

std::string ScenarioRunner::ExecuteUntil(const ScenarioCommand& c) {
  const double max = c.max.value_or(kDefaultUntilSeconds);
  if (c.kind == Kind::UntilScene) {
    if (!SceneManager::IsRegistered(c.word))
      return Mismatch("a registered scene", "no scene named \"" + c.word + "\" (registered: " + SceneList() + ")");
    if (StepUntil([&] { return SceneManager::ActiveSceneName() == c.word; }, static_cast<float>(max))) return "";
    return Mismatch("scene " + c.word + " within " + SecondsText(max), ActiveScene());
  }
  // Keeps the latest reason the condition was not met, whether a mismatch or a passing failure,
  // for the message on timeout.
  std::string last;
  Outcome stop;
  const bool held = StepUntil(
      [&] {
        bool holds = false;
        Outcome o = Check(c, holds, last);
        if (!o.ok) {
          last = o.error;
          // A permanent failure returns true merely to end the stepping early, for example on an
          // unknown variable. Other failures, such as a target that does not resolve yet, count as
          // "not true so far".
          if (o.permanent) {
            stop = o;
            return true;
          }
          return false;
        }
        return holds;
      },
      static_cast<float>(max));
  // Must come before the test of held, which is also true when a permanent failure ended the wait.
  if (!stop.ok) return stop.error;
  if (held) return "";
  return "still not true after " + SecondsText(max) + ": " + last;
}

std::string ScenarioRunner::ExecuteWaitGame(const ScenarioCommand& c) {
  const double wanted = c.number;
  const float start = Time::time;
  // The same sum a routine's Seconds(wanted) started now waits for.
  const float until = start + static_cast<float>(wanted);
  // Caps the wait in clock frames, because game time may run slowly or stand still, and the loop
  // would then never end. The cap grows with the time asked for but has a minimum, so short waits
  // get some slack too.
  const int limit = FramesFor(std::max(kWaitGameFactor * wanted, static_cast<double>(kWaitGameMinimum)));
  int spent = 0;
  while (Time::time < until) {
    // Checked only while time is still short, so reaching the target in the very last allowed
    // frame counts as success. A wait of 0 returns without stepping at all.
    if (spent >= limit)
      return Mismatch(SecondsText(wanted) + " of game time to pass",
                      SecondsText(static_cast<double>(Time::time) - start) + " in " + SecondsText(spent * static_cast<double>(frameSeconds_)) +
                          " of clock time (time scale " + Value(Time::timeScale).AsString() + ")");
    StepOne();
    ++spent;
  }
  return "";
}

std::string ScenarioRunner::ExecuteStore(const ScenarioCommand& c) {
  PersistentStore& store = PersistentStore::Instance();
  switch (c.kind) {
    case Kind::StoreClear:
      store.DeleteAll();
      return "";
    case Kind::StoreSet: {
      Value v;
      Outcome o = EvaluateExpr(*c.value, v, 0);
      if (!o.ok) return o.error;
      if (c.word == "string") {
        if (!v.IsString() && !v.IsNumber()) return Mismatch("a string or number", ScenarioMath::Describe(v));
        if (!store.SetString(c.key, v.AsString())) return Mismatch("the store to take the string", "it refused (too long?)");
        return "";
      }
      double d = 0;
      bool numeric = v.IsNumber();
      if (numeric) d = v.AsNumber();
      else if (v.IsString()) {
        Value zero(0);
        Value sum;
        std::string ignored;
        // Whether a string counts as a number is left to ScenarioMath: adding 0 either works and
        // yields the number, or fails and leaves numeric false, in which case d is not used.
        numeric = ScenarioMath::Add(v, zero, sum, ignored);
        d = sum.AsNumber();
      }
      if (!numeric) return Mismatch("a number", ScenarioMath::Describe(v));
      if (c.word == "int") {
        // Makes the cast below well defined. 3.5 fails since its floor is 3, NaN fails since it
        // differs from itself, and infinity fails the range test. The range is symmetric, so
        // -2147483648 is refused as well.
        if (std::floor(d) != d || std::fabs(d) > 2147483647.0) return Mismatch("a whole number", ScenarioMath::Describe(v));
        store.SetInt(c.key, static_cast<int>(d));
      } else {
        store.SetFloat(c.key, static_cast<float>(d));
      }
      return "";
    }
    case Kind::LetStore: {
      // Without this test a missing key would set the variable to an empty value and the error
      // would surface only where it is used.
      if (!store.HasKey(c.key)) return Mismatch("a store key " + c.key, "none");
      variables_[c.word] = Hold(StoreValue(c.key));
      return "";
    }
    case Kind::ExpectStore: {
      Value wanted;
      Outcome o = EvaluateExpr(*c.value, wanted, 0);
      if (!o.ok) return o.error;
      const std::string expected = "store " + c.key + " " + c.op + " " + Wanted(*c.value, wanted);
      if (!store.HasKey(c.key)) return Mismatch(expected, "no key " + c.key);
      const Value actual = StoreValue(c.key);
      bool holds = false;
      std::string error;
      if (!ScenarioMath::Compare(actual, c.op, wanted, holds, error)) return error;
      return holds ? "" : Mismatch(expected, ScenarioMath::Describe(actual));
    }
    case Kind::ExpectNoStore:
      if (!store.HasKey(c.key)) return "";
      return Mismatch("no store key " + c.key, ScenarioMath::Describe(StoreValue(c.key)));
    default:
      return "not a store command";
  }
}

// Finds the operation before evaluating arguments, so an unknown name is reported first. The
// argument count must equal the arity exactly: one argument for an arity of 2 reads "expected 2
// arguments ..., saw 1". No frame is stepped here, so effects that need one show up only after a
// later command steps.
std::string ScenarioRunner::ExecuteCall(const ScenarioCommand& c) {
  ReferenceResolver::Operation op = ReferenceResolver::FindOperation(c.refs[0], c.word);
  if (!op.ok()) return op.error;
  std::vector<Value> args;
  for (const ScenarioExpr& a : c.args) {
    Value v;
    Outcome o = EvaluateExpr(a, v, 0);
    if (!o.ok) return o.error;
    args.push_back(std::move(v));
  }
  if (static_cast<int>(args.size()) != op.op->arity)
    return Mismatch(std::to_string(op.op->arity) + " argument" + (op.op->arity == 1 ? "" : "s") + " for " + c.word + " of " + op.owner,
                    std::to_string(args.size()));
  op.op->call(op.self, args);
  return "";
}

// Visible means active in the hierarchy; size, colour and position on screen play no part. A
// reference that resolves to null counts as hidden, but one that fails to resolve is an error for
// both expectations.
std::string ScenarioRunner::ExecuteVisibility(const ScenarioCommand& c) {
  const bool wantVisible = c.kind == Kind::ExpectVisible;
  Value v;
  Outcome o = ResolveRef(c.refs[0], v);
  if (!o.ok) return o.error;
  if (!v.IsObject() && !v.IsComponent())
    return Mismatch(c.refs[0].text + " to be an object or component", "a " + v.TypeName() + " (" + ScenarioMath::Describe(v) + ")");
  SceneObject* obj = v.AsObject();
  if (!obj) return wantVisible ? Mismatch(c.refs[0].text + " visible", "null (no object)") : "";
  const bool visible = obj->activeInHierarchy();
  if (visible == wantVisible) return "";
  std::string why = visible ? "visible" : (obj->activeSelf() ? "hidden (a parent is inactive)" : "hidden (inactive)");
  return Mismatch(c.refs[0].text + (wantVisible ? " visible" : " hidden"), why);
}

std::string ScenarioRunner::ExecuteUi(const ScenarioCommand& c) {
  UiSystem* ui = UiSystem::Current();
  if (!ui) return c.verb + " needs the UI system, and none is running";
  Value v;
  Outcome o = ResolveRef(c.refs[0], v);
  if (!o.ok) return o.error;
  SceneObject* obj = v.AsObject();
  if ((!v.IsObject() && !v.IsComponent()) || !obj)
    return Mismatch(c.refs[0].text + " to be a control", v.IsNull() || !obj ? "null" : "a " + v.TypeName());
  if (c.kind == Kind::Click) {
    // The reference may name the Button itself, or its object, or another component on that
    // object. The direct cast comes first so that a named Button is the one pressed, even if the
    // object has several.
    Button* button = dynamic_cast<Button*>(v.AsComponent());
    if (!button) button = obj->GetComponent<Button>();
    if (!button) return Mismatch(c.refs[0].text + " to be a Button", "/" + obj->name() + " has no Button");
    // Goes through the UI system rather than calling the button directly, so a click that it
    // rejects fails the script with its reason.
    const ClickResult r = ui->TryClick(*button);
    if (!r.ok) return "a player could not press " + c.refs[0].text + ": " + r.why;
    return "";
  }
  InputField* field = dynamic_cast<InputField*>(v.AsComponent());
  if (!field) field = obj->GetComponent<InputField>();
  if (!field) return Mismatch(c.refs[0].text + " to be an InputField", "/" + obj->name() + " has no InputField");
  Value text;
  o = EvaluateExpr(*c.value, text, 0);
  if (!o.ok) return o.error;
  // The value is typed as its text, so numbers are accepted as well as strings.
  if (!ui->TypeInto(*field, text.AsString())) return "a player could not type into " + c.refs[0].text + ": " + ui->lastFailure();
  return "";
}

std::string ScenarioRunner::ExpectSound(const ScenarioCommand& c) const {
  NullAudioDevice* recorder = AudioSystem::Recorder();
  if (!recorder) return "expect sound needs the headless audio device (this run plays through a real one)";
  const auto& records = recorder->Records();
  const std::size_t dropped = recorder->DroppedRecords();
  // Turns the position kept by Run into an index into the records still held. With 40 records and
  // 10 dropped at the start, soundStart_ is 50; once 30 have been dropped, the search begins at
  // index 20. If more were dropped than the start position, all remaining records are newer and it
  // begins at 0.
  const std::size_t from = soundStart_ > dropped ? std::min(soundStart_ - dropped, records.size()) : 0;
  int plays = 0;
  std::string volumes;
  for (std::size_t i = from; i < records.size(); ++i) {
    const AudioRecord& r = records[i];
    if (r.kind != AudioRecord::Kind::Play || r.clip != c.word) continue;
    // Without a requested volume, any play of the clip is enough. Otherwise plays at other volumes
    // are collected, so the message can list what was heard.
    if (!c.volume || std::fabs(r.volume - *c.volume) <= kSoundVolumeTolerance) return "";
    ++plays;
    volumes += (volumes.empty() ? "" : ", ") + Value(r.volume).AsString();
  }
  const std::string expected = "a play of " + c.word + (c.volume ? " at volume " + Value(static_cast<float>(*c.volume)).AsString() : "");
  if (plays) return Mismatch(expected, std::to_string(plays) + " at volume " + volumes);
  return Mismatch(expected, "none since the start");
}

// The handler receives the runner itself, so it can step frames, resolve references and evaluate
// values as built-in commands do. Its returned string follows the same rule: empty for success,
// otherwise the reason, to which Run adds file, line and source.
std::string ScenarioRunner::ExecuteExtension(const ScenarioCommand& c, bool expectation) {
  const ScenarioExtensions::Handler* h = expectation ? ScenarioExtensions::FindExpectation(c.verb) : ScenarioExtensions::FindCommand(c.verb);
  if (!h) return (expectation ? "expect " + c.verb : c.verb) + " is not available in this build";
  return (*h)(*this, c);
}

}  // namespace eng
