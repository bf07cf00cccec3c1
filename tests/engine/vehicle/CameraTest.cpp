/*
 * Runs two cameras through real engine frames and checks where they stand and what they look at.
 * The first half puts a driving camera behind a car on flat ground, works the car's inputs and
 * reads the camera's place back in the car's space, where behind is +Z. The second half turns an
 * orbit camera round a still target by feeding mouse, wheel and touch input between
 * Input::BeginFrame and Engine::RunFrame. Many bounds come from the cameras' own fields and move
 * with them; the limit table holds plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/OrbitCamera.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

class DrivingCameraTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    car = FlatCar();
    ASSERT_NE(car, nullptr);
    SceneObject* o = SceneObject::Create("Cam");
    cam = o->AddComponent<DrivingCamera>();
    cam->target = car;
    Frames(1);
  }
  // Where the camera sits in the car's space.
  glm::vec3 CamInCar() const { return car->transform().InverseTransformPoint(cam->transform().position()); }
  // How squarely the camera looks at the car (1 = dead on).
  float LooksAtCar() const {
    const glm::vec3 to = glm::normalize(car->transform().position() - cam->transform().position());
    return glm::dot(cam->transform().forward(), to);
  }

  CarController* car = nullptr;
  DrivingCamera* cam = nullptr;
};

TEST_F(DrivingCameraTest, ThirdPersonEndsBehindAndAboveTheCarAfterATurnAndAtSpeed) {
  ASSERT_NE(cam->GetComponent<Camera>(), nullptr) << "it moves a Camera on its object";
  // The horizontal share of the boom: a distance of 10 pitched 60 degrees would put the camera 5
  // behind.
  const float behind = cam->distance * std::cos(glm::radians(cam->pitch));
  EXPECT_NEAR(CamInCar().z, behind, 0.05f) << "starts right behind (+Z of the car)";
  car->throttleInput = 0.6f;
  car->steerInput = 0.5f;
  Seconds(3.f);
  car->steerInput = 0.f;
  car->throttleInput = 1.f;
  Seconds(6.f);
  ASSERT_GT(car->speed, 80.f);
  const glm::vec3 p = CamInCar();
  // There is no upper bound here, so the camera may trail further back at speed, but it may not
  // close in by more than a fifth.
  EXPECT_GT(p.z, behind * 0.8f) << "behind the car once it drives straight, however fast";
  EXPECT_NEAR(p.x, 0.f, 0.5f);
  EXPECT_GT(p.y, cam->height);
  EXPECT_GT(LooksAtCar(), 0.9f);
  // The view leads the car: it looks at a point ahead of it.
  const glm::vec3 aim = car->transform().InverseTransformDirection(cam->transform().forward());
  // Both directions are turned into the car's space so their y parts can be compared: the camera
  // is above the car, and a larger y means a flatter look that passes over it.
  const glm::vec3 toCar = car->transform().InverseTransformDirection(
      glm::normalize(car->transform().position() - cam->transform().position()));
  EXPECT_GT(aim.y, toCar.y + 0.05f) << "aims above the car, at the road ahead";
}

TEST_F(DrivingCameraTest, FixedHoldsItsPlaceAndWatchesTheCar) {
  cam->ChangeCamera();
  EXPECT_EQ(cam->mode, DrivingCameraMode::Fixed);
  const glm::vec3 place = cam->transform().position();
  // No frame runs between the switch and this check, so ChangeCamera itself has to move the
  // camera. The car faces -Z, so ahead is negative z.
  EXPECT_LT(CamInCar().z, 0.f) << "the switch is immediate: it stands ahead of the car at once";
  car->throttleInput = 1.f;
  Seconds(2.f);
  EXPECT_EQ(cam->transform().position(), place);
  EXPECT_GT(LooksAtCar(), 0.999f);

  // Back to third person, at once: no gliding over from the fixed place.
  cam->ChangeCamera();
  EXPECT_EQ(cam->mode, DrivingCameraMode::ThirdPerson);
  EXPECT_GT(CamInCar().z, cam->distance * 0.5f);
  EXPECT_LT(glm::distance(cam->transform().position(), car->transform().position()), cam->distance + cam->maxLookAhead + 2.f);
}

TEST_F(DrivingCameraTest, FixedMovesOnOnceTheCarIsOutOfRange) {
  cam->SetMode(DrivingCameraMode::Fixed);
  const glm::vec3 place = cam->transform().position();
  car->throttleInput = 1.f;
  // Measured from the saved place, not from the camera: the camera comes closer when it moves on,
  // so a distance to it would not stay above the range. The extra 5 takes the car clearly past the
  // limit.
  ASSERT_GT(TimeUntil([&] { return glm::distance(place, car->transform().position()) > cam->fixedRange + 5.f; }, 20.f), 0.f);
  EXPECT_NE(cam->transform().position(), place);
  EXPECT_LT(glm::distance(cam->transform().position(), car->transform().position()), cam->fixedRange);
}

// --- orbit camera -------------------------------------------------------

class OrbitCameraTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Load("OrbitTest", [](Scene&) { SceneObject::Create("Target")->transform().SetPosition({5.f, 0.f, -3.f}); });
    target = SceneObject::Find("Target");
    orbit = SceneObject::Create("Orbit")->AddComponent<OrbitCamera>();
    orbit->target = target;
    Frames(1);
  }
  // A mouse drag of `px` window pixels over `frames` frames, button held throughout.
  void Drag(glm::vec2 px, int frames = 10) {
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame();
      Input::SetMouseButton(0, true);
      // An even share, so the total stays the same for any frame count: 200 pixels over 10 frames
      // is 20 in each.
      Input::AddMouseDelta(px / static_cast<float>(frames));
      Engine::RunFrame(vehicletest::kFrame);
    }
    // A closing frame with the button up ends the drag, so later mouse movement does not count as
    // part of it.
    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    Engine::RunFrame(vehicletest::kFrame);
  }
  void Wheel(float notches) {
    Input::BeginFrame();
    Input::AddScroll({0.f, notches});
    Engine::RunFrame(vehicletest::kFrame);
  }
  // The offset is added in world axes; turning the target would not swing the pivot.
  glm::vec3 Pivot() const { return target->transform().position() + orbit->targetOffset; }

  SceneObject* target = nullptr;
  OrbitCamera* orbit = nullptr;
};

TEST_F(OrbitCameraTest, DragTurnsRoundTheTargetAndLooksAtIt) {
  const float yaw = orbit->yaw;
  Drag({200.f, 0.f});
  EXPECT_NE(orbit->yaw, yaw);
  EXPECT_NEAR(glm::distance(orbit->transform().position(), Pivot()), orbit->distance, 1e-3f);
  const glm::vec3 to = glm::normalize(Pivot() - orbit->transform().position());
  EXPECT_GT(glm::dot(orbit->transform().forward(), to), 0.9999f);
  // Moving the mouse without the button held does nothing.
  const float after = orbit->yaw;
  Input::BeginFrame();
  Input::AddMouseDelta({300.f, 300.f});
  Engine::RunFrame(vehicletest::kFrame);
  EXPECT_EQ(orbit->yaw, after);
}

// Pitch and distance stay within their limits however far the player drags or zooms.
struct OrbitLimitCase {
  const char* name;
  glm::vec2 drag;  // window pixels (y down)
  float wheel;     // notches (+ = closer)
  float pitch;     // expected; < -90: unchanged
  float distance;  // expected; < 0: unchanged
};

class OrbitLimits : public OrbitCameraTest, public ::testing::WithParamInterface<OrbitLimitCase> {};

TEST_P(OrbitLimits, Hold) {
  const OrbitLimitCase& c = GetParam();
  const float pitch = orbit->pitch, distance = orbit->distance;
  if (c.drag != glm::vec2(0.f)) Drag(c.drag);
  // Sent three times: 20 notches become 60, far past the limit, while a third of a notch adds up
  // to one.
  for (int i = 0; i < 3; ++i)
    if (c.wheel != 0.f) Wheel(c.wheel);
  EXPECT_NEAR(orbit->pitch, c.pitch < -90.f ? pitch : c.pitch, 1e-4f);
  EXPECT_NEAR(orbit->distance, c.distance < 0.f ? distance : c.distance, 1e-4f);
  // Ties the position to the angle: at distance 7 and pitch 75 the camera stands 7 * sin(75) =
  // 6.76 above the pivot.
  const float height = orbit->transform().position().y - Pivot().y;
  EXPECT_NEAR(height, orbit->distance * std::sin(glm::radians(orbit->pitch)), 1e-3f);
}

// The drags and the 20-notch rows overshoot on purpose, to land exactly on a limit. The last row
// checks the step instead: three thirds make one notch, which takes 0.8 off the starting distance
// of 7 and leaves 6.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrbitLimits,
    ::testing::Values(OrbitLimitCase{"DragDownGoesOverTheTop", {0.f, 5000.f}, 0.f, 75.f, -1.f},
                      OrbitLimitCase{"DragUpStopsAboveTheGround", {0.f, -5000.f}, 0.f, 2.f, -1.f},
                      OrbitLimitCase{"ZoomInStopsAtMinimum", {0.f, 0.f}, 20.f, -100.f, 3.f},
                      OrbitLimitCase{"ZoomOutStopsAtMaximum", {0.f, 0.f}, -20.f, -100.f, 14.f},
                      OrbitLimitCase{"OneNotchIn", {0.f, 0.f}, 1.f / 3.f, -100.f, 7.f - 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitCameraTest, PinchZoomsWithTwoFingers) {
  // The fingers move apart evenly about x = 960, so their midpoint stays put and just the gap
  // changes.
  auto fingers = [](float spread) {
    Touch a, b;
    a.fingerId = 0;
    b.fingerId = 1;
    a.position = {960.f - spread * 0.5f, 540.f};
    b.position = {960.f + spread * 0.5f, 540.f};
    a.phase = b.phase = TouchPhase::Moved;
    return std::vector<Touch>{a, b};
  };
  const float yaw = orbit->yaw, distance = orbit->distance;
  // Eleven frames but ten changes: the first sets the gap of 200 to measure from, and the rest add
  // 10 each, 100 in all.
  for (float spread = 200.f; spread <= 300.f; spread += 10.f) {
    Input::BeginFrame();
    Input::SetTouches(fingers(spread));
    Engine::RunFrame(vehicletest::kFrame);
  }
  EXPECT_NEAR(orbit->distance, distance - 100.f * orbit->pinchSpeed, 1e-3f) << "fingers apart: closer";
  EXPECT_EQ(orbit->yaw, yaw) << "a pinch does not turn it";
}

TEST_F(OrbitCameraTest, AutoRotatePausesWhileTheUserDrags) {
  orbit->autoRotate = true;
  const float yaw = orbit->yaw;
  Seconds(1.f);
  EXPECT_NEAR(orbit->yaw - yaw, orbit->autoRotateSpeed, 0.5f);
  // A press without movement holds it still, and it waits a while after letting go.
  for (int i = 0; i < 30; ++i) {
    Input::BeginFrame();
    Input::SetMouseButton(0, true);
    Engine::RunFrame(vehicletest::kFrame);
  }
  Input::SetMouseButton(0, false);
  const float held = orbit->yaw;
  // Half the delay must show no movement at all; the full delay after it brings the total to one
  // and a half, past the wait.
  Seconds(orbit->autoRotateDelay * 0.5f);
  EXPECT_EQ(orbit->yaw, held);
  Seconds(orbit->autoRotateDelay);
  EXPECT_GT(orbit->yaw, held);
}

}  // namespace
}  // namespace eng
