// The garage's rules that the data cannot show in a scenario: prices and
// spec names, a purchase on a value already at its maximum, and the loading
// bar's one interstitial.
#include <gtest/gtest.h>

#include "../menu/MenuTestSupport.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/garage/Garage.h"
#include "game/garage/UpgradeSystem.h"

namespace {

using game::Garage;
using game::UpgradeSystem;
using Spec = game::VehicleRoster::Spec;
using H = game::PlayerPrefsHandler;

class GarageTest : public menutest::MenuTest {
 protected:
  Garage& Open() {
    Load("Garage");
    EXPECT_TRUE(Garage::Instance);
    return *Garage::Instance;
  }
};

TEST(UpgradeRules, PricesAndSpecNames) {
  const int prices[] = {100, 200, 300, 400, 500, 600};
  // The price is 100 times one more than the counter, so counter 0 costs 100 and counter 5 costs
  // 600. Counters outside 0 to 5 take the nearest end: 9 prices as 5, and -2 as 0.
  for (int n = 0; n <= 5; ++n) EXPECT_EQ(UpgradeSystem::Price(n), prices[n]) << n;
  EXPECT_EQ(UpgradeSystem::Price(9), 600) << "a bad counter prices as the fifth";
  EXPECT_EQ(UpgradeSystem::Price(-2), 100);

  struct Case {
    const char* name;
    std::optional<Spec> spec;
  };
  // Letter case is ignored, but the rest must match exactly: "Breaks" is the accepted spelling,
  // "grip" does not stand for "roadGrip", and a trailing space is not trimmed.
  const Case cases[] = {{"speed", Spec::Speed},  {"Speed", Spec::Speed},       {"HANDLING", Spec::Handling},
                        {"Breaks", Spec::Breaks}, {"roadGrip", Spec::RoadGrip}, {"brakes", std::nullopt},
                        {"grip", std::nullopt},   {"", std::nullopt},           {"speed ", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(UpgradeSystem::SpecNamed(c.name), c.spec) << '"' << c.name << '"';
}

TEST_F(GarageTest, AValueAlreadyAtItsMaximumIsChargedAndCountedButNotRaised) {
  Garage& g = Open();
  const int cash = Store().GetInt(H::money);
  // The purchase below starts from counter 0 and costs 100, so with less cash it could not show
  // the charge.
  ASSERT_GE(cash, 100);
  // A table in which vehicle 0's speed starts at its maximum.
  UpgradeSystem table = UpgradeSystem::FromRoster(game::VehicleRoster::All());
  game::VehicleUpgradeData& record = table._UpgradeData[0];
  // With the base at the maximum and all four counters at zero, the speed is already full before
  // anything is bought.
  record.bases[static_cast<int>(Spec::Speed)] = record.SpeedMax;
  record.SetCounters({0, 0, 0, 0});
  g.upgradeSystem = &table;
  ASSERT_FLOAT_EQ(record.speed, record.SpeedMax);

  g.UpgradeSpec("speed");
  EXPECT_EQ(Store().GetInt(H::money), cash - 100);
  EXPECT_EQ(Store().GetInt(H::Composed(H::SpeedCounter, 0)), 1);
  EXPECT_FLOAT_EQ(record.speed, record.SpeedMax);
  EXPECT_EQ(g.speedUpgradeText->text, "1 / 5");
  // The table is a local of this test, so the garage must let go of it before it is destroyed.
  g.upgradeSystem = nullptr;
}

TEST_F(GarageTest, TheLoadingBarAsksForOneInterstitialAndLoadsJustBeforeTheSecondEnds) {
  game::GameConstants::SelectedMode = menutest::kElsewhere;
  Garage& g = Open();
  ASSERT_TRUE(g.CanPlay());
  g.OnVehicleSelect();
  g.OnVehicleSelect();  // a second press starts no second load
  // At sixty frames a second, 14 frames are 0.23 s, 58 are 0.97 s and 62 are 1.03 s, which
  // brackets both the request and the load.
  Frames(14);
  EXPECT_EQ(RequestsFor(Garage::kLoadingPlacement), 0) << "not before a quarter of a second";
  Frames(44);
  EXPECT_TRUE(Garage::Instance) << "still loading at 0.97 s";
  Frames(4);
  EXPECT_FALSE(Garage::Instance) << "loaded once the bar passed 0.99";
  EXPECT_EQ(RequestsFor(Garage::kLoadingPlacement), 1);
  EXPECT_TRUE(game::GameConstants::GameStartFromHome);
}

}  // namespace
