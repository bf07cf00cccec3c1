#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/VehicleTuning.h"
#include "engine/vehicle/CarWheels.h"
#include "engine/vehicle/EngineSound.h"

namespace eng {

class Rigidbody;
class SceneObject;

// A drivable car: a raycast vehicle on the Rigidbody of its object (added if
// missing; the model's colliders make its body). The control inputs below are
// the only way to move it: the player's keys, gamepad and on-screen controls
// (while `canControl`), a computer driver and the scenario runner all set them.
//
// Player input: W / Up = gas, S / Down = brake (held on once stopped: reverse), A / D
// and Left / Right = steer, Space = handbrake; gamepad axes "Throttle",
// "Brake", "Horizontal"; the on-screen controls through SetOnScreenInput.
// Player input writes the inputs only while a control is held (and once more,
// zero, when it is let go), so a car nobody touches keeps what a driver set.
class CarController : public Component {
 public:
  // What an on-screen control panel holds this frame.
  struct Pedals {
    float gas = 0.f;    // 0..1
    float brake = 0.f;  // 0..1: brake, or reverse once stopped
    float steer = 0.f;  // -1 left .. 1 right
    bool handbrake = false;
  };

  VehicleTuning tuning;           // the model's handling; data sets it (TuningData), SetTuning once driving
  bool engineRunning = true;      // a killed engine is silent and gives no drive
  bool canControl = true;         // player input reaches the inputs only while true
  float speed = 0.f;              // km/h, along the car, never negative
  int direction = 1;              // +1 going forward (or standing), -1 reversing
  float maxspeed = 180.f;         // km/h: the top speed (tuning.topSpeedKmh follows it)
  float throttleInput = 0.f;      // -1 (full reverse) .. 1 (full ahead)
  float brakeInput = 0.f;         // 0 .. 1
  float steerInput = 0.f;         // -1 (left) .. 1 (right)
  bool handbrakeInput = false;
  float minEngineSoundVolume = 0.25f;
  float maxEngineSoundVolume = 0.7f;
  float idleEngineSoundVolume = 0.15f;
  float minEnginePitch = 0.75f;
  float maxEnginePitch = 1.9f;
  // Wheel objects, front left, front right, rear left, rear right; found by
  // name when empty (CarWheels::kNames). With all four their places set the mounts.
  std::vector<Ref<SceneObject>> wheels;

  void StartEngine();
  void KillEngine();
  // Replaces the handling (maxspeed follows its top speed). A model with its
  // own wheel objects keeps its wheels where they are drawn.
  void SetTuning(const VehicleTuning& t);
  // One tuning number by name (TuningData::Names); false when unknown.
  bool SetTuningValue(const std::string& name, float value);
  void SetOnScreenInput(const Pedals& p) { rt_.onScreen = p; }
  // Lets go of every input.
  void ReleaseInputs();

  // Signed speed along the car's forward right now (km/h, + ahead).
  float ForwardSpeedKmh() const;
  glm::vec3 Forward() const;
  VehicleHandle vehicle() const { return rt_.vehicle; }
  bool hasVehicle() const;
  Rigidbody* body() const { return rt_.body.get(); }
  const EngineSound& engineSound() const { return rt_.sound; }
  // How far the engine is in its rev range (0..1), as the sound plays it.
  float revs() const { return rt_.revs; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void EnsureVehicle();
  void ReadPlayerInput();
  void SyncTopSpeed();
  void ApplyTuning();
  void RefreshSpeed();
  EngineSound::Levels SoundLevels() const;

  // What the controller made at run time. A copy (Instantiate) starts afresh:
  // it makes its own vehicle on its own body.
  struct Runtime {
    Ref<Rigidbody> body;
    VehicleHandle vehicle;
    CarWheels wheelVisuals;
    EngineSound sound;
    Pedals onScreen;
    bool playerHeld = false;  // the player held a control last step
    float stoppedFor = 0.f;   // s stood still with the brake held
    bool tuningDirty = false;
    bool wheelsBound = false;
    bool reportedNoBody = false;
    float appliedMaxspeed = VehicleTuning{}.topSpeedKmh;  // the top speed last agreed on
    float revs = 0.f;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime rt_;
};

}  // namespace eng
