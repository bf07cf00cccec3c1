#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace game {

// A rewarded-advert button: the scene binds its click to CallRewardedAd and
// its reactions to OnRewardComplete. The reactions run once, only when the
// advert was watched to the end, and only while this button still exists
// (a scene left meanwhile is paid nothing). No ad service: nothing happens.
class RewardedAdAdapter : public eng::Component {
 public:
  std::string PlacementName;
  eng::UiEvent<> OnRewardComplete;

  void CallRewardedAd();
};

}  // namespace game
