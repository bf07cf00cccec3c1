/*
 * Builds a garage record from a roster vehicle and keeps its four bar values in step with its
 * purchase counters. From copies the limits, amounts and bases, then has SetCounters derive the
 * values; Upgrade raises a single value in place. The accessors turn a Spec into the matching
 * named field, so the rest can work by spec.
 */
#include "game/garage/VehicleUpgradeData.h"

#include <algorithm>

namespace game {

using Spec = VehicleRoster::Spec;

VehicleUpgradeData VehicleUpgradeData::From(const VehicleRoster::Vehicle& v) {
  VehicleUpgradeData d;
  d.name = v.name;
  d.SpeedMax = v.spec(Spec::Speed).max;
  d.HandlingMax = v.spec(Spec::Handling).max;
  d.BreaksMax = v.spec(Spec::Breaks).max;
  d.RoadGripMax = v.spec(Spec::RoadGrip).max;
  d.VideosToUnlockBus = v.VideosToUnlockBus;
  d.speedUpgradeAmount = v.spec(Spec::Speed).amount;
  d.handlingUpgradeAmount = v.spec(Spec::Handling).amount;
  d.breaksUpgradeAmount = v.spec(Spec::Breaks).amount;
  d.roadGripUpgradeAmount = v.spec(Spec::RoadGrip).amount;
  for (int s = 0; s < VehicleRoster::kSpecCount; ++s) d.bases[s] = v.specs[s].base;
  d.durability = v.durability;
  // Has to come last: the values are derived from the bases, maxima and amounts copied above.
  d.SetCounters({0, 0, 0, 0});
  return d;
}

// Changes the value through a reference and leaves the counter alone, so a later SetCounters
// replaces the result. With a maximum of 100 and an amount of 5, 93 becomes 98, then 100.
void VehicleUpgradeData::Upgrade(Spec spec) {
  float& v = value(spec);
  const float top = max(spec);
  if (v >= top) return;
  v = std::min(v + static_cast<float>(amount(spec)), top);
}

void VehicleUpgradeData::SpeedUpgrade() { Upgrade(Spec::Speed); }
void VehicleUpgradeData::HandlingUpgrade() { Upgrade(Spec::Handling); }
void VehicleUpgradeData::BreaksUpgrade() { Upgrade(Spec::Breaks); }
void VehicleUpgradeData::RoadGripUpgrade() { Upgrade(Spec::RoadGrip); }

void VehicleUpgradeData::SetCounters(const VehicleRoster::Counters& c) {
  auto clamp = [](int n) { return std::clamp(n, 0, VehicleRoster::kMaxUpgrades); };
  speedUpgradeCounter = clamp(c[static_cast<int>(Spec::Speed)]);
  handlingUpgradeCounter = clamp(c[static_cast<int>(Spec::Handling)]);
  breakUpgradeCounter = clamp(c[static_cast<int>(Spec::Breaks)]);
  gripUpgradeCounter = clamp(c[static_cast<int>(Spec::RoadGrip)]);
  // Read back after the clamp, so a count of -2 derives the value of no purchase.
  const VehicleRoster::Counters now = counters();
  for (int s = 0; s < VehicleRoster::kSpecCount; ++s) {
    const auto spec = static_cast<Spec>(s);
    value(spec) = VehicleRoster::SpecValue(specData(spec), now[s]);
  }
}

// The order must match the numbers of Spec, because SetCounters indexes this list by spec number.
VehicleRoster::Counters VehicleUpgradeData::counters() const {
  return {speedUpgradeCounter, handlingUpgradeCounter, breakUpgradeCounter, gripUpgradeCounter};
}

// RoadGrip leaves the switch for the last return, which gives every path a result.
float& VehicleUpgradeData::value(Spec spec) {
  switch (spec) {
    case Spec::Speed: return speed;
    case Spec::Handling: return handling;
    case Spec::Breaks: return breaks;
    case Spec::RoadGrip: break;
  }
  return roadGrip;
}

// The cast only reuses the switch above; the float is returned as a copy, so nothing is written to
// the const object.
float VehicleUpgradeData::value(Spec spec) const { return const_cast<VehicleUpgradeData*>(this)->value(spec); }

float VehicleUpgradeData::max(Spec spec) const {
  switch (spec) {
    case Spec::Speed: return SpeedMax;
    case Spec::Handling: return HandlingMax;
    case Spec::Breaks: return BreaksMax;
    case Spec::RoadGrip: break;
  }
  return RoadGripMax;
}

int VehicleUpgradeData::amount(Spec spec) const {
  switch (spec) {
    case Spec::Speed: return speedUpgradeAmount;
    case Spec::Handling: return handlingUpgradeAmount;
    case Spec::Breaks: return breaksUpgradeAmount;
    case Spec::RoadGrip: break;
  }
  return roadGripUpgradeAmount;
}

VehicleRoster::SpecData VehicleUpgradeData::specData(Spec spec) const {
  return {bases[static_cast<int>(spec)], max(spec), amount(spec)};
}

}  // namespace game
