#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

// Turns "these two touch now" observations, step by step, into enter / exit
// events: a trigger pair (trigger shape, other body) enters the first step it
// is seen and exits the first step it is not; a body pair starts touching the
// first step it is seen. Bodies are named by their slot index.
class PairTracker {
 public:
  struct TriggerPair {
    PhysicsEventSide trigger, other;
    std::uint32_t lastSeen = 0;
  };

  void BeginStep() { ++step_; }
  // Marks an overlap as seen this step. New pairs come back for the caller to
  // fill in their sides (then call Entered); known ones give null.
  TriggerPair* SeeTrigger(std::uint32_t triggerBody, int shape, std::uint32_t other);
  void Entered(const TriggerPair& pair, std::vector<PhysicsEvent>& out) const;
  // True when the two bodies were not touching in the previous step.
  bool SeeContact(std::uint32_t a, std::uint32_t b);
  // Exits for the trigger pairs not seen this step; drops contacts not seen.
  void EndStep(std::vector<PhysicsEvent>& out);

  // Exits now for everything a body takes part in, as trigger or as visitor.
  void ForgetBody(std::uint32_t body, std::vector<PhysicsEvent>& out);
  void ForgetTriggerShape(std::uint32_t body, int shape, std::vector<PhysicsEvent>& out);

 private:
  struct Key {
    std::uint32_t triggerBody;
    int shape;
    std::uint32_t other;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  static void Exit(const TriggerPair& pair, std::vector<PhysicsEvent>& out);

  std::unordered_map<Key, TriggerPair, KeyHash> triggers_;
  std::unordered_map<std::uint64_t, std::uint32_t> contacts_;  // body pair -> last step seen
  std::uint32_t step_ = 0;
};

}  // namespace eng
