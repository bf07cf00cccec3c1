#pragma once
#include <functional>
#include <string>

#include "game/ads/AdRequest.h"

namespace eng {
class Component;
}

namespace game {

// What shows the adverts behind AdsManager: the house adverts drawn in the
// game, the scripted test adverts, or (on a phone) an ad network. All calls
// come from the main thread.
class AdProvider {
 public:
  // How a rewarded advert ended: Granted (watched to the end), Closed (early)
  // or NoFill (none to show). Called once, on the main thread, one or more
  // frames after the request.
  using RewardedDone = std::function<void(AdOutcome)>;

  virtual ~AdProvider() = default;
  virtual const char* Name() const = 0;

  // The component whose object carries the adverts' screens and whose
  // routines time them (AdsManager, alive for the whole run).
  virtual void Attach(eng::Component& host) = 0;
  virtual void ShowRewarded(const std::string& placement, RewardedDone done) = 0;
  // False when nothing was shown.
  virtual bool ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // A full-screen advert is up.
  virtual bool IsShowing() const = 0;
  virtual bool IsBannerShown() const = 0;
  // A rewarded advert was asked for and there is none: tell the player, without blocking play.
  virtual void NoFillNotice() {}
  // Once a frame, also while the game is paused at time scale 0.
  virtual void Tick() {}
};

}  // namespace game
