/*
 * Carries a vehicle's lock state between the component and PlayerPrefs: enabling reads the store
 * and seeds a missing key, while Unlock writes the store and both fields together, so they agree
 * without another read.
 */
#include "game/garage/VehicleLockingDetail.h"

#include "engine/core/Reflection.h"
#include "game/core/PlayerPrefs.h"

namespace game {

ENG_REFLECTION(VehicleLockingDetail) {
  t.Field("vehName", &VehicleLockingDetail::vehName)
      .Field("vehPrice", &VehicleLockingDetail::vehPrice)
      .Field("unlock", &VehicleLockingDetail::unlock)
      .Field("status", &VehicleLockingDetail::status);
}

void VehicleLockingDetail::OnEnable() { ReadStatus(); }

void VehicleLockingDetail::ReadStatus() {
  status = PlayerPrefs::GetString(vehName);
  // The text written here reaches `status` only on a later read, because `status` was filled
  // before it.
  if (!PlayerPrefs::HasKey(vehName)) PlayerPrefs::SetString(vehName, unlock ? kUnlocked : kLocked);
  if (status == kUnlocked) unlock = true;
  else if (status == kLocked) unlock = false;
}

void VehicleLockingDetail::Unlock() {
  PlayerPrefs::SetString(vehName, kUnlocked);
  status = kUnlocked;
  unlock = true;
}

}  // namespace game
