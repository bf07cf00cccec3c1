#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/HouseAdProvider.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace adstest {
namespace {

using game::AdKind;
using game::AdOutcome;
using game::TestAdProvider;

TEST_F(AdsTest, HeadlessRunsUseTheTestProviderAndTheFixedLinks) {
  ASSERT_NE(ads->provider(), nullptr);
  EXPECT_STREQ(ads->provider()->Name(), "test");
  EXPECT_EQ(game::AdsManager::Instance.get(), ads);
  EXPECT_EQ(ads->gameObject().scene(), eng::SceneManager::KeptAlive());
  for (const std::string* link : {&ads->RateUsLink, &ads->MoreGames, &ads->PrivacyPolicy}) EXPECT_EQ(link->rfind("https://", 0), 0u);
}

// However the advert ends, the reward runs at most once and never inside the
// call, and the next request works.
TEST_F(AdsTest, RewardedEndingsGrantOnlyWhenWatched) {
  struct Case {
    TestAdProvider::RewardedEnding ending;
    AdOutcome outcome;
    int grants;
  };
  const Case cases[] = {
      {TestAdProvider::RewardedEnding::Grant, AdOutcome::Granted, 1},
      {TestAdProvider::RewardedEnding::Close, AdOutcome::Closed, 0},
      {TestAdProvider::RewardedEnding::NoFill, AdOutcome::NoFill, 0},
  };
  for (const Case& c : cases) {
    const std::string placement = game::AdRequest::OutcomeName(c.outcome);
    TestAdProvider::rewardedEnding = c.ending;
    int grants = 0;
    ads->ShowRewarded([&] { ++grants; }, placement);
    EXPECT_EQ(grants, 0) << placement << ": not inside the call";
    Frames(3);
    EXPECT_EQ(grants, c.grants) << placement;
    EXPECT_EQ(LastRequest().kind, AdKind::Rewarded);
    EXPECT_EQ(LastRequest().placement, placement);
    EXPECT_EQ(LastRequest().outcome, c.outcome) << placement;

    // The button can be pressed again.
    TestAdProvider::rewardedEnding = TestAdProvider::RewardedEnding::Grant;
    int again = 0;
    ads->ShowRewarded([&] { ++again; }, "again");
    Frames(1);
    EXPECT_EQ(again, 1) << "after " << placement;
  }
}

TEST_F(AdsTest, NoFillGrantsNothingAndKeepsTheGameUsable) {
  ads->noFill = true;
  int grants = 0;
  ads->ShowRewarded([&] { ++grants; }, "_Coins");
  ads->ShowInterstitial("_Menu");
  Frames(2);
  EXPECT_EQ(grants, 0);
  EXPECT_FALSE(ads->provider()->IsShowing());
  ASSERT_EQ(game::AdsManager::Requests().size(), 2u);
  EXPECT_EQ(game::AdsManager::Requests()[0].outcome, AdOutcome::NoFill);
  EXPECT_EQ(game::AdsManager::Requests()[1].outcome, AdOutcome::NoFill);

  ads->noFill = false;
  ads->ShowRewarded([&] { ++grants; }, "_Coins");
  Frames(1);
  EXPECT_EQ(grants, 1);
}

// Interstitials with manners: none in the first two minutes of play, then at
// most one per three minutes of play, none while paused or in a quiet moment;
// every request is still recorded.
TEST_F(AdsTest, InterstitialsArePacedButEveryRequestIsRecorded) {
  struct Step {
    float runFor;      // real seconds of frames before the request
    float timeScale;   // while they run and at the request
    bool quiet;
    AdOutcome outcome;
  };
  const Step steps[] = {
      {1.f, 1.f, false, AdOutcome::Capped},     // 1 s into the session
      {118.5f, 1.f, false, AdOutcome::Capped},  // 119.5 s
      {30.f, 0.f, false, AdOutcome::Capped},    // paused: no play time passes, and none over the pause panel
      {1.f, 1.f, false, AdOutcome::Shown},      // 120.5 s of play
      {179.f, 1.f, false, AdOutcome::Capped},   // 179 s after the last
      {1.5f, 1.f, true, AdOutcome::Capped},     // a conversation runs
      {0.f, 1.f, false, AdOutcome::Shown},      // it ended: three minutes have passed
  };
  int n = 0;
  for (const Step& st : steps) {
    eng::Time::timeScale = st.timeScale;
    RealSeconds(st.runFor);
    game::AdsManager::QuietMoment(st.quiet);
    ads->ShowInterstitial("_Step" + std::to_string(n));
    if (st.quiet) game::AdsManager::QuietMoment(false);
    const game::AdRequest& r = LastRequest();
    EXPECT_EQ(r.placement, "_Step" + std::to_string(n));
    EXPECT_EQ(r.outcome, st.outcome) << "step " << n << " at " << ads->playSeconds() << " s of play";
    ++n;
  }
  eng::Time::timeScale = 1.f;
  EXPECT_EQ(game::AdsManager::Requests().size(), 7u);
  EXPECT_EQ(ads->interstitialsShown(), 2);
  EXPECT_FALSE(game::AdsManager::Quiet());
}

TEST_F(AdsTest, TheServiceOutlivesSceneLoadsAndACopyRemovesItself) {
  eng::SceneManager::Register("AdsCopy", [](eng::Scene& s) { s.CreateObject("Copy")->AddComponent<game::AdsManager>(); });
  eng::SceneManager::LoadScene("AdsCopy");
  Frames(2);
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<game::AdsManager>(true), std::vector<game::AdsManager*>{ads});
  EXPECT_EQ(game::AdsManager::Instance.get(), ads);
}

// The house adverts, in real time while the game is paused.
class HouseAdsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    ads->UseProvider("house");
    house = dynamic_cast<game::HouseAdProvider*>(ads->provider());
    ASSERT_NE(house, nullptr);
    eng::Time::timeScale = 0.f;
  }
  game::HouseAdProvider* house = nullptr;
};

TEST_F(HouseAdsTest, RewardedGrantsOnceWhenWatchedToTheEnd) {
  int grants = 0;
  ads->ShowRewarded([&] { ++grants; }, "_Coins");
  ASSERT_TRUE(house->IsShowing());
  EXPECT_TRUE(house->closeButton()->gameObject().activeInHierarchy()) << "a rewarded advert may be closed at any time";
  RealSeconds(1.f);
  EXPECT_EQ(house->countdownText()->text, "4");
  RealSeconds(3.9f);
  EXPECT_EQ(grants, 0);
  RealSeconds(0.2f);
  EXPECT_EQ(grants, 1);
  EXPECT_TRUE(house->IsShowing()) << "the player closes it";
  EXPECT_TRUE(house->closeButton()->Press());
  EXPECT_FALSE(house->IsShowing());
  Frames(5);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(LastRequest().outcome, AdOutcome::Granted);
}

TEST_F(HouseAdsTest, RewardedClosedEarlyGrantsNothingAndCanBeWatchedAgain) {
  int grants = 0;
  ads->ShowRewarded([&] { ++grants; }, "_Coins");
  RealSeconds(4.f);
  ASSERT_TRUE(house->closeButton()->Press());
  RealSeconds(2.f);
  EXPECT_EQ(grants, 0);
  EXPECT_FALSE(house->IsShowing());
  EXPECT_EQ(LastRequest().outcome, AdOutcome::Closed);

  const std::string first = house->headlineText()->text;
  ads->ShowRewarded([&] { ++grants; }, "_Coins");
  EXPECT_NE(house->headlineText()->text, first) << "the house adverts take turns";
  RealSeconds(5.1f);
  EXPECT_EQ(grants, 1);
}

TEST_F(HouseAdsTest, InterstitialCloseButtonAppearsAfterThreeRealSeconds) {
  ads->interstitialGrace = 0.f;
  eng::Time::timeScale = 1.f;  // none is shown over a paused game
  ads->ShowInterstitial("_Pause");
  ASSERT_TRUE(house->IsShowing());
  EXPECT_FALSE(house->closeButton()->gameObject().activeInHierarchy());
  RealSeconds(2.9f);
  EXPECT_FALSE(house->closeButton()->gameObject().activeInHierarchy());
  RealSeconds(0.2f);
  ASSERT_TRUE(house->closeButton()->gameObject().activeInHierarchy());

  // A rewarded advert asked for over it is refused, not queued.
  int grants = 0;
  ads->ShowRewarded([&] { ++grants; }, "_Coins");
  EXPECT_EQ(LastRequest().outcome, AdOutcome::Busy);
  EXPECT_TRUE(house->closeButton()->Press());
  EXPECT_FALSE(house->IsShowing());
  RealSeconds(6.f);
  EXPECT_EQ(grants, 0);
}

TEST_F(HouseAdsTest, TheBackKeyClosesAnInterstitialOnlyOnceItMayBeClosed) {
  eng::UiSystem ui;
  ui.SetScreenSize({1920, 1080});
  ads->interstitialGrace = 0.f;
  eng::Time::timeScale = 1.f;
  ads->ShowInterstitial("_Pause");
  ASSERT_TRUE(house->IsShowing());
  EXPECT_FALSE(ui.PressBack());
  EXPECT_TRUE(house->IsShowing());
  RealSeconds(3.1f);
  EXPECT_TRUE(ui.PressBack()) << ui.lastFailure();
  EXPECT_FALSE(house->IsShowing());
}

TEST_F(HouseAdsTest, BannerAndNoFillNoticeLetTapsThrough) {
  ads->ShowBanner();
  ASSERT_NE(house->bannerStrip(), nullptr);
  EXPECT_TRUE(house->IsBannerShown());
  ads->noFill = true;
  ads->ShowRewarded([] {}, "_Coins");
  ASSERT_NE(house->notice(), nullptr);
  EXPECT_TRUE(house->notice()->activeSelf());
  for (eng::SceneObject* o : {house->bannerStrip(), house->notice()})
    for (eng::Graphic* g : o->GetComponentsInChildren<eng::Graphic>(true)) EXPECT_FALSE(g->raycastTarget) << g->name();
  RealSeconds(game::HouseAdProvider::kNoticeSeconds + 0.1f);
  EXPECT_FALSE(house->notice()->activeSelf());

  // Switching providers keeps the banner up and leaves no house screens behind.
  ads->UseProvider("test");
  Frames(1);
  EXPECT_TRUE(ads->provider()->IsBannerShown());
  EXPECT_EQ(eng::SceneObject::Find("HouseBanner"), nullptr);
}

}  // namespace
}  // namespace adstest
