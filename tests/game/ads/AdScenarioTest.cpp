/*
 * Runs small scenario scripts against the live ad service and checks both that they pass and how
 * they word a failure. The requests and events recorded by the first script stay in static logs,
 * and the later expectations report them.
 */
#include <string>

#include "engine/scenario/ScenarioRunner.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace adstest {
namespace {

// An empty result means the script passed. The runner is new for each call, so line numbers start
// again at 1.
std::string Play(const std::string& text) {
  eng::ScenarioRunner runner;
  runner.RunText(text, "t.scn");
  return runner.failure();
}

TEST_F(AdsTest, ScenarioLinesSteerAndCheckTheAdService) {
  EXPECT_EQ(Play("call AdsManager.ShowInterstitial \"_Pause\"\n"
                 "expect ad interstitial \"_Pause\"\n"
                 "ads rewarded close\n"
                 "call AnalyticsManager.ReportGameEvent \"FreeMode_Ride_3_Complete\"\n"
                 "expect event \"FreeMode_Ride_3_Complete\"\n"),
            "");
  EXPECT_EQ(game::TestAdProvider::rewardedEnding, game::TestAdProvider::RewardedEnding::Close);

  struct Case {
    const char* script;
    const char* failure;
  };
  // Both scripts fail on purpose; their messages quote what the first script left behind.
  const Case cases[] = {
      {"expect ad rewarded \"_Pause\"",
       "t.scn:1: expect ad rewarded \"_Pause\": expected a rewarded request \"_Pause\", saw only interstitial \"_Pause\" (latest first)"},
      {"expect event \"Racing_Start\"",
       "t.scn:1: expect event \"Racing_Start\": expected an analytics event \"Racing_Start\", saw last \"FreeMode_Ride_3_Complete\" (1 events)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Play(c.script), c.failure);

  game::AdsManager::ClearRequests();
  EXPECT_EQ(Play("expect ad interstitial \"_Menu\""),
            "t.scn:1: expect ad interstitial \"_Menu\": expected an interstitial request \"_Menu\", saw no advert requests");
}

}  // namespace
}  // namespace adstest
