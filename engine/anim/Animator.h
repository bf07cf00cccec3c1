#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// How a transition reads a parameter: If / IfNot for bools and triggers,
// Greater / Less / Equals / NotEqual against `threshold` for numbers.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// From one state (or, with `from` empty, any state but `to`) to another,
// once every condition holds and, with exitTime >= 0, the state has played
// that far (normalized: 1 = once through). Taking it uses up its triggers.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1.0f;
};

// A named state of a layer; `clip` may be null (a pose that code reads from
// the parameters, as the person models do).
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

// Parameters, layers and named states of one animated object. Each layer
// plays one state; a state's clip moves the object and its children and
// makes its timed calls. Layers apply in order, each mixed into the pose so
// far by its weight. Animators advance after the late-frame hooks in game
// time (frozen at time scale 0) unless `unscaledTime` is set. An unknown
// state, parameter or layer is logged once per name (engine channel) and
// ignored. The state and the parameters are kept while the animator is
// disabled. Scenarios read the parameters by name.
class Animator : public Component {
 public:
  float speed = 1.0f;
  bool unscaledTime = false;

  // --- set-up (scene builders) ---
  void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
  // Layer 0 ("Base Layer", weight 1) always exists; returns the new index.
  int AddLayer(const std::string& name, float weight = 1.0f);
  // The first state of a layer is where it starts. (The reference lasts
  // until the next AddState.) Adding a name again replaces its clip.
  AnimatorState& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr, int layer = 0);
  void AddTransition(AnimatorTransition transition, int layer = 0);

  // --- parameters ---
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // Stays set until a transition uses it or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const { return params_.count(name) != 0; }

  // --- layers ---
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // --- states ---
  // Enters `state` on layer 0 from its start; already in it, it plays on.
  void Play(const std::string& state);
  // Enters `state` at `normalizedTime` (0..1 of its clip), restarting it if current.
  void Play(const std::string& state, int layer, float normalizedTime = 0.0f);
  // The current state's name ("" when the layer has none).
  const std::string& currentState(int layer = 0) const;
  bool IsInState(const std::string& state, int layer = 0) const { return currentState(layer) == state; }
  float normalizedTime(int layer = 0) const;

  // One step of `dt` seconds (the animation system calls it): transitions,
  // clocks, poses, then the events passed, in time order.
  void Advance(float dt);

  // A parameter's value for reflection (bool, float or int); false if unknown.
  bool ReadParameter(const std::string& name, Value& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0.0f;  // bools and triggers as 0 / 1, ints rounded
  };
  struct Layer {
    explicit Layer(std::string n = {}) : name(std::move(n)) {}
    std::string name;
    float weight = 1.0f;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int current = -1;  // index into states
    ClipPlayback playback;
    unsigned serial = 0;  // bumped on every change of state
  };
  const Param* Find(const std::string& name, AnimatorParameterType wanted) const;
  Param* Find(const std::string& name, AnimatorParameterType wanted);
  Layer* LayerAt(int layer, const char* what);
  const Layer* LayerAt(int layer, const char* what) const;
  int StateIndex(const Layer& l, const std::string& name) const;
  void Enter(Layer& l, int state, float normalizedTime);
  bool Holds(const AnimatorCondition& c) const;
  void TakeTransitions(Layer& l);
  void Report(const std::string& kind, const std::string& name) const;
  std::string Owner() const;

  std::map<std::string, Param> params_;
  std::vector<Layer> layers_{Layer("Base Layer")};
};

}  // namespace eng
