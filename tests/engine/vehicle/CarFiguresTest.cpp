// How the default car drives, as numbers a player feels: the figures are
// printed with the results (RecordProperty) so a tuning change shows its cost.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <glm/gtc/constants.hpp>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

// Gives each test a flat car to drive, measure and report on. The bounds are wide, so tuning may
// shift a figure somewhat before a test fails.
class CarFigures : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    car = FlatCar("CarFiguresFlat");
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->hasVehicle());
  }
  void TearDown() override {
    // Clears keys a test leaves down, such as the S of the braking test, so that they do not reach
    // the next test.
    Input::Reset();
    VehicleTest::TearDown();
  }
  void Report(const char* name, float value) {
    RecordProperty(name, std::to_string(value));
    std::printf("  %-28s %8.2f\n", name, value);
  }
  glm::vec3 At() const { return car->transform().position(); }
  // Gets up to `kmh` on full throttle.
  void ReachKmh(float kmh) {
    // Full throttle stays on after the speed is reached, so the caller has to let go of it.
    car->throttleInput = 1.f;
    ASSERT_GT(TimeUntil([&] { return car->speed >= kmh; }, 20.f), 0.f);
  }
  float Heading() const {
    const glm::vec3 f = car->transform().forward();
    // 0 when facing -Z and growing to the left: facing -X gives atan2(1, 0), or 90 degrees. The
    // result jumps between pi and -pi when facing +Z, so callers have to unwrap differences.
    return std::atan2(-f.x, -f.z);
  }

  CarController* car = nullptr;
};

TEST_F(CarFigures, AcceleratesBrakesAndCoastsToAStop) {
  car->throttleInput = 1.f;
  const float toHundred = TimeUntil([&] { return car->speed >= 100.f; }, 15.f);
  Report("0-100 km/h (s)", toHundred);
  EXPECT_GE(toHundred, 6.f);
  EXPECT_LE(toHundred, 9.f);

  glm::vec3 from = At();
  car->throttleInput = 0.f;
  car->brakeInput = 1.f;
  ASSERT_GT(TimeUntil([&] { return car->speed < 0.5f; }, 10.f), 0.f);
  const float stop = glm::length(At() - from);
  Report("100-0 km/h (m)", stop);
  EXPECT_LT(stop, 45.f);
  EXPECT_GT(stop, 20.f);

  car->brakeInput = 0.f;
  ReachKmh(50.f);
  car->throttleInput = 0.f;
  from = At();
  const float coastTime = TimeUntil([&] { return car->speed < 1.f; }, 20.f);
  const float coast = glm::length(At() - from);
  Report("coast 50-0 km/h (m)", coast);
  Report("coast 50-0 km/h (s)", coastTime);
  ASSERT_GT(coastTime, 0.f) << "off throttle the car comes to rest";
  EXPECT_LT(coast, 60.f);
  EXPECT_GT(coast, 20.f) << "coasting is gentler than braking";
}

TEST_F(CarFigures, TurnsTightlyAtWalkingPace) {
  car->throttleInput = 0.25f;
  car->steerInput = 1.f;
  Seconds(3.f);
  // Half a circle from here on: the widest gap across it is the circle's diameter.
  const glm::vec3 a = At();
  float widest = 0.f, turned = 0.f, last = Heading();
  // 1.9 pi is 342 degrees, nearly a full circle. The car passes the far side at about 180 degrees,
  // and widest keeps the largest gap seen, which is the diameter.
  while (turned < glm::pi<float>() * 1.9f) {
    Frames(1);
    float h = Heading(), d = h - last;
    if (d > glm::pi<float>()) d -= glm::two_pi<float>();
    // Undoes the jump at pi: from 3.1 to -3.1 the raw difference is -6.2, and adding 2 pi gives
    // the true step of 0.08.
    if (d < -glm::pi<float>()) d += glm::two_pi<float>();
    turned += std::fabs(d);
    last = h;
    widest = std::max(widest, glm::length(glm::vec2(At().x - a.x, At().z - a.z)));
    // Ends the loop for a car that hardly turns, which could otherwise keep it running without
    // end.
    ASSERT_LT(Time::time, 120.f);
  }
  Report("turning circle (m)", widest);
  Report("turning at (km/h)", car->speed);
  EXPECT_LT(widest, 12.f);
  EXPECT_GT(widest, 6.f);
}

TEST_F(CarFigures, BrakeStopsFirstThenBacksUpSlowly) {
  ReachKmh(30.f);
  car->throttleInput = 0.f;
  Input::SetKey(KeyCode::S, true);
  ASSERT_GT(TimeUntil([&] { return car->speed < 0.5f; }, 5.f), 0.f);
  // The key is still held for these six frames, which fall in the pause before reverse.
  Frames(6);
  EXPECT_GE(car->ForwardSpeedKmh(), -0.5f) << "the car rests a moment before the brake turns into reverse";
  const glm::vec3 stopped = At();
  Seconds(1.f);
  const float oneSecond = glm::length(At() - stopped);
  Report("reverse after 1 s held (m)", oneSecond);
  EXPECT_LT(oneSecond, 2.f);
  Seconds(5.f);
  Report("reverse top speed (km/h)", car->speed);
  EXPECT_EQ(car->direction, -1);
  EXPECT_GT(car->speed, 8.f);
  EXPECT_LT(car->speed, 16.f);
}

TEST_F(CarFigures, HandbrakeSlidesTheTailWithoutSpinningRound) {
  ReachKmh(60.f);
  const float before = Heading();
  car->throttleInput = 0.f;
  car->steerInput = 1.f;
  car->handbrakeInput = true;
  float most = 0.f;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    float d = std::fabs(Heading() - before);
    // Takes the short way round: headings of 3 and -3 differ by 6 in raw terms but by 0.28 on the
    // circle.
    if (d > glm::pi<float>()) d = glm::two_pi<float>() - d;
    // Keeps the largest swing and not the last one, as the tail may come back.
    most = std::max(most, d);
  }
  Report("handbrake turn in 1.5 s (deg)", glm::degrees(most));
  EXPECT_GT(glm::degrees(most), 30.f) << "the handbrake swings the tail";
  EXPECT_LT(glm::degrees(most), 140.f) << "a press never spins it about";
  EXPECT_GT(car->transform().up().y, 0.9f);
}

}  // namespace
}  // namespace eng
