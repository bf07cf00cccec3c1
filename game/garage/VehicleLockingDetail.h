#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// A garage vehicle's lock state. Before the player ever saw the vehicle it is
// `unlock` as built; the first time it is shown (enabled) that state is
// written under `vehName`, and from then on `unlock` mirrors the store.
// A stored text other than "true" or "false" (a damaged value, a value of
// another type) leaves `unlock` as built and is not overwritten.
class VehicleLockingDetail : public eng::Component {
 public:
  static inline const std::string kUnlocked = "true";
  static inline const std::string kLocked = "false";

  std::string vehName;  // the vehicle's key in the store
  int vehPrice = 0;     // its price in cash
  bool unlock = false;  // true: unlocked
  std::string status;   // the stored value last read

  // Reads (and on the first visit writes) the stored state.
  void ReadStatus();
  // Unlocked for good: "true" in the store, `unlock` set.
  void Unlock();

  void OnEnable() override;
};

}  // namespace game
