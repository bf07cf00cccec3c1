// The ride offers board over a small pool of plain cards: fares and their
// shuffles, the reveal, the countdown and its removals, the cancel guards,
// the one-time hint, and the reduced board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefs.h"
#include "game/rides/Manager.h"
#include "game/rides/RideSelectionManager.h"
#include "game/rides/Testing.h"
#include "tests/game/rides/RideFixture.h"

namespace {

using game::RideOffersBoard;
using game::RideSelectionManager;

constexpr int kN = 20;

class OffersBoardTest : public ridetest::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    eng::Random::InitState(11);
  }

  // A board of kN bare cards (a bar, a fare text, accept and cancel), fares 100, 110, ... .
  template <class Board>
  Board* Build(bool hintSeen = true) {
    if (hintSeen) game::PlayerPrefs::SetInt("RideTutorial", 1);
    Board* out = nullptr;
    Load("BoardTest", [&out, this](eng::Scene& s) {
      manager_ = s.CreateObject("Manager")->AddComponent<game::Manager>();
      eng::SceneObject* o = s.CreateObject("Board");
      auto* b = o->AddComponent<Board>();
      eng::SceneObject* panel = s.CreateObject("Panel");
      b->ridesPanel = panel;
      b->parentObject = &s.CreateObject("List", panel)->transform();
      b->blocker = s.CreateObject("Blocker", panel);
      for (int i = 0; i < kN; ++i) {
        eng::SceneObject* card = s.CreateObject("Card" + std::to_string(i), panel);
        b->allRides.emplace_back(card);
        b->ridesTimeBars.emplace_back(s.CreateObject("Bar", card)->AddComponent<eng::Image>());
        b->ridesFareText.emplace_back(s.CreateObject("Fare", card)->AddComponent<eng::Text>());
        b->rideAcceptButtons.emplace_back(s.CreateObject("Accept", card)->AddComponent<eng::Button>());
        b->rideCanelButtons.emplace_back(s.CreateObject("Cancel", card)->AddComponent<eng::Button>());
        b->ridesFare.push_back(100 + 10 * i);
        card->SetActive(false);
      }
      if constexpr (std::is_same_v<Board, RideSelectionManager>) {
        b->tutorialPanel = s.CreateObject("Hint", panel);
        b->tutorialPanel->SetActive(false);
        eng::SceneObject* accept = s.CreateObject("HintAccept", b->tutorialPanel.get());
        b->tutorialAcceptBtn = accept->template AddComponent<eng::Button>();
      }
      out = b;
    });
    return out;
  }
  static std::vector<std::string> Names(const std::vector<eng::SceneObject*>& cards) {
    std::vector<std::string> out;
    for (auto* c : cards) out.push_back(c->name());
    return out;
  }
  static float TopFill(RideOffersBoard& b) { return b.ridesTimeBars[0]->fillAmount; }

  game::Manager* manager_ = nullptr;
};

TEST_F(OffersBoardTest, FaresArePermutedAnewEachShowingAndAnAcceptPaysThePrintedFare) {
  RideSelectionManager* b = Build<RideSelectionManager>();
  std::vector<int> editor = b->ridesFare;
  std::set<std::vector<int>> seen;
  for (int showing = 0; showing < 3; ++showing) {
    b->StartRideBar();
    std::vector<int> sorted = b->ridesFare;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, editor) << "a permutation of the editor's fares";
    seen.insert(b->ridesFare);
    Seconds(1.f);
    for (int i : {0, 7, 13}) {
      b->rideAcceptButtons[static_cast<std::size_t>(i)]->onClick.Invoke();
      EXPECT_EQ(std::to_string(manager_->rideReward), b->ridesFareText[static_cast<std::size_t>(i)]->text);
    }
    b->StopRiderBar();
  }
  EXPECT_EQ(seen.size(), 3u) << "each showing draws its own order";
}

TEST_F(OffersBoardTest, EightCardsJoinHalfASecondApartAndTheTopOneTimesOut) {
  RideSelectionManager* b = Build<RideSelectionManager>();
  b->ridesPanel->SetActive(true);
  b->StartRideBar();
  Frames(29);
  EXPECT_EQ(b->CardsOnBoard().size(), 0u);
  Frames(2);
  EXPECT_EQ(b->CardsOnBoard().size(), 1u);
  Seconds(3.5f);
  EXPECT_EQ(Names(b->CardsOnBoard()),
            (std::vector<std::string>{"Card0", "Card1", "Card2", "Card3", "Card4", "Card5", "Card6", "Card7"}));
  EXPECT_EQ(b->nextNumberToAdd, 8);
  // 0.15 a second: full at about 6.67 s; then the top card leaves and the first hidden one joins.
  Seconds(2.6f);  // 6.6 s
  EXPECT_GT(TopFill(*b), 0.95f);
  EXPECT_TRUE(b->cantCancelRide);
  Seconds(0.2f);
  EXPECT_TRUE(b->skipRide);
  EXPECT_EQ(b->allRides.back()->name(), "Card0");
  Seconds(0.7f);
  EXPECT_EQ(Names(b->CardsOnBoard()),
            (std::vector<std::string>{"Card1", "Card2", "Card3", "Card4", "Card5", "Card6", "Card7", "Card8"}));
  EXPECT_FLOAT_EQ(b->allRides.back()->transform().localScale().x, 1.f) << "parked at full size for its return";
  EXPECT_FALSE(b->skipRide);
  EXPECT_LT(TopFill(*b), 0.1f) << "the new top card's countdown starts from empty";
}

TEST_F(OffersBoardTest, CancelGuardsAndCancellingTheTopIsLikeItsTimeRunningOut) {
  RideSelectionManager* b = Build<RideSelectionManager>();
  b->StartRideBar();
  Seconds(4.5f);
  // A card below the top: it goes, the next hidden card joins; a second cancel inside 0.61 s is refused.
  b->DeleteSpecificRide(3);
  EXPECT_TRUE(b->skipRide);
  EXPECT_TRUE(b->blocker->activeSelf());
  b->DeleteSpecificRide(1);
  Seconds(0.5f);
  b->DeleteSpecificRide(1);
  Seconds(0.2f);
  EXPECT_EQ(Names(b->CardsOnBoard()),
            (std::vector<std::string>{"Card0", "Card1", "Card2", "Card4", "Card5", "Card6", "Card7", "Card8"}));
  EXPECT_FALSE(b->blocker->activeSelf());
  EXPECT_GT(TopFill(*b), 0.7f) << "the top countdown ran on throughout";

  // Past 0.9 of the top bar nothing is cancelled.
  Seconds(6.f - 4.5f - 0.7f + 0.1f);  // 6.1 s: 0.915
  ASSERT_TRUE(b->cantCancelRide);
  b->DeleteSpecificRide(2);
  b->DeleteSpecificRide(0);
  EXPECT_FALSE(b->skipRide);
  Seconds(1.3f);  // the countdown ran out meanwhile
  EXPECT_EQ(Names(b->CardsOnBoard()).front(), "Card1");

  // Cancelling the top card: gone at once, the next one's countdown starts 0.61 s later.
  Seconds(1.f);
  b->DeleteSpecificRide(0);
  EXPECT_TRUE(b->skipRide);
  EXPECT_FLOAT_EQ(TopFill(*b), 0.f);
  Seconds(0.7f);
  EXPECT_EQ(Names(b->CardsOnBoard()).front(), "Card2");
  EXPECT_EQ(b->CardsOnBoard().size(), 8u);
  EXPECT_GT(TopFill(*b), 0.f);
}

TEST_F(OffersBoardTest, TheHintComesOnceAt275SecondsAndHoldsTheCountdown) {
  RideSelectionManager* b = Build<RideSelectionManager>(false);
  b->StartRideBar();
  EXPECT_EQ(game::PlayerPrefs::GetInt("RideTutorial"), 1);
  Seconds(2.7f);
  EXPECT_FALSE(b->tutorialPanel->activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(b->tutorialPanel->activeSelf());
  const float held = TopFill(*b);
  Seconds(10.f);
  EXPECT_FLOAT_EQ(TopFill(*b), held) << "no card leaves by itself under the hint";
  EXPECT_EQ(Names(b->CardsOnBoard()).front(), "Card0");
  b->tutorialAcceptBtn->onClick.Invoke();
  EXPECT_EQ(manager_->rideReward, b->ridesFare[0]);

  b->StopRiderBar();
  b->StartRideBar();  // shown again (any ride scene): no hint
  Seconds(4.f);
  EXPECT_FALSE(b->tutorialPanel->activeSelf());
  EXPECT_EQ(b->tutorialPlayed, 1);
}

TEST_F(OffersBoardTest, TheReducedBoardShowsHalfThePoolAtHalfSpeedAndTakesEveryCancel) {
  game::Testing* b = Build<game::Testing>();
  const std::vector<int> once = b->ridesFare;
  b->StartRideBar();
  EXPECT_EQ(b->ridesFare, once) << "shuffled once, when it started";
  Seconds(0.5f + 9 * 0.25f + 0.1f);
  EXPECT_EQ(b->CardsOnBoard().size(), 10u);
  Seconds(13.3f - 2.85f - 0.2f);
  EXPECT_GT(TopFill(*b), 0.95f);  // half the full board's speed
  Seconds(0.5f);
  // No guards: a second cancel straight after the first is taken too.
  eng::SceneObject* fourth = b->allRides[4].get();
  eng::SceneObject* fifth = b->allRides[5].get();
  b->DeleteSpecificRide(4);
  b->DeleteSpecificRide(4);  // the card that moved up into place 4
  Seconds(0.7f);
  const std::vector<eng::SceneObject*> shown = b->CardsOnBoard();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2], fourth) << "a cancelled card comes back itself, at the end";
  EXPECT_EQ(shown.back(), fifth);
  // Top removals move the next card to join on, never past the pool's end.
  for (int i = 0; i < 15; ++i) {
    b->MoveToNextRideBar();
    Seconds(0.7f);
  }
  EXPECT_LE(b->nextNumberToAdd, kN - 1);
}

// The reduced board takes every cancel, during a removal too: whatever the
// player does, once things settle it shows its ten cards, each at full size,
// in the order of its places, with one countdown running on the top.
TEST_F(OffersBoardTest, TheReducedBoardKeepsItsCountThroughCancelsAndRemovalsInAnyOrder) {
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    eng::Engine::Reset();
    eng::Random::InitState(seed);
    game::Testing* b = Build<game::Testing>();
    b->StartRideBar();
    Seconds(1.f);  // the reveal half done: a cancel may come before the board is full
    std::string moves;
    for (int step = 0; step < 12; ++step) {
      if (eng::Random::Range(0, 4) == 0) {
        b->MoveToNextRideBar();
        moves += "top";
      } else {
        const int place = eng::Random::Range(1, 12);  // places 10 and 11 hold no card of the board
        b->DeleteSpecificRide(place);
        moves += std::to_string(place);
      }
      const float waits[] = {0.05f, 0.3f, 0.8f};
      Seconds(waits[eng::Random::Range(0, 3)]);
      moves += " ";
    }
    Seconds(2.f);
    const std::vector<eng::SceneObject*> shown = b->CardsOnBoard();
    ASSERT_EQ(shown.size(), 10u) << "seed " << seed << ": " << moves;
    for (std::size_t k = 0; k < shown.size(); ++k) {
      EXPECT_EQ(shown[k], b->allRides[k].get()) << "seed " << seed << " place " << k << ": " << moves;
      EXPECT_FLOAT_EQ(shown[k]->transform().localScale().x, 1.f) << "seed " << seed << ": " << moves;
    }
    const float before = TopFill(*b);
    Frames(6);
    EXPECT_NEAR(TopFill(*b) - before, 6.f / 60.f * 0.075f, 1e-4f) << "one countdown, seed " << seed << ": " << moves;
    if (HasFailure()) return;
  }
}

}  // namespace
