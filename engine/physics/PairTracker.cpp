/*
 * Remembers which pairs touched and stamps each with the step it was last seen in. BeginStep has
 * to come before the sightings of a step and EndStep after them, since a pair whose stamp is not
 * the current step counts as parted. The Forget calls end pairs at once, between or during steps.
 */
#include "engine/physics/PairTracker.h"

#include <algorithm>

namespace eng {

// The three fields may overlap in the mix; that only costs time, because Key's own comparison
// decides equality.
std::size_t PairTracker::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = (std::uint64_t(k.triggerBody) << 40) ^ (std::uint64_t(std::uint32_t(k.shape)) << 20) ^ k.other;
  return std::hash<std::uint64_t>()(h * 0x9E3779B97F4A7C15ull);
}

PairTracker::TriggerPair* PairTracker::SeeTrigger(std::uint32_t triggerBody, int shape, std::uint32_t other) {
  // The pointer stays good while other pairs are added, as the map does not move its elements, but
  // not once the pair is erased.
  auto [it, inserted] = triggers_.try_emplace(Key{triggerBody, shape, other});
  it->second.lastSeen = step_;
  return inserted ? &it->second : nullptr;
}

void PairTracker::Entered(const TriggerPair& pair, std::vector<PhysicsEvent>& out) const {
  PhysicsEvent e;
  e.type = PhysicsEventType::TriggerEnter;
  e.a = pair.trigger;
  e.b = pair.other;
  out.push_back(e);
}

void PairTracker::Exit(const TriggerPair& pair, std::vector<PhysicsEvent>& out) {
  PhysicsEvent e;
  e.type = PhysicsEventType::TriggerExit;
  e.a = pair.trigger;
  e.b = pair.other;
  out.push_back(e);
}

bool PairTracker::SeeContact(std::uint32_t a, std::uint32_t b) {
  // The smaller index goes in the high half, so (7, 3) and (3, 7) are one pair. A second sighting
  // in the same step returns false.
  std::uint64_t key = (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
  auto [it, inserted] = contacts_.try_emplace(key, step_);
  it->second = step_;
  return inserted;
}

void PairTracker::EndStep(std::vector<PhysicsEvent>& out) {
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->second.lastSeen != step_) {
      Exit(it->second, out);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
  // Contacts end without an event; dropping them lets the next touch count as new.
  std::erase_if(contacts_, [&](const auto& c) { return c.second != step_; });
}

void PairTracker::ForgetBody(std::uint32_t body, std::vector<PhysicsEvent>& out) {
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->first.triggerBody == body || it->first.other == body) {
      Exit(it->second, out);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
  // Without this, a later body in the same slot would inherit the old contacts.
  std::erase_if(contacts_, [&](const auto& c) {
    return std::uint32_t(c.first >> 32) == body || std::uint32_t(c.first) == body;
  });
}

void PairTracker::ForgetTriggerShape(std::uint32_t body, int shape, std::vector<PhysicsEvent>& out) {
  for (auto it = triggers_.begin(); it != triggers_.end();) {
    if (it->first.triggerBody == body && it->first.shape == shape) {
      Exit(it->second, out);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
