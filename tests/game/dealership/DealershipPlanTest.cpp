// The built-in data/dealership.json: every entry lands on a field, and the
// counts it ships with are the ones the scene's tests count against.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/dealership/Cafeteria.h"
#include "game/dealership/DealershipPlan.h"
#include "game/dealership/DealershipScene.h"
#include "game/world/JsonFields.h"

namespace {

TEST(DealershipPlan, TheShippedFileAppliesWholeAndAgreesWithTheScene) {
  eng::Debug::SetEcho(false);
  game::DealershipPlan plan;
  EXPECT_EQ(game::JsonFields::Apply(plan, game::DealershipPlan::Section("plan"), "plan"), 0);
  EXPECT_EQ(plan.townSeed, static_cast<int>(game::DealershipScene::kTownSeed));
  EXPECT_EQ(plan.sellers, game::DealershipScene::kSellers);
  EXPECT_EQ(plan.buyers, game::DealershipScene::kBuyers);
  EXPECT_GE(plan.buyerWaits.size(), static_cast<std::size_t>(plan.buyers));  // a place for every buyer
  EXPECT_EQ(plan.trafficCars, game::DealershipScene::kTrafficCars);
  EXPECT_EQ(plan.pedestrians, game::DealershipScene::kPedestrians);

  game::Cafeteria stand;
  EXPECT_EQ(game::JsonFields::Apply(stand, game::DealershipPlan::Section("foodStand"), "foodStand"), 0);
  EXPECT_EQ(stand.deal1, 50);
  EXPECT_EQ(stand.deal2, 80);
  EXPECT_EQ(stand.deal3, 30);
}

TEST(DealershipPlan, AMissingSectionAppliesNothing) {
  EXPECT_TRUE(game::DealershipPlan::Section("noSuchSection").empty());
}

}  // namespace
