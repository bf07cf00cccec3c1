#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/testscenes/EngineTestDriving.h"

namespace vehicletest {

constexpr float kFrame = 1.f / 60.f;

// A clean engine with physics in the frame loop and the recording audio device.
class VehicleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
  }
  static void TearDownTestSuite() { eng::AudioSystem::Shutdown(); }
  void SetUp() override {
    eng::Engine::Reset();
    eng::Debug::ClearCaptured();
    eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
  }
  void TearDown() override {
    eng::Engine::Reset();
    eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
  }

  // Loads a scene made by `build` and runs the frame that switches to it.
  static void Load(const std::string& name, std::function<void(eng::Scene&)> build) {
    eng::SceneManager::Register(name, std::move(build));
    ASSERT_TRUE(eng::SceneManager::LoadScene(name));
    Frames(1);
  }
  // A car facing -Z at the origin of a flat ground, settled on its wheels.
  eng::CarController* FlatCar(const std::string& scene = "VehicleTestFlat") {
    Load(scene, [](eng::Scene&) {
      eng::EngineTestDriving::MakeGround({600.f, 600.f});
      eng::EngineTestDriving::MakeCar("Car", {0.f, 0.f, 250.f}, 0.f, glm::vec4(1.f));
    });
    Frames(60);
    return eng::SceneObject::FindObjectOfType<eng::CarController>();
  }
  // Frames of the headless clock; input edges start afresh each frame, held keys stay held.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      eng::Engine::RunFrame(kFrame);
    }
  }
  static void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Seconds until `done`, or -1 after `limit` seconds.
  static float TimeUntil(const std::function<bool()>& done, float limit) {
    for (float t = 0.f; t < limit; t += kFrame) {
      Frames(1);
      if (done()) return t + kFrame;
    }
    return -1.f;
  }
};

}  // namespace vehicletest
