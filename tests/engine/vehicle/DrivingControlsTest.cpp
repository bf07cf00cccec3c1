/*
 * Drives a car through its on-screen controls with simulated fingers and a mouse, then checks the
 * inputs that reach the car. The fixture builds the car, a camera and a canvas of controls; the
 * touch and mouse tests turn a control's drawn centre into a window pixel, set input there and run
 * frames. The camera test presses its button directly instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/HoldButton.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

// The on-screen controls in a 1920 x 1080 window over a car on flat ground.
class DrivingControlsTest : public VehicleTest {
 protected:
  void SetUp() override {
    // The base reset comes first, and FlatCar switches scenes, so the camera and canvas are
    // created only after both.
    VehicleTest::SetUp();
    Canvas::SetScreenSize({1920, 1080});
    car = FlatCar();
    ASSERT_NE(car, nullptr);
    camera = SceneObject::Create("Cam")->AddComponent<DrivingCamera>();
    camera->target = car;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    controls = DrivingControls::Build(*canvas, car, camera);
    Frames(1);
  }
  // The window pixel at the centre of a control.
  static glm::vec2 At(const Ref<HoldButton>& b) {
    // The rect's y counts up from the bottom while window pixels count down from the top: a centre
    // at y 100 becomes 980. The 1080 must match the screen height given in SetUp.
    const glm::vec2 c = RectTransform::Of(b->gameObject())->GetDrawnRect().center();
    return {c.x, 1080.f - c.y};
  }
  static Touch Finger(int id, glm::vec2 px) {
    Touch t;
    t.fingerId = id;
    t.position = px;
    t.phase = TouchPhase::Stationary;
    return t;
  }
  // Supplies the same touches again before every frame; an empty list means no finger is down. 60
  // frames simulate one second.
  void Hold(std::vector<Touch> fingers, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Input::BeginFrame();
      Input::SetTouches(fingers);
      Engine::RunFrame(vehicletest::kFrame);
    }
  }

  CarController* car = nullptr;
  DrivingCamera* camera = nullptr;
  DrivingControls* controls = nullptr;
};

TEST_F(DrivingControlsTest, TwoFingersSteerAndAccelerateAtOnce) {
  Hold({Finger(0, At(controls->gas)), Finger(1, At(controls->steerRight))}, 60);
  EXPECT_EQ(car->throttleInput, 1.f);
  EXPECT_EQ(car->steerInput, 1.f);
  EXPECT_GT(car->speed, 5.f);
  // The steering thumb slides over to the left button; the gas finger stays.
  Hold({Finger(0, At(controls->gas)), Finger(1, At(controls->steerLeft))}, 3);
  EXPECT_EQ(car->steerInput, -1.f);
  EXPECT_EQ(car->throttleInput, 1.f);
  // Fingers lifted: the car's pedals are let go.
  Hold({}, 3);
  EXPECT_EQ(car->throttleInput, 0.f);
  EXPECT_EQ(car->steerInput, 0.f);
}

TEST_F(DrivingControlsTest, MouseHoldsAControlAndLockedCarIgnoresThem) {
  Input::SetMousePosition(At(controls->brake));
  Input::SetMouseButton(0, true);
  Frames(2);
  EXPECT_TRUE(controls->brake->IsHeld());
  Frames(30);
  EXPECT_LT(car->throttleInput, 0.f) << "brake held on at a standstill reverses";
  Input::SetMouseButton(0, false);
  Frames(2);
  EXPECT_EQ(car->throttleInput, 0.f);

  // With control off the buttons still register the fingers but the car's inputs stay at zero, so
  // held state and car inputs are checked separately.
  car->canControl = false;
  Hold({Finger(0, At(controls->gas)), Finger(1, At(controls->handbrake))}, 30);
  EXPECT_TRUE(controls->gas->IsHeld());
  EXPECT_EQ(car->throttleInput, 0.f);
  EXPECT_FALSE(car->handbrakeInput);
  EXPECT_LT(car->speed, 0.5f);
  // A finger off every control holds nothing.
  car->canControl = true;
  Hold({Finger(0, {960.f, 540.f})}, 2);
  EXPECT_EQ(controls->Pedals().gas, 0.f);
  EXPECT_EQ(controls->Pedals().steer, 0.f);
}

TEST_F(DrivingControlsTest, APanelDrawnOverAControlTakesTheFinger) {
  UiSystem ui;
  ui.SetScreenSize({1920, 1080});
  Engine::AddSystem(&ui);
  SceneObject* overlay = SceneObject::Create("Overlay");
  overlay->AddComponent<Canvas>()->sortOrder = 1;
  overlay->AddComponent<RectTransform>();
  SceneObject* panel = SceneObject::Create("Panel", overlay);
  panel->AddComponent<RectTransform>()->Place({1.f, 0.f}, {0.f, 0.f}, {400.f, 500.f});  // over the gas pedal
  panel->AddComponent<Image>();
  Hold({Finger(0, At(controls->gas)), Finger(1, At(controls->steerLeft))}, 3);
  EXPECT_FALSE(controls->gas->IsHeld());
  EXPECT_EQ(car->throttleInput, 0.f);
  EXPECT_EQ(car->steerInput, -1.f) << "the uncovered control still works";
  panel->SetActive(false);
  Hold({Finger(0, At(controls->gas))}, 3);
  EXPECT_EQ(car->throttleInput, 1.f);
  // The engine was given a pointer to the local ui, so it must be removed before the test returns;
  // the fixture's TearDown runs too late for that. Keep the checks above non-fatal, since a failed
  // ASSERT would skip this line.
  Engine::RemoveSystem(&ui);
}

TEST_F(DrivingControlsTest, CameraButtonCyclesTheCamera) {
  ASSERT_TRUE(controls->cameraButton);
  EXPECT_EQ(camera->mode, DrivingCameraMode::ThirdPerson);
  EXPECT_TRUE(controls->cameraButton->Press());
  EXPECT_EQ(camera->mode, DrivingCameraMode::Fixed);
  EXPECT_TRUE(controls->cameraButton->Press());
  EXPECT_EQ(camera->mode, DrivingCameraMode::ThirdPerson);
}

}  // namespace
}  // namespace eng
