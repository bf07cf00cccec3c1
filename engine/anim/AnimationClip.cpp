/*
 * Builds animation clips from code or JSON and samples their tracks at a given time. The JSON path
 * goes through the same Add methods as code does, so both get sorted keys and ordered events.
 * Sampling depends on that order, because it finds the surrounding keys by binary search. Events
 * are only looked up by time window here; calling them is left to the user of the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

namespace eng {
namespace {

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Stable, so keys with equal times keep their given order and can form a jump: with keys at 0,
  // 1, 1 and 2, sampling at exactly 1 gives the second of the pair.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The pair of keys around `time` and the fraction between them; a == b when
// `time` lies outside the keys.
template <class Key>
void Around(const std::vector<Key>& keys, float time, std::size_t& a, std::size_t& b, float& f) {
  // Finds the first key strictly later than the time. With keys at 0, 2 and 4, time 3 gives b = 2,
  // a = 1 and f = 0.5; time 4 gives b = 3, which is past the end and falls back to the last key.
  // The keys must not be empty, since the callers index with the result.
  const auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  b = static_cast<std::size_t>(it - keys.begin());
  f = 0.0f;
  if (b == 0) {
    a = 0;
    return;
  }
  if (b == keys.size()) {
    a = b = keys.size() - 1;
    return;
  }
  a = b - 1;
  const float span = keys[b].time - keys[a].time;
  f = span > 0.0f ? (time - keys[a].time) / span : 1.0f;
}

}  // namespace

glm::vec3 AnimationTrack::SampleVector(float time) const {
  // An empty scale track yields 1, not 0, so it does not shrink its target to nothing.
  if (vectorKeys.empty()) return property == AnimatedProperty::LocalScale ? glm::vec3(1.0f) : glm::vec3(0.0f);
  std::size_t a, b;
  float f;
  Around(vectorKeys, time, a, b, f);
  return a == b ? vectorKeys[a].value : glm::mix(vectorKeys[a].value, vectorKeys[b].value, f);
}

glm::quat AnimationTrack::SampleRotation(float time) const {
  // The quaternion constructor takes w first, so this is the identity rotation.
  if (rotationKeys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  std::size_t a, b;
  float f;
  Around(rotationKeys, time, a, b, f);
  // slerp takes the shorter arc, so keys at 0 and 270 degrees about one axis turn 90 degrees
  // backwards.
  return a == b ? rotationKeys[a].value : glm::slerp(rotationKeys[a].value, rotationKeys[b].value, f);
}

AnimationClip::AnimationClip(std::string n, float len, bool loops) : name(std::move(n)), length(std::max(len, 0.0f)), loop(loops) {}

AnimationTrack& AnimationClip::AddTrack(const std::string& path, AnimatedProperty property) {
  AnimationTrack& t = tracks.emplace_back();
  t.path = path;
  t.property = property;
  return t;
}

AnimationTrack& AnimationClip::AddPosition(const std::string& path, std::vector<VectorKey> keys) {
  AnimationTrack& t = AddTrack(path, AnimatedProperty::LocalPosition);
  SortKeys(keys);
  // Must follow the sort, which makes the last key the latest one.
  if (!keys.empty()) Cover(keys.back().time);
  t.vectorKeys = std::move(keys);
  return t;
}

AnimationTrack& AnimationClip::AddScale(const std::string& path, std::vector<VectorKey> keys) {
  // Borrows the sorting and the Cover call from AddPosition, then relabels the track.
  AnimationTrack& t = AddPosition(path, std::move(keys));
  t.property = AnimatedProperty::LocalScale;
  return t;
}

AnimationTrack& AnimationClip::AddRotation(const std::string& path, std::vector<RotationKey> keys) {
  AnimationTrack& t = AddTrack(path, AnimatedProperty::LocalRotation);
  SortKeys(keys);
  if (!keys.empty()) Cover(keys.back().time);
  t.rotationKeys = std::move(keys);
  return t;
}

AnimationTrack& AnimationClip::AddEulerRotation(const std::string& path, const std::vector<VectorKey>& degreeKeys) {
  std::vector<RotationKey> keys;
  keys.reserve(degreeKeys.size());
  // Each key becomes an orientation, so 0 and 360 degrees are the same pose and give no spin; a
  // full turn needs keys in between, less than 180 degrees apart.
  for (const VectorKey& k : degreeKeys) keys.push_back({k.time, EulerToQuat(k.value)});
  return AddRotation(path, std::move(keys));
}

AnimationEvent& AnimationClip::AddEvent(float time, BoundCall call) {
  time = std::max(time, 0.0f);
  Cover(time);
  // Inserts after events of the same time, so these keep the order they were added in. An
  // insertion shifts the indices of later events, so results of EventsBetween go stale.
  const auto at = std::upper_bound(events.begin(), events.end(), time, [](float t, const AnimationEvent& e) { return t < e.time; });
  return *events.insert(at, AnimationEvent{time, std::move(call)});
}

void AnimationClip::EventsBetween(double from, double to, bool includeEnd, std::vector<int>& out) const {
  for (std::size_t i = 0; i < events.size(); ++i) {
    const double t = events[i].time;
    if (t >= from && (t < to || (includeEnd && t <= to))) out.push_back(static_cast<int>(i));
  }
}

namespace {

// Stops at the first problem, leaving its text in why and returning null. A field of the wrong
// type can also make the JSON library throw, which FromJson catches.
std::shared_ptr<AnimationClip> Parse(const nlohmann::json& data, std::string& why) {
  auto fail = [&](const std::string& w) -> std::shared_ptr<AnimationClip> {
    why = w;
    return nullptr;
  };
  if (!data.is_object()) return fail("a clip is a JSON object");
  auto clip = std::make_shared<AnimationClip>(data.value("name", std::string()), 0.0f, data.value("loop", false));
  const std::string where = "clip \"" + clip->name + "\": ";
  if (data.contains("length")) {
    if (!data["length"].is_number()) return fail(where + "length is not a number");
    // Set before tracks and events are added, so it cannot overwrite what their Cover calls do.
    clip->length = std::max(data["length"].get<float>(), 0.0f);
  }
  for (const auto& t : data.value("tracks", nlohmann::json::array())) {
    const std::string property = t.value("property", std::string());
    const std::string path = t.value("path", std::string());
    std::vector<VectorKey> keys;
    for (const auto& k : t.value("keys", nlohmann::json::array())) {
      // For a rotation track, [0.5, 0, 90, 0] means 90 degrees about y at time 0.5.
      if (!k.is_array() || k.size() != 4 || !std::all_of(k.begin(), k.end(), [](const auto& n) { return n.is_number(); }))
        return fail(where + "a key of track \"" + path + "\" is not [time, x, y, z]");
      keys.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
    }
    if (property == "position") clip->AddPosition(path, std::move(keys));
    else if (property == "rotation") clip->AddEulerRotation(path, keys);
    else if (property == "scale") clip->AddScale(path, std::move(keys));
    else return fail(where + "track \"" + path + "\" has property \"" + property + "\" (position, rotation or scale)");
  }
  for (const auto& e : data.value("events", nlohmann::json::array())) {
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("op"))
      return fail(where + "an event needs a time and an op");
    Value arg;
    if (e.contains("arg")) {
      const auto& a = e["arg"];
      if (a.is_boolean()) arg = Value(a.get<bool>());
      else if (a.is_number_integer()) arg = Value(a.get<int>());
      else if (a.is_number()) arg = Value(a.get<float>());
      else if (a.is_string()) arg = Value(a.get<std::string>());
      else if (!a.is_null()) return fail(where + "an event's arg is a bool, a number or a string");
    }
    clip->AddEvent(e["time"].get<float>(), BoundCall::OnPath(e.value("path", std::string()), e.value("component", std::string()),
                                                             e.value("op", std::string()), std::move(arg)));
  }
  return clip;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& data, std::string* error) {
  std::string why;
  std::shared_ptr<AnimationClip> clip;
  try {
    clip = Parse(data, why);
  } catch (const nlohmann::json::exception& e) {
    why = std::string("clip data: ") + e.what();
  }
  // The error text is written only on failure; success leaves the caller's string as it was.
  if (!clip && error) *error = why;
  return clip;
}

}  // namespace eng
