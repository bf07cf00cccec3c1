#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/BoundCall.h"

namespace eng {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct VectorKey {
  float time = 0.0f;
  glm::vec3 value{0.0f};
};
struct RotationKey {
  float time = 0.0f;
  glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

// Keyframes of one local property of the animated object, or of the child at
// `path` below it ("Door/Hinge"). Keys are kept in time order.
struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<VectorKey> vectorKeys;      // position and scale
  std::vector<RotationKey> rotationKeys;  // rotation

  // The value at `time`: linear between keys (slerp for rotations), held
  // before the first key and after the last.
  glm::vec3 SampleVector(float time) const;
  glm::quat SampleRotation(float time) const;
};

// A call made when playback passes `time`.
struct AnimationEvent {
  float time = 0.0f;
  BoundCall call;
};

// Motion as data: transform tracks and timed calls. A state of an Animator or
// a CutScene plays it; one clip may be shared by many players (it is not
// changed by playing). `length` grows to cover every key and event added.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, float length = 0.0f, bool loop = false);

  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;    // wraps around; otherwise holds the last pose
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order (equal times: in the order added)

  AnimationTrack& AddPosition(const std::string& path, std::vector<VectorKey> keys);
  AnimationTrack& AddRotation(const std::string& path, std::vector<RotationKey> keys);
  // Rotation keys given as Euler angles in degrees (see EulerToQuat).
  AnimationTrack& AddEulerRotation(const std::string& path, const std::vector<VectorKey>& degreeKeys);
  AnimationTrack& AddScale(const std::string& path, std::vector<VectorKey> keys);
  AnimationEvent& AddEvent(float time, BoundCall call);

  // The indices of the events in [from, to) — or [from, to] with
  // `includeEnd` — in time order, appended to `out`.
  void EventsBetween(double from, double to, bool includeEnd, std::vector<int>& out) const;

  // A clip from data:
  //   {"name": "Car1", "length": 2, "loop": false,
  //    "tracks": [{"path": "Cam", "property": "position" | "rotation" | "scale",
  //                "keys": [[t, x, y, z], ...]}],        (rotation keys: Euler degrees)
  //    "events": [{"time": 1.5, "path": "", "component": "Gate", "op": "Open", "arg": 1}]}
  // Null, with the reason in `error`, when the data does not fit.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& data, std::string* error = nullptr);

 private:
  AnimationTrack& AddTrack(const std::string& path, AnimatedProperty property);
  void Cover(float time) { length = std::max(length, time); }
};

// A clip reads as its name (read-only: clips are set by code).
template <>
struct FieldTraits<std::shared_ptr<const AnimationClip>> {
  static constexpr bool supported = true;
  static Value Get(const std::shared_ptr<const AnimationClip>& c) { return c ? Value(c->name) : Value(); }
  static bool Set(std::shared_ptr<const AnimationClip>&, const Value&) { return false; }
};

}  // namespace eng
