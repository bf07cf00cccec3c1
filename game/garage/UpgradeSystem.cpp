/*
 * Keeps one upgrade record per vehicle, in roster order, and turns spec names and upgrade counts
 * into specs and prices. An upgrade for an unknown name or an index out of range is ignored, not
 * reported.
 */
#include "game/garage/UpgradeSystem.h"

#include <algorithm>
#include <cctype>


namespace game {

using Spec = VehicleRoster::Spec;

UpgradeSystem& UpgradeSystem::Shared() {
  static UpgradeSystem shared = FromRoster(VehicleRoster::All());
  return shared;
}

UpgradeSystem UpgradeSystem::FromRoster(const std::vector<VehicleRoster::Vehicle>& vehicles) {
  UpgradeSystem u;
  for (const auto& v : vehicles) u._UpgradeData.push_back(VehicleUpgradeData::From(v));
  return u;
}

// Assigns into the same shared object, so references to it stay valid, but record pointers taken
// before do not.
void UpgradeSystem::ResetForTests() { Shared() = FromRoster(VehicleRoster::All()); }

void UpgradeSystem::UpdateVehicleStatus(int vehicleindex, const std::string& wantToUpgrade) {
  VehicleUpgradeData* record = Record(vehicleindex);
  const auto spec = SpecNamed(wantToUpgrade);
  if (record && spec) record->Upgrade(*spec);
}

VehicleUpgradeData* UpgradeSystem::Record(int index) {
  if (index < 0 || index >= static_cast<int>(_UpgradeData.size())) return nullptr;
  return &_UpgradeData[static_cast<std::size_t>(index)];
}

std::optional<Spec> UpgradeSystem::SpecNamed(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "speed") return Spec::Speed;
  if (lower == "handling") return Spec::Handling;
  if (lower == "breaks") return Spec::Breaks;
  if (lower == "roadgrip") return Spec::RoadGrip;
  return std::nullopt;
}

// The next upgrade costs one step more than the last: count 0 gives one kPriceStep, 3 gives four.
// Counts below 0 price as 0, counts past the maximum as the maximum.
int UpgradeSystem::Price(int counter) {
  return kPriceStep * std::clamp(counter, 0, VehicleRoster::kMaxUpgrades) + kPriceStep;
}

}  // namespace game
