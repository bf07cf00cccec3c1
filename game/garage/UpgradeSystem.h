#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/garage/VehicleUpgradeData.h"
#include "game/world/VehicleRoster.h"

namespace game {

// The garage's table of vehicle specs: one record per garage vehicle, in
// garage order, made from the vehicle roster. One shared table for the run
// (Shared()), kept in memory and never saved: the stored counters are the
// truth, the values are derived from them.
//
// Upgrade prices: 100 × (upgrades of that spec already bought) + 100, so the
// five upgrades of a spec cost 100, 200, 300, 400 and 500.
class UpgradeSystem {
 public:
  static constexpr int kPriceStep = 100;

  std::vector<VehicleUpgradeData> _UpgradeData;

  // The table for the whole run (made from VehicleRoster::All on first use).
  static UpgradeSystem& Shared();
  static UpgradeSystem FromRoster(const std::vector<VehicleRoster::Vehicle>& vehicles);
  // Back to a fresh table (tests run many "processes" in one).
  static void ResetForTests();

  // The raise step on vehicle `vehicleindex`'s spec named `wantToUpgrade`
  // (SpecNamed); an unknown name or vehicle does nothing.
  void UpdateVehicleStatus(int vehicleindex, const std::string& wantToUpgrade);
  // The record of vehicle `index`, or null outside the table.
  VehicleUpgradeData* Record(int index);

  // "speed", "handling", "breaks", "roadgrip", in any mix of capitals.
  static std::optional<VehicleRoster::Spec> SpecNamed(const std::string& name);
  // The price of the next upgrade after `counter` purchases (counter clamped to 0..5).
  static int Price(int counter);
};

}  // namespace game
