/*
 * Drives a car on flat ground through engine frames and checks its motion, keys, sound, steering,
 * cloning and tuning. The fixture builds the car and remembers where it stands; a test then sets
 * inputs on the controller or keys in Input, lets time pass and reads the result. Forward is -Z,
 * right is +X and speeds are in km/h. The speed field stays positive in reverse, so checks on the
 * way of travel use ForwardSpeedKmh or direction. The bus test builds its own scene, because it
 * needs an extra wheel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/TuningData.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

class CarTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    car = FlatCar();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->hasVehicle());
    start = car->transform().position();
  }
  glm::vec3 Moved() const { return car->transform().position() - start; }

  CarController* car = nullptr;
  glm::vec3 start{0.f};
};

TEST_F(CarTest, SettlesOnItsWheelsWithTheModelsWheelsAsMounts) {
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_NEAR(car->transform().position().y, 0.f, 0.06f) << "a model standing on its origin rests there";
  EXPECT_GT(car->transform().up().y, 0.999f);
  // The wheel objects are posed from the simulated wheels: on the road, where the model had them.
  SceneObject* fl = car->wheels.at(0).get();
  ASSERT_NE(fl, nullptr);
  EXPECT_EQ(fl->name(), "WheelFL");
  // Read in the car's space, so the check holds wherever the car stands: left is -X and front is
  // -Z.
  const glm::vec3 local = car->transform().InverseTransformPoint(fl->transform().position());
  EXPECT_NEAR(local.x, -0.8f, 0.02f);
  EXPECT_NEAR(local.y, 0.33f, 0.05f);
  EXPECT_NEAR(local.z, -1.32f, 0.02f);
}

TEST_F(CarTest, SedanDoesNoughtToHundredAndBrakesToAStop) {
  car->throttleInput = 1.f;
  const float t = TimeUntil([&] { return car->speed >= 100.f; }, 15.f);
  EXPECT_GE(t, 6.f);
  EXPECT_LE(t, 8.5f);
  EXPECT_EQ(car->direction, 1);
  // An even pull up to 100 km/h in 6 s averages 50 km/h, about 13.9 m/s, and covers 83 m, so 80 m
  // fits even the quickest run allowed above.
  EXPECT_LT(Moved().z, -80.f) << "forward is -Z";
  EXPECT_NEAR(Moved().x, 0.f, 1.f);
  EXPECT_GT(car->revs(), 0.4f);

  const glm::vec3 braking = car->transform().position();
  car->throttleInput = 0.f;
  car->brakeInput = 1.f;
  ASSERT_GT(TimeUntil([&] { return car->speed < 0.5f; }, 10.f), 0.f);
  const float distance = glm::length(car->transform().position() - braking);
  // From 100 km/h, or 27.8 m/s, a 45 m stop takes a mean deceleration of about 8.6 m/s²; a 20 m
  // stop would take about 19.3.
  EXPECT_LT(distance, 45.f);
  EXPECT_GT(distance, 20.f);
}

// Player keys reach the car only while it can be controlled.
struct KeyCase {
  const char* name;
  KeyCode key;
  bool canControl;
  float minKmh, maxKmh;  // signed speed after two seconds
};

class PlayerKeys : public CarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlayerKeys, DriveOnlyWhileTheCarCanBeControlled) {
  const KeyCase& c = GetParam();
  car->canControl = c.canControl;
  Input::SetKey(c.key, true);
  Seconds(2.f);
  const float kmh = car->ForwardSpeedKmh();
  EXPECT_GE(kmh, c.minKmh);
  EXPECT_LE(kmh, c.maxKmh);
  // Standing still is not enough for a locked car: the key must leave no trace on the pedals
  // either.
  if (!c.canControl) {
    EXPECT_EQ(car->throttleInput, 0.f);
    EXPECT_EQ(car->brakeInput, 0.f);
  }
  // Letting go releases the pedal once.
  Input::SetKey(c.key, false);
  Frames(2);
  EXPECT_EQ(car->throttleInput, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayerKeys,
                         ::testing::Values(KeyCase{"W", KeyCode::W, true, 20.f, 80.f},
                                           KeyCase{"Up", KeyCode::UpArrow, true, 20.f, 80.f},
                                           KeyCase{"WLocked", KeyCode::W, false, -0.5f, 0.5f},
                                           KeyCase{"SReverses", KeyCode::S, true, -30.f, -5.f},
                                           KeyCase{"DownLocked", KeyCode::DownArrow, false, -0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarTest, BrakeKeyBrakesWhileMovingAndUntouchedKeysLeaveOtherDriversAlone) {
  // A computer driver (or the scenario runner) sets the inputs; the idle keyboard does not undo them.
  car->throttleInput = 1.f;
  Seconds(3.f);
  EXPECT_GT(car->speed, 30.f);
  EXPECT_EQ(car->throttleInput, 1.f);
  // The player's brake key, while rolling forward, brakes rather than reverses.
  Input::SetKey(KeyCode::S, true);
  Frames(3);
  EXPECT_EQ(car->throttleInput, 0.f);
  EXPECT_EQ(car->brakeInput, 1.f);
  // The key stays down throughout: the same press brakes to a stop and then, held 1.5 s longer,
  // turns into reverse.
  ASSERT_GT(TimeUntil([&] { return car->speed < 1.f; }, 6.f), 0.f);
  Seconds(1.5f);
  EXPECT_LT(car->ForwardSpeedKmh(), -2.f) << "held on at a standstill, it reverses";
  EXPECT_EQ(car->direction, -1);
}

TEST_F(CarTest, LosingControlWhileAKeyIsHeldLetsGoOfThePedals) {
  Input::SetKey(KeyCode::W, true);
  Input::SetKey(KeyCode::D, true);
  Seconds(1.f);
  ASSERT_EQ(car->throttleInput, 1.f);
  ASSERT_EQ(car->steerInput, 1.f);
  car->canControl = false;  // a cut scene takes over, the player's thumb still down
  // The keys are still down, so the zeros below come from losing control and not from a release.
  Frames(2);
  EXPECT_EQ(car->throttleInput, 0.f);
  EXPECT_EQ(car->steerInput, 0.f);
  const float before = glm::length(car->body()->velocity());
  Seconds(1.f);
  EXPECT_LT(glm::length(car->body()->velocity()), before) << "coasts, no throttle stuck on";
}

TEST_F(CarTest, KilledEngineIsSilentAndGivesNoDrive) {
  auto* recorder = AudioSystem::Recorder();
  ASSERT_NE(recorder, nullptr);
  AudioSource* sound = car->engineSound().source();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->clip, nullptr);
  EXPECT_EQ(sound->clip->Name(), "EngineLoop");
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_NEAR(sound->volume, car->idleEngineSoundVolume, 1e-4f) << "standing, no throttle: idle";

  car->KillEngine();
  // Checked without a frame in between, so KillEngine has to stop the sound itself.
  EXPECT_FALSE(sound->isPlaying());
  car->throttleInput = 1.f;
  Seconds(2.f);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_LT(glm::length(Moved()), 0.1f);
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_FALSE(car->engineRunning);

  car->StartEngine();
  // The throttle is still at 1 from the dead-engine check, so starting the engine is enough to
  // drive off.
  Seconds(2.f);
  EXPECT_GT(car->speed, 15.f);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_GT(sound->volume, car->minEngineSoundVolume);
  EXPECT_LT(sound->volume, car->maxEngineSoundVolume);
  EXPECT_GT(sound->pitch, car->minEnginePitch) << "pitch follows the revs";
}

// Steering right (+1) turns right (+X when facing -Z), left turns left; the
// front wheel objects steer the same way and the wheels roll.
class Steering : public CarTest, public ::testing::WithParamInterface<float> {};

TEST_P(Steering, TurnsTheWayItIsSteered) {
  const float steer = GetParam();
  SceneObject* rearLeft = car->wheels.at(2).get();
  ASSERT_NE(rearLeft, nullptr);
  const glm::quat rearBefore = rearLeft->transform().rotation();
  car->throttleInput = 0.4f;
  car->steerInput = steer;
  Seconds(2.f);
  // Multiplying by the steer sign lets one bound serve both ways: steering left gives a negative x
  // times -1, which must again be above 2.
  EXPECT_GT(Moved().x * steer, 2.f);
  const Transform& fl = car->wheels.at(0)->transform();
  // The axle (the wheel's right; rolling turns about it) swings back on the inside of the turn.
  const glm::vec3 axle = car->transform().InverseTransformDirection(fl.right());
  // Straight ahead the axle is (1, 0, 0). Turning right swings it toward +Z, and z above 0.1 means
  // more than about 5.7 degrees of steer. Rolling does not disturb this, as it turns the wheel
  // about this very axle.
  EXPECT_GT(axle.z * steer, 0.1f) << "the front wheel points into the turn";
  // q and -q are the same rotation, hence the absolute value; below 0.999 means a turn of more
  // than about 5 degrees.
  EXPECT_LT(glm::abs(glm::dot(rearLeft->transform().rotation(), rearBefore)), 0.999f) << "the wheels roll";
}

INSTANTIATE_TEST_SUITE_P(Ways, Steering, ::testing::Values(1.f, -1.f),
                         [](const auto& info) { return std::string(info.param > 0.f ? "Right" : "Left"); });

TEST_F(CarTest, ACloneDrivesOnItsOwnBodyWithItsOwnWheels) {
  SceneObject* copy = SceneObject::Instantiate(car->gameObject());
  // Moved 10 to the side, or the two cars would overlap.
  copy->transform().SetPosition(start + glm::vec3(10.f, 0.f, 0.f));
  auto* other = copy->GetComponent<CarController>();
  ASSERT_NE(other, nullptr);
  Frames(30);
  ASSERT_TRUE(other->hasVehicle());
  EXPECT_FALSE(other->vehicle() == car->vehicle());
  ASSERT_EQ(other->wheels.size(), 4u);
  // A copied reference could still point at the original's wheel; it has to be one under the
  // clone.
  EXPECT_TRUE(other->wheels[0]->transform().IsChildOf(&copy->transform()));
  other->throttleInput = 1.f;
  Seconds(2.f);
  EXPECT_GT(other->speed, 15.f);
  EXPECT_LT(car->speed, 0.5f);
  EXPECT_LT(glm::length(Moved()), 0.05f);
  const glm::vec3 wheel = copy->transform().InverseTransformPoint(other->wheels[0]->transform().position());
  EXPECT_NEAR(wheel.z, -1.32f, 0.05f) << "the clone's wheels follow the clone";
}

// A bus: a second rear axle found by name rolls and rides with the first.
TEST_F(VehicleTest, SecondRearAxleRollsWithTheFirst) {
  // The extra wheel is a child of the bus, at z 2.3, behind the first rear wheel at 1.28.
  Load("VehicleTestBus", [](Scene&) {
    EngineTestDriving::MakeGround({300.f, 300.f});
    SceneObject* bus = EngineTestDriving::MakeCar("Bus", {0.f, 0.f, 100.f}, 0.f, glm::vec4(1.f));
    SceneObject::Create("WheelRL2", bus)->transform().SetLocalPosition({-0.8f, 0.33f, 2.3f});
  });
  Frames(30);
  auto* bus = SceneObject::FindObjectOfType<CarController>();
  Transform& second = SceneObject::Find("WheelRL2")->transform();
  Transform& first = bus->wheels.at(2)->transform();
  bus->throttleInput = 0.5f;
  Seconds(2.f);
  ASSERT_GT(bus->speed, 10.f);
  EXPECT_GT(std::fabs(glm::dot(second.rotation(), first.rotation())), 0.9999f) << "rolls as the first rear wheel";
  // Measured in the bus's space, so the gap stays the difference of the mount places, 2.3 - 1.28 =
  // 1.02, whichever way the bus faces.
  const glm::vec3 gap = bus->transform().InverseTransformDirection(second.position() - first.position());
  EXPECT_NEAR(gap.z, 2.3f - 1.28f, 1e-3f);
  EXPECT_NEAR(gap.y, 0.f, 1e-3f);
}

TEST_F(CarTest, MaxspeedSetByNameCapsTheTopSpeed) {
  // Sets the field through reflection, by its name as text. The last check shows that the cap also
  // reaches the tuning, so the two do not drift apart.
  const FieldInfo* f = TypeRegistry::Of<CarController>()->FindField("maxspeed");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->set(car, Value(40.f)));
  car->throttleInput = 1.f;
  Seconds(15.f);
  EXPECT_LT(car->speed, 40.f);
  EXPECT_GT(car->speed, 30.f);
  EXPECT_FLOAT_EQ(car->tuning.topSpeedKmh, 40.f);
}

TEST_F(CarTest, TuningByNameAndFromData) {
  EXPECT_TRUE(car->SetTuningValue("engineForce", 2800.f));
  EXPECT_FLOAT_EQ(car->tuning.engineForce, 2800.f);
  EXPECT_FALSE(car->SetTuningValue("horsepower", 300.f));
  EXPECT_TRUE(Debug::EngineLogContains("horsepower"));

  VehicleTuning t;
  std::vector<std::string> unknown;
  // grip lands in frictionSlip and maxspeed in topSpeedKmh. colour and airDrag, both given as
  // text, are reported in unknown and do not stop the rest from applying.
  TuningData::Apply(nlohmann::json::parse(R"({"mass": 900, "grip": 1.5, "maxspeed": 150, "colour": "red", "airDrag": "x"})"),
                    t, &unknown);
  EXPECT_FLOAT_EQ(t.mass, 900.f);
  EXPECT_FLOAT_EQ(t.frictionSlip, 1.5f);
  EXPECT_FLOAT_EQ(t.topSpeedKmh, 150.f);
  // Alphabetical though colour comes first in the text, since nlohmann::json keeps object keys
  // sorted by default.
  EXPECT_EQ(unknown, (std::vector<std::string>{"airDrag", "colour"}));
  car->SetTuning(t);
  // SetTuning must bring the separate maxspeed field into line with the tuning.
  EXPECT_FLOAT_EQ(car->maxspeed, 150.f);
  // A lighter car with a weaker engine still drives after the change.
  car->throttleInput = 1.f;
  Seconds(2.f);
  EXPECT_GT(car->speed, 10.f);
}

}  // namespace
}  // namespace eng
