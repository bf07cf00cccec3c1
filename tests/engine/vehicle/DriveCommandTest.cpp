/*
 * Builds a short scenario script around each table row, runs it through ScenarioRunner and
 * compares the outcome with what the row expects. Every script starts with the same two lines,
 * which name the driving scene and ask for 30 frames, and the row's own lines follow. The rows
 * cover forward, steered and reverse driving, plus two targets that must be refused. The scene is
 * registered before the run because the script refers to it by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scenario/ScenarioRunner.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

// `drive` through the scenario runner, on the vehicle test scene.
struct DriveCase {
  const char* name;
  const char* script;
  const char* failure;  // "" = passes, else a fragment of the failure
};

class DriveCommand : public VehicleTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveCommand, Runs) {
  const DriveCase& c = GetParam();
  EngineTestDriving::Register();
  ScenarioRunner runner;
  const std::string script = std::string("scene EngineTestDriving\nframes 30\n") + c.script;
  const bool passed = runner.RunText(script, "drive.scn");
  if (std::string(c.failure).empty()) {
    EXPECT_TRUE(passed) << runner.failure();
  } else {
    // Non-fatal, so the message check below still runs and prints the runner's text if the script
    // passed by mistake.
    EXPECT_FALSE(passed);
    EXPECT_NE(runner.failure().find(c.failure), std::string::npos) << runner.failure();
  }
}

// GoogleTest appends the lambda's result to the test name, giving Lines/DriveCommand.Runs/NotACar,
// so each name must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriveCommand,
    ::testing::Values(
        DriveCase{"ThrottleForGameTimeThenLetsGo",
                  "drive CarController#PlayerCar throttle 1 steer 0 for 3\n"
                  "expect CarController#PlayerCar.speed > 35\n"
                  "expect CarController#PlayerCar.speed < 60\n"
                  "expect CarController#PlayerCar.throttleInput == 0\n"
                  "expect CarController#PlayerCar.direction == 1\n",
                  ""},
        DriveCase{"ObjectWithACarAndSteering",
                  "let x = /PlayerCar.position\n"
                  "drive /PlayerCar throttle 0.5 steer 1 for 2\n"
                  "expect CarController#PlayerCar.steerInput == 0\n"
                  "expect CarController#PlayerCar.speed > 5\n",
                  ""},
        DriveCase{"ReverseWithNegativeThrottle",
                  "drive CarController#PlayerCar throttle -1 steer 0 for 2\n"
                  "expect CarController#PlayerCar.direction == -1\n",
                  ""},
        DriveCase{"NotACar", "drive /Track throttle 1 steer 0 for 1\n", "expected a car"},
        DriveCase{"NoSuchCar", "drive CarController#Nobody throttle 1 steer 0 for 1\n", "Nobody"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
