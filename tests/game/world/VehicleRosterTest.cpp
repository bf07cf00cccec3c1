// The garage's vehicle roster: the built-in data, bad entries, the shown spec
// values and the driving tuning that upgrades give.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/PersistentStore.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/testscenes/EngineTestDriving.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/GameConstants.h"
#include "game/world/ChosenVehicle.h"
#include "game/world/VehicleRoster.h"

namespace {

using game::VehicleRoster;
using Spec = VehicleRoster::Spec;

// Follows a vehicle from roster text to a car driven on the physics ground. Parse keeps the
// entries that fit, while Load also fills the list up to the minimum count. Purchase counters kept
// in the persistent store are read back per vehicle and scale its base tuning, which the last test
// measures as real speed. The captured log and the store outlive a single test, so SetUp clears
// both first: the tests that count log lines, or expect counters nobody has set to read as zero,
// depend on that.
class VehicleRosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetEcho(false);
    eng::Debug::ClearCaptured();
    eng::PersistentStore::Instance().DeleteAll();
  }
};

// One vehicle entry that fits; tests break one field of it at a time.
std::string Entry(const std::string& vehName, const std::string& extra = "") {
  // The extra text lands after the complete set of fields and must bring its own leading comma. An
  // override therefore repeats a key, as with a second "price", and the tests rely on the later
  // one winning. The brake spec's key is spelled "breaks" in the data.
  return R"({ "vehName": ")" + vehName + R"(", "style": "Sedan", "price": 100, "unlock": false, "VideosToUnlockBus": 2,
    "speed": {"base": 40, "max": 60, "amount": 5}, "handling": {"base": 40, "max": 60, "amount": 5},
    "breaks": {"base": 40, "max": 60, "amount": 5}, "roadGrip": {"base": 40, "max": 60, "amount": 5},
    "durability": 50)" + extra + " }";
}

TEST_F(VehicleRosterTest, TheBuiltInRosterReadsWholeInGarageOrder) {
  const auto vehicles = VehicleRoster::Parse(VehicleRoster::EmbeddedJson());
  // An empty log means that no entry was skipped. The call to front() is evaluated only when the
  // check fails, which is when there is a line to show.
  EXPECT_TRUE(eng::Debug::EngineLines().empty()) << eng::Debug::EngineLines().front();
  ASSERT_GE(vehicles.size(), 6u);
  EXPECT_TRUE(vehicles[0].unlock) << "a new player has a vehicle to play with";
  std::set<std::string> names;
  for (const auto& v : vehicles) {
    // insert reports false in second when the name is already in the set, so a repeated vehName
    // fails here.
    EXPECT_TRUE(names.insert(v.vehName).second) << v.vehName;
    if (!v.unlock) {
      EXPECT_GT(v.price, 0) << v.vehName;
    }
  }
  EXPECT_EQ(VehicleRoster::Count(), static_cast<int>(vehicles.size()));
  EXPECT_EQ(VehicleRoster::At(2).vehName, vehicles[2].vehName);
  // Data overrides land on top of the engine's defaults.
  EXPECT_EQ(vehicles[0].style, game::CarStyle::Hatchback);
  EXPECT_FLOAT_EQ(vehicles[0].tuning.topSpeedKmh, 150.f);
  EXPECT_FLOAT_EQ(vehicles[0].tuning.suspensionStiffness, eng::VehicleTuning{}.suspensionStiffness);
}

TEST_F(VehicleRosterTest, AnEntryThatDoesNotFitIsSkippedWithOneLineEach) {
  // Apart from the first two, each text is a fitting entry with one field overridden, so only that
  // field can cause the skip. Between them they cover an unknown style or tuning key, wrong types,
  // a fractional price, values out of range, a base above its max, a spec without its amount and a
  // colour that is too short.
  const std::string bad[] = {
      "42",
      R"({ "style": "Sedan" })",
      Entry("A", R"(, "style": "Tractor")"),
      Entry("A", R"(, "price": -5)"),
      Entry("A", R"(, "price": 99.5)"),
      Entry("A", R"(, "unlock": "true")"),
      Entry("A", R"(, "VideosToUnlockBus": 0)"),
      Entry("A", R"(, "speed": {"base": 70, "max": 60, "amount": 5})"),
      Entry("A", R"(, "breaks": {"base": 40, "max": 160, "amount": 5})"),
      Entry("A", R"(, "roadGrip": {"base": 40, "max": 60})"),
      Entry("A", R"(, "durability": 101)"),
      Entry("A", R"(, "tuning": {"wings": 2})"),
      Entry("A", R"(, "tuning": {"mass": 0})"),
      Entry("A", R"(, "tuning": {"engineForce": "fast"})"),
      Entry("A", R"(, "paint": [1, 0])"),
  };
  // "First" stands before the bad entries and "Last" after them, so parsing has to carry on past
  // every failure. The second "First" would fit by itself and is dropped for its name alone.
  std::string text = R"({"vehicles": [)" + Entry("First");
  for (const auto& b : bad) text += ", " + b;
  text += ", " + Entry("First") + ", " + Entry("Last", R"(, "tuning": {"mass": 900, "grip": 1.4})") + "]}";

  const auto vehicles = VehicleRoster::Parse(text);
  ASSERT_EQ(vehicles.size(), 2u) << "the repeated vehName is skipped too";
  EXPECT_EQ(vehicles[0].vehName, "First");
  EXPECT_EQ(vehicles[1].vehName, "Last");
  EXPECT_FLOAT_EQ(vehicles[1].tuning.mass, 900.f);
  // The data's "grip" key fills the tuning field frictionSlip.
  EXPECT_FLOAT_EQ(vehicles[1].tuning.frictionSlip, 1.4f);
  // Fifteen bad entries and one repeated name give sixteen lines.
  EXPECT_EQ(eng::Debug::EngineLines().size(), std::size(bad) + 1);
}

TEST_F(VehicleRosterTest, TooFewVehiclesAreToppedUpAndTheRosterIsNeverEmpty) {
  // Three ways to have no vehicles: text that is not JSON, a "vehicles" value that is not a list,
  // and no such key. Parse answers each with an empty list, and Load still has to deliver a full
  // roster whose first vehicle is unlocked.
  for (const char* text : {"not json", R"({"vehicles": {}})", "{}"}) {
    EXPECT_TRUE(VehicleRoster::Parse(text).empty()) << text;
    const auto vehicles = VehicleRoster::Load(text);
    ASSERT_EQ(static_cast<int>(vehicles.size()), VehicleRoster::kMinimumCount) << text;
    EXPECT_TRUE(vehicles[0].unlock);
  }
  // The fillers are numbered from 0 and not by their slot: slot 2 gets BuiltInVehicle0. The data
  // already uses BuiltInVehicle3, a name the fillers must not repeat, as entries with the same
  // name would share it.
  const auto two = VehicleRoster::Load(R"({"vehicles": [)" + Entry("Mine") + ", " + Entry("BuiltInVehicle3") + "]}");
  ASSERT_EQ(static_cast<int>(two.size()), VehicleRoster::kMinimumCount);
  EXPECT_EQ(two[0].vehName, "Mine") << "the data's own vehicles keep their places";
  EXPECT_EQ(two[1].vehName, "BuiltInVehicle3");
  EXPECT_EQ(two[2].vehName, "BuiltInVehicle0");
  EXPECT_EQ(two[3].vehName, "BuiltInVehicle1") << "no store key is used twice";
}

TEST_F(VehicleRosterTest, AnIndexOutsideTheRosterMeansVehicleZero) {
  // Count() is the first index past the end. The check on At compares addresses, so a bad index
  // has to give the very same roster element as index 0 and not an equal copy.
  for (int bad : {-1, VehicleRoster::Count(), 1000}) {
    EXPECT_EQ(VehicleRoster::ValidIndex(bad), 0) << bad;
    EXPECT_EQ(&VehicleRoster::At(bad), &VehicleRoster::At(0)) << bad;
  }
  EXPECT_EQ(VehicleRoster::ValidIndex(3), 3);
}

TEST_F(VehicleRosterTest, ShownValueIsBasePlusAmountPerPurchaseCappedAtTheMaximum) {
  struct Case {
    VehicleRoster::SpecData spec;
    int counter;
    float value, gain;
  };
  // Each row holds base, max and amount, then the counter, the shown value and the gain, which is
  // the share of the way from base to max. Three purchases on {40, 65, 5} show 40 + 3 * 5 = 55 and
  // gain (55 - 40) / (65 - 40) = 0.6. Where base equals max the gain is 0, so that range must
  // never become a divisor.
  const Case cases[] = {
      {{40, 65, 5}, 0, 40, 0.f},    {{40, 65, 5}, 3, 55, 0.6f},  {{40, 65, 5}, 5, 65, 1.f},
      {{80, 95, 5}, 3, 95, 1.f},    {{80, 95, 5}, 5, 95, 1.f},   // at the maximum before the fifth purchase
      {{40, 65, 5}, 9, 65, 1.f},    {{40, 65, 5}, -2, 40, 0.f},  // counters outside 0..5 read as their ends
      {{70, 70, 5}, 4, 70, 0.f},    {{30, 60, 0}, 5, 30, 0.f},   // nothing to gain
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(VehicleRoster::SpecValue(c.spec, c.counter), c.value) << c.spec.base << " " << c.counter;
    EXPECT_FLOAT_EQ(VehicleRoster::Gain(c.spec, c.counter), c.gain) << c.spec.base << " " << c.counter;
  }
}

TEST_F(VehicleRosterTest, StoredCountersAreReadSafely) {
  auto& store = eng::PersistentStore::Instance();
  using H = game::PlayerPrefsHandler;
  store.SetInt(H::Composed(H::SpeedCounter, 12), 9);
  store.SetInt(H::Composed(H::HandlingCounter, 12), -3);
  store.SetString(H::Composed(H::BrakeCounter, 12), "4");
  store.SetInt(H::Composed(H::GripCounter, 12), 2);
  store.SetInt(H::Composed(H::SpeedCounter, 1), 5);  // another vehicle's key is not read
  // In the order speed, handling, brakes, grip: 9 is cut to 5, -3 is raised to 0, the text "4"
  // counts as 0 because it was not stored as an integer, and 2 passes unchanged.
  EXPECT_EQ(VehicleRoster::StoredCounters(12), (VehicleRoster::Counters{5, 0, 0, 2}));
}

TEST_F(VehicleRosterTest, UpgradesScaleTheDrivingTuningWithinTheirBounds) {
  const VehicleRoster::Vehicle& v = VehicleRoster::At(1);
  const eng::VehicleTuning base = v.tuning;
  const eng::VehicleTuning none = VehicleRoster::DrivingTuning(v, {0, 0, 0, 0});
  EXPECT_FLOAT_EQ(none.topSpeedKmh, base.topSpeedKmh);
  EXPECT_FLOAT_EQ(none.brakeForce, base.brakeForce);

  // With every counter full, each number must land exactly on its bound. Speed purchases raise the
  // engine force by the same factor as the top speed, while handling moves three steering values,
  // each with a bound of its own.
  const eng::VehicleTuning full = VehicleRoster::DrivingTuning(v, {5, 5, 5, 5});
  EXPECT_FLOAT_EQ(full.topSpeedKmh, base.topSpeedKmh * VehicleRoster::kTopSpeedBound);
  EXPECT_FLOAT_EQ(full.engineForce, base.engineForce * VehicleRoster::kTopSpeedBound);
  EXPECT_FLOAT_EQ(full.maxSteerAngleDeg, base.maxSteerAngleDeg * VehicleRoster::kSteerBound);
  EXPECT_FLOAT_EQ(full.steerAngleAtSpeedDeg, base.steerAngleAtSpeedDeg * VehicleRoster::kSteerAtSpeedBound);
  EXPECT_FLOAT_EQ(full.steerSpeedDegPerSec, base.steerSpeedDegPerSec * VehicleRoster::kSteerRateBound);
  EXPECT_FLOAT_EQ(full.brakeForce, base.brakeForce * VehicleRoster::kBrakeBound);
  EXPECT_FLOAT_EQ(full.frictionSlip, base.frictionSlip * VehicleRoster::kGripBound);
  EXPECT_FLOAT_EQ(full.mass, base.mass) << "only the four specs' numbers move";

  // Each spec moves its own numbers only, and more purchases never drive worse.
  const eng::VehicleTuning brakes = VehicleRoster::DrivingTuning(v, {0, 0, 2, 0});
  EXPECT_FLOAT_EQ(brakes.topSpeedKmh, base.topSpeedKmh);
  EXPECT_FLOAT_EQ(brakes.frictionSlip, base.frictionSlip);
  float last = 0.f;
  // The comparison is strict, so every purchase up to the last has to raise the top speed; a
  // plateau on the way would fail.
  for (int n = 0; n <= VehicleRoster::kMaxUpgrades; ++n) {
    const float top = VehicleRoster::DrivingTuning(v, {n, 0, 0, 0}).topSpeedKmh;
    EXPECT_GT(top, last) << n;
    last = top;
  }
}

TEST_F(VehicleRosterTest, DrivingTuningForReadsTheStoredCountersOfThatVehicle) {
  eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::Composed(game::PlayerPrefsHandler::SpeedCounter, 2), 5);
  // Vehicle 2 has its five stored purchases, vehicle 1 has none and keeps its base speed, and -4
  // falls back to vehicle 0.
  EXPECT_FLOAT_EQ(VehicleRoster::DrivingTuningFor(2).topSpeedKmh,
                  VehicleRoster::At(2).tuning.topSpeedKmh * VehicleRoster::kTopSpeedBound);
  EXPECT_FLOAT_EQ(VehicleRoster::DrivingTuningFor(1).topSpeedKmh, VehicleRoster::At(1).tuning.topSpeedKmh);
  EXPECT_FLOAT_EQ(VehicleRoster::DrivingTuningFor(-4).topSpeedKmh, VehicleRoster::At(0).tuning.topSpeedKmh);
}

// Vehicle 0 chosen in the garage with `speedUpgrades` bought (in the store),
// placed the way a drive mode places it, on a flat ground, driven flat out
// for `seconds`; its highest speed (km/h).
float TopSpeedDriven(int speedUpgrades, float seconds) {
  eng::Engine::Reset();
  eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
  eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::Composed(game::PlayerPrefsHandler::SpeedCounter, 0),
                                          speedUpgrades);
  // The choice and the stored counter must be in place before the scene loads, because Build is
  // given neither a vehicle nor its upgrades.
  game::GameConstants::selectedVehicle = 0;
  eng::SceneManager::Register("RosterDrive", [](eng::Scene&) {
    // The ground is long and the car starts well off its centre because the run is long too: 25 s
    // at 150 km/h is about 1040 m.
    eng::EngineTestDriving::MakeGround({1200.f, 1200.f});
    game::ChosenVehicle::Build(nullptr, "Car", {0.f, 0.3f, 500.f}, 0.f);
  });
  eng::SceneManager::LoadScene("RosterDrive");
  auto frame = [] {
    eng::Input::BeginFrame();
    eng::Engine::RunFrame(1.f / 60.f);
  };
  // One second without throttle lets the car, placed at a height of 0.3, settle on the ground
  // before its speed is recorded.
  for (int i = 0; i < 60; ++i) frame();
  auto* car = eng::SceneObject::FindObjectOfType<eng::CarController>();
  // -1 stands for a missing car. It can't pass for a measured speed, since the caller requires
  // more than 0.
  if (!car) return -1.f;
  car->throttleInput = 1.f;
  float top = 0.f;
  // Time is counted in fixed frames, so 25 s is 1500 steps however fast the machine runs them. The
  // highest speed is kept, not the last one.
  for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
    frame();
    top = std::max(top, car->speed);
  }
  eng::Engine::Reset();
  // Undoes the AddSystem above, so that the next run adds physics afresh and later tests don't
  // step it.
  eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
  return top;
}

TEST_F(VehicleRosterTest, AFullySpeedUpgradedCarIsClearlyFasterOnTheRoad) {
  const float plain = TopSpeedDriven(0, 25.f);
  const float upgraded = TopSpeedDriven(5, 25.f);
  ASSERT_GT(plain, 0.f);
  // Vehicle 0 is tuned for 150 km/h, so the plain run may reach 153 at most. The upgraded run is
  // held against the measured plain speed and not against the tuning, so the gain has to show on
  // the road.
  EXPECT_LE(plain, VehicleRoster::At(0).tuning.topSpeedKmh + 3.f);
  EXPECT_GT(upgraded, plain * 1.15f) << plain << " vs " << upgraded;
}

}  // namespace
