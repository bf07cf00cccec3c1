#pragma once
#include <array>
#include <string>

#include "game/world/VehicleRoster.h"

namespace game {

// One garage vehicle's specs as the garage shows them: the four upgradeable
// values, durability, their maxima and amounts per purchase (all on the
// 0..100 bar scale), and in-memory copies of the stored counters.
//
// A value is derived from its base and its counter: base + amount × counter,
// never above its maximum (VehicleRoster::SpecValue). The raise step of a
// purchase is the same rule one counter on.
struct VehicleUpgradeData {
  std::string name;
  float SpeedMax = 100.f, HandlingMax = 100.f, BreaksMax = 100.f, RoadGripMax = 100.f;
  int VideosToUnlockBus = 1;
  float speed = 0.f, handling = 0.f, breaks = 0.f, roadGrip = 0.f, durability = 0.f;
  int speedUpgradeAmount = 5, handlingUpgradeAmount = 5, breaksUpgradeAmount = 5, roadGripUpgradeAmount = 5;
  int speedUpgradeCounter = 0, breakUpgradeCounter = 0, gripUpgradeCounter = 0, handlingUpgradeCounter = 0;
  int unlockBusVideoCounter = 0;
  // The values with no purchase, by VehicleRoster::Spec.
  std::array<float, VehicleRoster::kSpecCount> bases{};

  static VehicleUpgradeData From(const VehicleRoster::Vehicle& vehicle);

  // The raise step on one spec: below its maximum the value grows by its
  // amount, never past the maximum; at or above it nothing changes.
  void SpeedUpgrade();
  void HandlingUpgrade();
  void BreaksUpgrade();
  void RoadGripUpgrade();
  void Upgrade(VehicleRoster::Spec spec);

  // Takes the counters (clamped to 0..5) and derives the four values from them.
  void SetCounters(const VehicleRoster::Counters& counters);
  VehicleRoster::Counters counters() const;

  float& value(VehicleRoster::Spec spec);
  float value(VehicleRoster::Spec spec) const;
  float max(VehicleRoster::Spec spec) const;
  int amount(VehicleRoster::Spec spec) const;
  VehicleRoster::SpecData specData(VehicleRoster::Spec spec) const;
};

}  // namespace game
