#include <gtest/gtest.h>

#include "game/autoplay/InvariantChecker.h"

using game::InvariantChecker;

namespace {

// Frames of one run: the checker sees them in order, the first as the baseline.
class CheckerTest : public ::testing::Test {
 protected:
  InvariantChecker checker;
  InvariantChecker::Sample frame;

  CheckerTest() {
    frame.scene = "CarSaleGameplay";
    frame.cash = 1000;
    frame.counters = {{"SkillLevel", 2}, {"CompletedRides", 5}};
    EXPECT_FALSE(Next());
  }
  std::optional<InvariantChecker::Violation> Next() {
    ++frame.frame;
    frame.clock += 1.0 / 60.0;
    return checker.Check(frame);
  }
};

TEST_F(CheckerTest, CashMovesOnlyByTheChangesTheCashComponentReported) {
  // A purchase and a sale in one frame, reported in order: fine.
  checker.CashChanged(1000, 400);
  checker.CashChanged(400, 900);
  frame.cash = 900;
  EXPECT_FALSE(Next());

  // A write straight to the store, with nothing reported.
  frame.cash = 5900;
  auto v = Next();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rule, "cash");
  EXPECT_NE(v->detail.find("5900"), std::string::npos) << v->detail;
}

TEST_F(CheckerTest, CashChangedBehindTheComponentsBackIsCaughtEvenWhenTheTotalAddsUp) {
  // The component saw 1200 as its starting balance: something else had added 200 before.
  checker.CashChanged(1200, 1000);
  frame.cash = 1000;
  auto v = Next();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rule, "cash");
}

TEST(InvariantChecker, TheFirstSeedingOfTheBalanceCountsFromNone) {
  InvariantChecker fresh;
  InvariantChecker::Sample s;
  EXPECT_FALSE(fresh.Check(s));  // no balance yet
  fresh.CashChanged(0, 250);
  s.cash = 250;
  ++s.frame;
  EXPECT_FALSE(fresh.Check(s));
}

TEST_F(CheckerTest, ACounterGoingDownOrVanishingIsCaught) {
  // Up, the same, or new: all fine.
  frame.counters = {{"SkillLevel", 3}, {"CompletedRides", 5}, {"CM_Levels", 1}};
  ASSERT_FALSE(Next());
  const std::pair<std::map<std::string, int>, const char*> cases[] = {
      {{{"SkillLevel", 2}, {"CompletedRides", 5}, {"CM_Levels", 1}}, "SkillLevel went down from 3 to 2"},
      {{{"SkillLevel", 3}, {"CompletedRides", 5}}, "CM_Levels vanished (it was 1)"},
  };
  for (const auto& [counters, fragment] : cases) {
    SCOPED_TRACE(fragment);
    InvariantChecker c = checker;
    InvariantChecker::Sample s = frame;
    s.counters = counters;
    ++s.frame;
    auto v = c.Check(s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->rule, "counter");
    EXPECT_NE(v->detail.find(fragment), std::string::npos) << v->detail;
  }
}

TEST_F(CheckerTest, AForgottenCounterStartsAgain) {
  frame.counters["sold this visit"] = 3;
  EXPECT_FALSE(Next());
  checker.Forget("sold this visit");  // the scene was loaded again
  frame.counters["sold this visit"] = 0;
  EXPECT_FALSE(Next());
}

TEST_F(CheckerTest, APressMustChangeWhatAPlayerSeesWithinAFewFrames) {
  frame.signature = 7;
  checker.Pressed("PausePanel/Resume", 7, frame.frame);
  for (int i = 1; i < InvariantChecker::kReactionFrames; ++i) ASSERT_FALSE(Next()) << i;
  auto v = Next();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rule, "reaction");
  EXPECT_NE(v->detail.find("PausePanel/Resume"), std::string::npos);

  // A page that shows a few frames later is a reaction.
  InvariantChecker c;
  InvariantChecker::Sample s;
  s.signature = 7;
  EXPECT_FALSE(c.Check(s));
  c.Pressed("MainPage/UpdatePageBtn", 7, s.frame);
  for (int i = 0; i < 5; ++i, ++s.frame) EXPECT_FALSE(c.Check(s));
  s.signature = 8;
  EXPECT_FALSE(c.Check(s));
  EXPECT_FALSE(c.waitingForReaction());
}

TEST_F(CheckerTest, ASlowFrameFaultsEvenWhenItBuildsAScene) {
  frame.frameMs = 60.0;
  frame.sceneBuilt = true;
  EXPECT_FALSE(Next());
  EXPECT_DOUBLE_EQ(checker.longestLoadFrameMs(), 60.0);
  EXPECT_DOUBLE_EQ(checker.longestFrameMs(), 0.0);
  frame.frameMs = InvariantChecker::kMaxFrameMs + 1.0;
  auto v = Next();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rule, "frame time");
  EXPECT_NE(v->detail.find("built a scene"), std::string::npos) << v->detail;
}

TEST_F(CheckerTest, EngineLogFaultsAndNotes) {
  frame.engineLines = {"no audio device: running silent (Couldn't open audio device)"};
  EXPECT_FALSE(Next());
  frame.engineLines = {"scene: no scene is registered as \"Auction\""};
  auto v = Next();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rule, "engine log");
}

TEST_F(CheckerTest, NoProgressForTooLongIsStuck) {
  checker.Progress(frame.clock);
  frame.clock += InvariantChecker::kStuckSeconds - 1.0;
  EXPECT_FALSE(Next());
  frame.clock += 2.0;
  auto v = Next();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->rule, "stuck");
}

}  // namespace
