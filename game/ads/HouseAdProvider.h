#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdProvider.h"

namespace eng {
class Button;
class Component;
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// Our own adverts for the game, drawn with the engine UI over everything
// else and timed in real time (they run while the game is paused):
// - interstitial: a full-screen house advert; its close button appears after
//   `interstitialCloseDelay` seconds;
// - rewarded: the same card with a countdown of `rewardedSeconds`; watched
//   to the end it grants once, closed early it grants nothing (the close
//   button is there from the start);
// - banner: a strip along the bottom edge that lets taps through.
// The screens are made on first use under the host's object, so they
// survive scene loads with it. Adverts take turns in the order of the config.
class HouseAdProvider : public AdProvider {
 public:
  static constexpr int kAdvertSortOrder = 10000;
  static constexpr int kBannerSortOrder = 9000;
  static constexpr float kBannerHeight = 96.f;
  static constexpr float kNoticeSeconds = 2.5f;

  explicit HouseAdProvider(AdConfig config);
  ~HouseAdProvider() override;
  HouseAdProvider(const HouseAdProvider&) = delete;
  HouseAdProvider& operator=(const HouseAdProvider&) = delete;

  const char* Name() const override { return "house"; }
  void Attach(eng::Component& host) override;
  void ShowRewarded(const std::string& placement, RewardedDone done) override;
  bool ShowInterstitial(const std::string& placement) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsShowing() const override;
  bool IsBannerShown() const override;
  void NoFillNotice() override;

  // The screens, for tests (null until first shown).
  eng::SceneObject* advertScreen() const { return screen_.get(); }
  eng::Button* closeButton() const { return close_.get(); }
  eng::Text* countdownText() const { return countdown_.get(); }
  eng::Text* headlineText() const { return headline_.get(); }
  eng::SceneObject* bannerStrip() const { return banner_.get(); }
  eng::SceneObject* notice() const { return notice_.get(); }

 private:
  eng::Routine Interstitial();
  eng::Routine Rewarded();
  eng::Routine Notice();
  bool Build();                        // the screens, once; false without a host
  void ShowCard(bool rewarded);        // the next advert's texts and colours, shown
  void Close();                        // the close button: hides, ends a rewarded advert early
  void Finish(AdOutcome outcome);      // ends the rewarded advert, once
  void Run(eng::Routine routine);

  AdConfig config_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by the close button's listener
  eng::Ref<eng::Component> host_;
  eng::RoutineHandle running_;
  RewardedDone pending_;  // the rewarded advert on screen, until it ends
  int next_ = 0;          // the advert whose turn it is

  eng::Ref<eng::SceneObject> screen_;
  eng::Ref<eng::Image> card_;
  eng::Ref<eng::Text> headline_, body_, action_;
  eng::Ref<eng::Image> carBody_, carCabin_, actionPill_;
  eng::Ref<eng::SceneObject> timer_;  // the countdown ring (rewarded only)
  eng::Ref<eng::Image> ring_;
  eng::Ref<eng::Text> countdown_, status_;
  eng::Ref<eng::Button> close_;
  eng::Ref<eng::SceneObject> banner_;
  eng::Ref<eng::Text> bannerText_;
  eng::Ref<eng::SceneObject> notice_;
  eng::RoutineHandle noticeRoutine_;
};

}  // namespace game
