/*
 * Drives a car through PhysicsWorld and compares speed, distance, wheel angles and tilt with
 * tolerant ranges. Each test builds its own Car, whose constructor lays the ground, adds chassis
 * and vehicle and lets them settle, so no state passes between tests. The tests set pedals and
 * steering with Drive and rely on them holding while Run steps the world, then read the result
 * back. Forward is -Z, so right is +X and reversing gives a negative speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

// Step counts below are times in disguise: 50 steps are one second.
constexpr float kDt = 0.02f;

// A sedan on a flat 1 km road, settled on its wheels.
class Car {
 public:
  explicit Car(const VehicleTuning& tuning = VehicleTuning{}) {
    BodyDesc ground;
    ShapeDesc slab;
    slab.halfExtents = {500.f, 1.f, 500.f};
    // Centre at -1 with a half height of 1 puts the road surface at y = 0, which the wheel height
    // check relies on.
    slab.center = {0.f, -1.f, 0.f};
    ground.shapes.push_back(slab);
    world.CreateBody(ground);

    BodyDesc chassis;
    ShapeDesc box;
    box.halfExtents = {0.9f, 0.35f, 2.2f};
    box.center = {0.f, 0.2f, 0.f};
    chassis.shapes.push_back(box);
    chassis.mass = tuning.mass;
    // Starting at z = 400 leaves 900 m of road ahead, as the slab ends at z = -500.
    chassis.position = {0.f, 0.8f, 400.f};
    body = world.CreateBody(chassis);
    vehicle = world.CreateVehicle(body, tuning);
    Run(50);
  }
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kDt);
  }
  void Drive(float throttle, float brake = 0.f, float steer = 0.f) {
    world.SetVehicleInput(vehicle, VehicleInput{throttle, brake, steer, false});
  }
  float Kmh() const { return world.VehicleSpeedKmh(vehicle); }
  float UpY() const { return (world.Rotation(body) * glm::vec3(0, 1, 0)).y; }
  // Seconds of full throttle until `kmh`, or -1.
  float TimeTo(float kmh, float limit = 30.f) {
    // This also clears brake and steering, so a caller that wants either must call Drive again
    // afterwards.
    Drive(1.f);
    for (float t = 0.f; t < limit; t += kDt) {
      world.Step(kDt);
      // The step has already run when the speed is read, so its time is added to t.
      if (Kmh() >= kmh) return t + kDt;
    }
    return -1.f;
  }

  PhysicsWorld world;
  BodyHandle body;
  VehicleHandle vehicle;
};

TEST(Vehicle, SedanReachesHundredInSixToNineSecondsGoingForward) {
  Car car;
  glm::vec3 start = car.world.Position(car.body);
  float t = car.TimeTo(100.f);
  EXPECT_GE(t, 6.f);
  EXPECT_LE(t, 9.f);
  glm::vec3 moved = car.world.Position(car.body) - start;
  EXPECT_LT(moved.z, -80.f) << "forward is -Z";
  EXPECT_NEAR(moved.x, 0.f, 1.f) << "drives straight";
  EXPECT_GT(glm::dot(car.world.VehicleForward(car.vehicle), glm::vec3(0, 0, -1)), 0.999f);
}

TEST(Vehicle, BrakesFromHundredToStopWithinFortyFiveMetres) {
  Car car;
  ASSERT_GT(car.TimeTo(100.f), 0.f);
  glm::vec3 start = car.world.Position(car.body);
  car.Drive(0.f, 1.f);
  float t = 0.f;
  while (car.Kmh() > 0.5f && t < 20.f) car.Run(1), t += kDt;
  float distance = glm::length(car.world.Position(car.body) - start);
  // From 100 km/h (27.8 m/s), stopping in 45 m takes about 8.6 m/s² on average; stopping in 20 m
  // would take about 19.
  EXPECT_LT(distance, 45.f);
  EXPECT_GT(distance, 20.f) << "no better than the tyres allow";
  car.Run(50);
  EXPECT_LT(std::abs(car.Kmh()), 0.5f) << "stays stopped while braking";
}

TEST(Vehicle, TopSpeedCapsTheEngine) {
  VehicleTuning slow;
  slow.topSpeedKmh = 60.f;
  Car car(slow);
  car.Drive(1.f);
  car.Run(1000);
  EXPECT_LT(car.Kmh(), 60.f);
  EXPECT_GT(car.Kmh(), 45.f);
}

TEST(Vehicle, ReverseGoesBackwardsUpToItsTopSpeed) {
  Car car;
  car.Drive(-1.f);
  car.Run(500);
  EXPECT_LT(car.Kmh(), -10.f);
  EXPECT_GT(car.Kmh(), -car.world.GetVehicleTuning(car.vehicle).reverseTopSpeedKmh);
}

TEST(Vehicle, SteeringRightTurnsRightAndOnlyFrontWheelsSteer) {
  Car car;
  glm::vec3 start = car.world.Position(car.body);
  car.Drive(0.4f, 0.f, 1.f);
  car.Run(100);
  EXPECT_GT(car.world.Position(car.body).x - start.x, 2.f);
  WheelState fl = car.world.Wheel(car.vehicle, 0), rl = car.world.Wheel(car.vehicle, 2);
  EXPECT_LT(fl.steerAngle, -0.1f) << "right = negative about Y";
  EXPECT_FLOAT_EQ(rl.steerAngle, 0.f);
  EXPECT_TRUE(fl.grounded && rl.grounded);
  // Wheel centres sit a wheel radius above the road, near the chassis corners.
  EXPECT_NEAR(fl.position.y, car.world.GetVehicleTuning(car.vehicle).wheelRadius, 0.05f);
  // The car has turned by now, so the offset is rotated back into chassis axes, where left and
  // front are both negative.
  glm::vec3 local = glm::inverse(car.world.Rotation(car.body)) * (fl.position - car.world.Position(car.body));
  EXPECT_NEAR(local.x, -0.78f, 0.05f);
  EXPECT_NEAR(local.z, -1.35f, 0.05f);
}

TEST(Vehicle, SteeringLimitFallsWithSpeed) {
  Car car;
  car.Drive(0.f, 0.f, 1.f);
  car.Run(30);
  float standing = std::abs(car.world.Wheel(car.vehicle, 0).steerAngle);
  ASSERT_GT(car.TimeTo(100.f), 0.f);
  car.Drive(0.1f, 0.f, 1.f);
  car.Run(10);
  float fast = std::abs(car.world.Wheel(car.vehicle, 0).steerAngle);
  EXPECT_NEAR(standing, glm::radians(car.world.GetVehicleTuning(car.vehicle).maxSteerAngleDeg), 0.01f);
  EXPECT_LT(fast, standing * 0.6f);
}

TEST(Vehicle, WheelsSpinWithTheRoad) {
  Car car;
  car.Drive(1.f);
  car.Run(100);
  float spin = car.world.Wheel(car.vehicle, 3).spinAngle;
  // Ten radians is over one and a half turns, so the angle has to accumulate and not wrap at each
  // turn.
  EXPECT_LT(spin, -10.f) << "rolling forward (-Z) turns the wheel negatively about +X";
}

// Hold ~50 km/h, then turn hard for five seconds.
struct TurnCase {
  const char* name;
  float steer;
  float centerOfMassY;
  float rollInfluence;
  float antiRoll;
  bool staysUpright;
  float cornerAccel = VehicleTuning{}.cornerAccel;  // 0: full lock at any speed
};

class SteadyTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SteadyTurn, AtFiftyKmh) {
  const TurnCase c = GetParam();
  VehicleTuning t;
  t.centerOfMass.y = c.centerOfMassY;
  t.rollInfluence = c.rollInfluence;
  t.antiRoll = c.antiRoll;
  t.cornerAccel = c.cornerAccel;
  Car car(t);
  auto hold = [&](float steer, int steps, float& minUp) {
    for (int i = 0; i < steps; ++i) {
      // Throttle is full below about 48.7 km/h, 0.6 at 50 and zero from 52; the brake is never
      // used.
      car.Drive(std::clamp((52.f - car.Kmh()) * 0.3f, 0.f, 1.f), 0.f, steer);
      car.Run(1);
      // Keeps the worst tilt over both phases, so a car that rolls and lands upright again still
      // counts as rolled. Starting from 1 also keeps the value within the range of acos.
      minUp = std::min(minUp, car.UpY());
    }
  };
  float minUp = 1.f;
  hold(0.f, 300, minUp);
  ASSERT_GT(car.Kmh(), 45.f);
  hold(c.steer, 250, minUp);
  if (c.staysUpright) {
    // 0.95 allows a lean of about 18 degrees; below 0 in the other branch means past 90.
    EXPECT_GT(minUp, 0.95f) << "rolled by " << glm::degrees(std::acos(minUp)) << " degrees";
    // Staying upright by nearly stopping does not pass.
    EXPECT_GT(car.Kmh(), 25.f);
  } else {
    EXPECT_LT(minUp, 0.f) << "a top-heavy car should tip over here, or this test proves nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Cars, SteadyTurn,
                         ::testing::Values(TurnCase{"SedanHalfLock", 0.5f, -0.25f, 0.1f, 9000.f, true},
                                           TurnCase{"SedanFullLock", 1.f, -0.25f, 0.1f, 9000.f, true},
                                           TurnCase{"SedanFullLockLeft", -1.f, -0.25f, 0.1f, 9000.f, true},
                                           TurnCase{"TopHeavyNoAids", 0.5f, 0.8f, 1.f, 0.f, false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vehicle, DisabledChassisStopsSimulatingAndComesBack) {
  Car car;
  car.Drive(1.f);
  car.Run(50);
  car.world.SetEnabled(car.body, false);
  glm::vec3 frozen = car.world.Position(car.body);
  car.Run(50);
  EXPECT_EQ(car.world.Position(car.body), frozen);
  car.world.SetEnabled(car.body, true);
  // Drive is not called again, so the car must move on with what it kept while disabled.
  car.Run(50);
  EXPECT_LT(car.world.Position(car.body).z, frozen.z - 1.f);
}

TEST(Vehicle, DestroyingTheBodyTakesTheVehicleWithIt) {
  Car car;
  car.world.DestroyBody(car.body);
  EXPECT_FALSE(car.world.IsAlive(car.vehicle));
  // Has no expectation: stepping on after the vehicle is gone must simply not crash.
  car.Run(5);
}

}  // namespace
}  // namespace eng
