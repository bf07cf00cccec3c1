#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The mode scenes' calls into the ad service, which may be missing (a scene
// started on its own): nothing happens then.
class ModeAdverts {
 public:
  // An interstitial under `placement`; never delays the caller.
  static void Interstitial(const std::string& placement);
  // A rewarded advert under `placement`. `grant` runs once when the reward is
  // earned (the ad service's rule), and only while `owner` (the component
  // asking) is still alive: a scene left meanwhile is paid nothing.
  static void Rewarded(const eng::Component* owner, const std::string& placement, std::function<void()> grant);
};

}  // namespace game
