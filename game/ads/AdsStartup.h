#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
}

namespace game {

class SplashBase;

// The ad service's start-up in the boot scene: gathers consent (the form
// holds the boot bar at time scale 0 while it is up), tells the ad service
// whether personalised adverts may be asked for, then hands the splash its
// accept and the boot bar's progress.
class AdsStartup : public eng::Component {
 public:
  eng::Ref<SplashBase> splash;
  eng::Ref<eng::Image> progress;  // the boot bar the splash follows
  std::string lastMessage;        // the consent flow's last message
  bool accepted = false;

  void Start() override;
  void Update() override;
};

}  // namespace game
