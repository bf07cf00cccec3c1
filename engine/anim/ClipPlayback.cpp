/*
 * Keeps one player's clock over a shared clip and turns it into transforms. Start sets the clip
 * and time and forgets the bound transforms; Advance moves the clock and collects the indices of
 * the events it passed, leaving the calls to the caller; ApplyPose samples the tracks at the
 * current time and writes them to the transforms that Bind finds.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, double time) {
  clip_ = std::move(clip);
  const double length = clip_ ? clip_->length : 0.0;
  time_ = std::isfinite(time) ? std::clamp(time, 0.0, length) : 0.0;
  loops_ = 0;
  ended_ = false;
  bound_.clear();
  reported_.clear();
}

void ClipPlayback::Clear() { Start(nullptr); }

float ClipPlayback::normalizedTime() const {
  if (!clip_) return 0.0f;
  const double length = clip_->length;
  // There is no length to divide by, so such a clip reads 0 until a step of 0 or more ends it,
  // then 1.
  if (!(length > 0.0)) return ended_ ? 1.0f : 0.0f;
  return static_cast<float>(static_cast<double>(loops_) + time_ / length);
}

void ClipPlayback::Advance(double dt, bool loop, std::vector<int>& passed) {
  if (!clip_ || !std::isfinite(dt)) return;
  const double length = clip_->length;
  const bool wraps = loop && length > 0.0;
  if (dt < 0.0) {
    double t = time_ + dt;
    // Going back passes no events. With length 2, stepping back 1 s from 0.5 gives -0.5, which
    // wraps to 1.5.
    if (wraps) {
      t = std::fmod(t, length);
      if (t < 0.0) t += length;
    } else {
      t = std::max(t, 0.0);
    }
    time_ = t;
    ended_ = false;
    return;
  }
  if (ended_) return;
  double t1 = time_ + dt;
  if (t1 < length) {
    // An event exactly at t1 is left for the next step forward, which starts at it, so it does not
    // fire twice.
    clip_->EventsBetween(time_, t1, false, passed);
    time_ = t1;
    return;
  }
  clip_->EventsBetween(time_, length, true, passed);
  if (!wraps) {
    time_ = length;
    ended_ = true;
    return;
  }
  // With length 2, time 1.5 and dt 5, the first run ends and 4.5 s remain; two whole loops come
  // off and time stops at 0.5, with loops_ up by 3.
  t1 -= length;
  ++loops_;
  if (t1 >= length) {
    // Whole loops inside one step (a long frame): each fires its events, up to a bound.
    const double whole = std::floor(t1 / length);
    constexpr double kMaxLoopsWithEvents = 64.0;
    for (double i = 0; i < std::min(whole, kMaxLoopsWithEvents); ++i) clip_->EventsBetween(0.0, length, true, passed);
    loops_ += static_cast<long long>(whole);
    // Rounding could leave t1 at length or below 0; the clamp keeps it inside [0, length).
    t1 = std::clamp(t1 - whole * length, 0.0, std::nextafter(length, 0.0));
  }
  clip_->EventsBetween(0.0, t1, false, passed);
  time_ = t1;
}

void ClipPlayback::JumpToEnd(std::vector<int>& passed) {
  if (!clip_ || ended_) return;
  clip_->EventsBetween(time_, clip_->length, true, passed);
  time_ = clip_->length;
  ended_ = true;
}

Transform* ClipPlayback::Bind(std::size_t i, SceneObject& root, const std::string& owner) {
  if (bound_.size() < clip_->tracks.size()) {
    bound_.resize(clip_->tracks.size());
    reported_.resize(clip_->tracks.size(), false);
  }
  if (Transform* t = bound_[i].get()) return t;
  // Not bound yet, or its object is gone: look again (it may appear later).
  const std::string& path = clip_->tracks[i].path;
  Transform* t = path.empty() ? &root.transform() : root.transform().Find(path);
  if (t) {
    bound_[i] = t;
  } else if (!reported_[i]) {
    reported_[i] = true;
    Debug::EngineLog(owner + ": clip \"" + clip_->name + "\" animates \"" + path + "\", which is not below \"" + root.name() + "\"");
  }
  return t;
}

void ClipPlayback::ApplyPose(SceneObject& root, float weight, const std::string& owner) {
  // Written this way round, the test also turns away a NaN weight.
  if (!clip_ || !(weight > 0.0f)) return;
  const float w = std::min(weight, 1.0f);
  const float at = static_cast<float>(time_);
  for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
    const AnimationTrack& track = clip_->tracks[i];
    const bool rotation = track.property == AnimatedProperty::LocalRotation;
    // Without keys there is nothing to write, so the object is neither looked up nor reported as
    // missing.
    if (rotation ? track.rotationKeys.empty() : track.vectorKeys.empty()) continue;
    Transform* t = Bind(i, root, owner);
    if (!t) continue;
    switch (track.property) {
      case AnimatedProperty::LocalPosition: {
        const glm::vec3 v = track.SampleVector(at);
        // Below full weight the value mixes into what the transform holds now: at weight 0.25,
        // going from 0 to 4 gives 1.
        t->SetLocalPosition(w < 1.0f ? glm::mix(t->localPosition(), v, w) : v);
        break;
      }
      case AnimatedProperty::LocalScale: {
        const glm::vec3 v = track.SampleVector(at);
        t->SetLocalScale(w < 1.0f ? glm::mix(t->localScale(), v, w) : v);
        break;
      }
      case AnimatedProperty::LocalRotation: {
        const glm::quat q = track.SampleRotation(at);
        t->SetLocalRotation(w < 1.0f ? glm::slerp(t->localRotation(), q, w) : q);
        break;
      }
    }
  }
}

}  // namespace eng
