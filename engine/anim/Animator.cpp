/*
 * Runs a layered state machine whose states play clips. Setters store parameters as floats, shared
 * by all layers, and transitions test them. Advance takes each layer's transition and moves its
 * clock, then applies the poses in layer order, and makes the clips' event calls last. Every
 * change of state goes through Enter, which restarts the layer's playback and bumps its serial, so
 * Advance can tell when an event call has made the remaining events of that layer out of date.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(Animator) {
  t.Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Property("currentState", [](Animator& a) { return Value(a.currentState(0)); })
      .Property("normalizedTime", [](Animator& a) { return Value(a.normalizedTime(0)); })
      .Op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
      .Op("SetBool", &Animator::SetBool)
      .Op("SetFloat", &Animator::SetFloat)
      .Op("SetInteger", &Animator::SetInteger)
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger)
      .Op("SetLayerWeight", &Animator::SetLayerWeight)
      .Dynamic([](Animator& a, const std::string& name, Value& out) { return a.ReadParameter(name, out); });
}

namespace {
const char* ParamTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

std::string Animator::Owner() const { return "Animator on \"" + name() + "\""; }

void Animator::Report(const std::string& kind, const std::string& what) const {
  // Once per name for the whole game: a typo in a person model's parameter
  // would otherwise repeat for every person, every frame.
  static std::set<std::string> reported;
  // The owner is not part of the key, so the log names only the first animator that hit the
  // problem.
  if (reported.insert(kind + "\n" + what).second) Debug::EngineLog(Owner() + ": no " + kind + " \"" + what + "\"");
}

// --- set-up ---

void Animator::AddParameter(const std::string& n, AnimatorParameterType type, float defaultValue) {
  Param& p = params_[n];
  p.type = type;
  p.value = type == AnimatorParameterType::Int ? std::round(defaultValue)
            : type == AnimatorParameterType::Float ? defaultValue
                                                    : (defaultValue != 0.0f ? 1.0f : 0.0f);
}

int Animator::AddLayer(const std::string& n, float weight) {
  Layer& l = layers_.emplace_back();
  l.name = n;
  l.weight = std::clamp(weight, 0.0f, 1.0f);
  return layerCount() - 1;
}

AnimatorState& Animator::AddState(const std::string& n, std::shared_ptr<const AnimationClip> clip, int layer) {
  Layer* l = LayerAt(layer, "AddState");
  // The method has to return some state, so a bad layer index is reported and falls back to layer
  // 0, which layers_ starts with.
  if (!l) l = &layers_[0];
  const int existing = StateIndex(*l, n);
  if (existing >= 0) {
    l->states[static_cast<std::size_t>(existing)].clip = std::move(clip);
    // The playback holds its own pointer to the old clip, so a current state is entered again,
    // from time 0, to switch to the new one.
    if (l->current == existing) Enter(*l, existing, 0.0f);
    return l->states[static_cast<std::size_t>(existing)];
  }
  AnimatorState& s = l->states.emplace_back();
  s.name = n;
  s.clip = std::move(clip);
  if (l->current < 0) Enter(*l, 0, 0.0f);
  return l->states.back();
}

// State names are not checked until a transition is about to be taken, so transitions may be added
// before their states. Their order counts: the first one that fits wins.
void Animator::AddTransition(AnimatorTransition transition, int layer) {
  if (Layer* l = LayerAt(layer, "AddTransition")) l->transitions.push_back(std::move(transition));
}

// --- parameters ---

Animator::Param* Animator::Find(const std::string& n, AnimatorParameterType wanted) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->Find(n, wanted));
}

// Null only for an unknown name. A type mismatch is logged, but the parameter is still returned
// and the caller goes on with its stored float; bool access to a trigger is not logged at all.
const Animator::Param* Animator::Find(const std::string& n, AnimatorParameterType wanted) const {
  const auto it = params_.find(n);
  if (it == params_.end()) {
    Report("parameter", n);
    return nullptr;
  }
  const AnimatorParameterType have = it->second.type;
  const bool readsAsBool = wanted == AnimatorParameterType::Bool && have == AnimatorParameterType::Trigger;
  if (have != wanted && !readsAsBool) Report(std::string(ParamTypeName(wanted)) + " parameter (it is a " + ParamTypeName(have) + ")", n);
  return &it->second;
}

void Animator::SetBool(const std::string& n, bool value) {
  if (Param* p = Find(n, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& n) const {
  const Param* p = Find(n, AnimatorParameterType::Bool);
  return p && p->value != 0.0f;
}
void Animator::SetFloat(const std::string& n, float value) {
  // Rounding keeps an Int parameter whole even when set as a float (1.6 is stored as 2), so Equals
  // conditions can still match.
  if (Param* p = Find(n, AnimatorParameterType::Float)) p->value = p->type == AnimatorParameterType::Int ? std::round(value) : value;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = Find(n, AnimatorParameterType::Float);
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(const std::string& n, int value) {
  if (Param* p = Find(n, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& n) const {
  const Param* p = Find(n, AnimatorParameterType::Int);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetTrigger(const std::string& n) {
  if (Param* p = Find(n, AnimatorParameterType::Trigger)) p->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = Find(n, AnimatorParameterType::Trigger)) p->value = 0.0f;
}

bool Animator::ReadParameter(const std::string& n, Value& out) const {
  const auto it = params_.find(n);
  if (it == params_.end()) return false;  // quiet: reflection asks every component
  const Param& p = it->second;
  switch (p.type) {
    case AnimatorParameterType::Float: out = Value(p.value); break;
    case AnimatorParameterType::Int: out = Value(static_cast<int>(std::lround(p.value))); break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: out = Value(p.value != 0.0f); break;
  }
  return true;
}

// --- layers ---

Animator::Layer* Animator::LayerAt(int layer, const char* what) {
  return const_cast<Layer*>(static_cast<const Animator*>(this)->LayerAt(layer, what));
}

const Animator::Layer* Animator::LayerAt(int layer, const char* what) const {
  if (layer >= 0 && layer < layerCount()) return &layers_[static_cast<std::size_t>(layer)];
  Report(std::string("layer (") + what + ")", std::to_string(layer));
  return nullptr;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // std::clamp would let NaN through, so a weight that is not finite counts as 0.
  if (Layer* l = LayerAt(layer, "SetLayerWeight")) l->weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

float Animator::GetLayerWeight(int layer) const {
  const Layer* l = LayerAt(layer, "GetLayerWeight");
  return l ? l->weight : 0.0f;
}

// --- states ---

int Animator::StateIndex(const Layer& l, const std::string& n) const {
  for (std::size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].name == n) return static_cast<int>(i);
  return -1;
}

// Entered at 1.25, a looping 2-second clip starts at 2.5 s wrapped to 0.5 s, while a clip that
// does not loop passes 2.5 on and Start holds it at 2. Without a clip or a length the start is 0.
void Animator::Enter(Layer& l, int state, float normalizedTime) {
  l.current = state;
  // Counts entering the same state again too, since events gathered before the restart must not
  // fire after it.
  ++l.serial;
  const AnimatorState& s = l.states[static_cast<std::size_t>(state)];
  double at = 0.0;
  if (s.clip && s.clip->length > 0.0f && std::isfinite(normalizedTime)) {
    at = static_cast<double>(normalizedTime) * s.clip->length;
    if (s.clip->loop) at = std::fmod(at, static_cast<double>(s.clip->length));
  }
  l.playback.Start(s.clip, at);
}

void Animator::Play(const std::string& state) {
  Layer& l = layers_[0];
  if (l.current >= 0 && l.states[static_cast<std::size_t>(l.current)].name == state) return;  // already there: plays on
  Play(state, 0, 0.0f);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  Layer* l = LayerAt(layer, "Play");
  if (!l) return;
  const int i = StateIndex(*l, state);
  if (i < 0) {
    Report("state", state);
    return;
  }
  Enter(*l, i, normalizedTime);
}

const std::string& Animator::currentState(int layer) const {
  static const std::string none;
  const Layer* l = LayerAt(layer, "currentState");
  if (!l || l->current < 0) return none;
  return l->states[static_cast<std::size_t>(l->current)].name;
}

float Animator::normalizedTime(int layer) const {
  const Layer* l = LayerAt(layer, "normalizedTime");
  return l ? l->playback.normalizedTime() : 0.0f;
}

// Compares the stored float whatever the parameter's type. An unknown parameter fails the
// condition, even for IfNot.
bool Animator::Holds(const AnimatorCondition& c) const {
  const auto it = params_.find(c.parameter);
  if (it == params_.end()) {
    Report("parameter", c.parameter);
    return false;
  }
  const float v = it->second.value;
  switch (c.mode) {
    case AnimatorConditionMode::If: return v != 0.0f;
    case AnimatorConditionMode::IfNot: return v == 0.0f;
    case AnimatorConditionMode::Greater: return v > c.threshold;
    case AnimatorConditionMode::Less: return v < c.threshold;
    case AnimatorConditionMode::Equals: return v == c.threshold;
    case AnimatorConditionMode::NotEqual: return v != c.threshold;
  }
  return false;
}

void Animator::TakeTransitions(Layer& l) {
  for (const AnimatorTransition& t : l.transitions) {
    const std::string* current = l.current >= 0 ? &l.states[static_cast<std::size_t>(l.current)].name : nullptr;
    if (!t.from.empty() && (!current || *current != t.from)) continue;
    // An any-state transition into the current state is skipped, or it would restart that state on
    // every step while its conditions hold.
    if (t.from.empty() && current && *current == t.to) continue;
    // normalizedTime counts finished loops, so 2.5 means halfway through the third run. A state
    // without a clip stays at 0, so an exitTime above 0 keeps this transition from being taken
    // there.
    if (t.exitTime >= 0.0f && l.playback.normalizedTime() < t.exitTime) continue;
    bool all = true;
    for (const AnimatorCondition& c : t.conditions) all = all && Holds(c);
    if (!all) continue;
    // Looked up before the triggers are cleared, so a transition to an unknown state uses none of
    // them up.
    const int to = StateIndex(l, t.to);
    if (to < 0) {
      Report("state", t.to);
      continue;
    }
    for (const AnimatorCondition& c : t.conditions) {
      // Layers share the parameters and are stepped in order, so a trigger used here is already
      // off when later layers test it in the same step.
      auto it = params_.find(c.parameter);
      if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0.0f;
    }
    Enter(l, to, 0.0f);
    return;  // one transition per layer per step
  }
}

void Animator::Advance(float dt) {
  const double step = std::isfinite(dt) ? static_cast<double>(dt) * speed : 0.0;
  struct Passed {
    std::size_t layer;
    unsigned serial;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> events;
  };
  std::vector<Passed> passed;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    TakeTransitions(l);
    if (l.current < 0) continue;
    const AnimatorState& s = l.states[static_cast<std::size_t>(l.current)];
    if (!s.clip) continue;
    // Keeps the clip alive and remembers the serial, because the calls below may replace the state
    // or its clip.
    Passed p{i, l.serial, s.clip, {}};
    l.playback.Advance(step * s.speed, s.clip->loop, p.events);
    // A layer at weight 0 keeps its clock running, but its events are dropped.
    if (!p.events.empty() && l.weight > 0.0f) passed.push_back(std::move(p));
  }
  const std::string owner = Owner();
  // Poses are written after all clocks have moved, in layer order, because each layer mixes into
  // what the ones before it left.
  for (Layer& l : layers_) l.playback.ApplyPose(gameObject(), l.weight, owner);

  // Calls last: they may change states, switch objects off or destroy this one.
  const Ref<Animator> self(this);
  for (const Passed& p : passed)
    for (int e : p.events) {
      // Checked before each call, since the one before may have destroyed or disabled this
      // animator; the list being walked is a local and outlives it.
      if (!self || !isActiveAndEnabled()) return;
      // Leaves out the rest of this layer's events only; other layers still make theirs.
      if (p.layer >= layers_.size() || layers_[p.layer].serial != p.serial) break;  // the state changed meanwhile
      p.clip->events[static_cast<std::size_t>(e)].call.Call(&gameObject());
    }
}

void Animator::OnEnable() { AnimationSystem::Instance().Add(this); }
void Animator::OnDisable() { AnimationSystem::Instance().Remove(this); }

}  // namespace eng
