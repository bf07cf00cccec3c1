#pragma once
#include "engine/core/Component.h"

namespace game {

// Holds the adverts' quiet moment (AdsManager::QuietMoment) for as long as
// its object is on: put it on a conversation's panel or a cut scene's
// object and no interstitial comes over it. Switching the object off,
// destroying it or unloading its scene ends the moment, so a scene left in
// the middle of a conversation never keeps the adverts quiet for good.
class QuietWhileShown : public eng::Component {
 public:
  QuietWhileShown() = default;
  // A copy (Instantiate) holds its own moment once switched on.
  QuietWhileShown(const QuietWhileShown& other) : eng::Component(other) {}

  bool holding() const { return holding_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Hold(bool on);

  bool holding_ = false;
};

}  // namespace game
