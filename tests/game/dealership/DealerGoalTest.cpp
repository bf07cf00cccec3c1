// The goal line's step from the dealership's state: the road of one sale in
// order, and what wins when several things hold at once.
#include <gtest/gtest.h>

#include "game/dealership/DealerGoal.h"

namespace {

using game::DealerGoal;
using T = DealerGoal::Target;

TEST(DealerGoal, FollowsTheRoadOfOneSale) {
  struct Case {
    DealerGoal::State state;
    const char* text;
    T target;
  };
  const Case cases[] = {
      {{}, "Find a car for sale by the road", T::Seller},
      {{.driving = true, .carInHand = true}, "Drive it to your lot", T::Lot},
      {{.carInHand = true}, "List it on the office computer", T::Computer},
      {{.carInHand = true, .listed = true}, "Listed: a buyer is on the way", T::None},
      {{.carInHand = true, .listed = true, .buyerHere = true}, "A buyer is coming: talk to them", T::Buyer},
      // Driving outranks a listing: the car has to reach the lot first.
      {{.driving = true, .carInHand = true, .listed = true, .buyerHere = true}, "Drive it to your lot", T::Lot},
      {{.onStuntCourse = true, .driving = true}, "Drive the course to the finish", T::Finish},
  };
  for (const Case& c : cases) {
    const DealerGoal g = DealerGoal::For(c.state);
    EXPECT_EQ(g.text, c.text);
    EXPECT_EQ(g.target, c.target) << c.text;
  }
}

TEST(DealerGoal, AnswersEachStepOnce) {
  using S = DealerGoal::State;
  const S walking{}, driving{.driving = true, .carInHand = true}, onLot{.carInHand = true};
  const S listed{.carInHand = true, .listed = true}, buyer{.carInHand = true, .listed = true, .buyerHere = true};
  EXPECT_EQ(DealerGoal::Answer(driving, onLot, 0), "Delivered: the car is on your lot");
  EXPECT_EQ(DealerGoal::Answer(onLot, listed, 0), "Listed: a buyer is on the way");
  EXPECT_EQ(DealerGoal::Answer(listed, buyer, 0), "A buyer is here: talk to them");
  EXPECT_EQ(DealerGoal::Answer(buyer, S{.sold = 1}, 2850), "Sold: +2850");
  // Nothing changed, or a stunt run ended: no toast.
  EXPECT_EQ(DealerGoal::Answer(listed, listed, 0), "");
  EXPECT_EQ(DealerGoal::Answer(S{.onStuntCourse = true, .driving = true, .carInHand = true}, onLot, 0), "");
  EXPECT_EQ(DealerGoal::Answer(walking, walking, 100), "");
}

}  // namespace
