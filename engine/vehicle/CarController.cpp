/*
 * Turns the public control inputs into motion of a physics vehicle, and turns that vehicle's state
 * back into speed, revs, sound and wheel poses. Each fixed step makes sure a vehicle exists,
 * settles the top speed, pushes changed tuning, lets held player controls overwrite the inputs,
 * then sends clamped copies to physics. Frame updates only read the result. The input fields are
 * the meeting point for player and computer drivers, while rt_ carries what must last between
 * steps, such as the vehicle handle and the dirty flag.
 */
#include "engine/vehicle/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/TuningData.h"

namespace eng {

ENG_REFLECTION(CarController) {
  t.Field("engineRunning", &CarController::engineRunning)
      .Field("canControl", &CarController::canControl)
      .Field("speed", &CarController::speed)
      .Field("direction", &CarController::direction)
      .Field("maxspeed", &CarController::maxspeed)
      .Field("throttleInput", &CarController::throttleInput)
      .Field("brakeInput", &CarController::brakeInput)
      .Field("steerInput", &CarController::steerInput)
      .Field("handbrakeInput", &CarController::handbrakeInput)
      .Field("minEngineSoundVolume", &CarController::minEngineSoundVolume)
      .Field("maxEngineSoundVolume", &CarController::maxEngineSoundVolume)
      .Field("idleEngineSoundVolume", &CarController::idleEngineSoundVolume)
      .Field("minEnginePitch", &CarController::minEnginePitch)
      .Field("maxEnginePitch", &CarController::maxEnginePitch)
      .Field("wheels", &CarController::wheels)
      .Property("revs", [](CarController& c) { return Value(c.revs()); });
  t.Op("StartEngine", &CarController::StartEngine)
      .Op("KillEngine", &CarController::KillEngine)
      .Op("SetTuningValue", &CarController::SetTuningValue)
      .Op("ReleaseInputs", &CarController::ReleaseInputs);
}

namespace {

constexpr float kAxisDeadZone = 0.1f;
constexpr float kStandingKmh = 1.f;      // below this the car counts as stopped
constexpr float kReverseDelay = 0.35f;   // s stopped with the brake held before it reverses

PhysicsWorld& World() { return PhysicsSystem::Instance().world(); }

// Values up to the dead zone, negatives included, give 0; larger ones pass unscaled, so 0.1 gives
// 0 and 0.2 stays 0.2.
float Pedal(float axis) { return axis > kAxisDeadZone ? std::min(axis, 1.f) : 0.f; }

}  // namespace

void CarController::StartEngine() { engineRunning = true; }

// Sends zero throttle at once instead of waiting for the next fixed step; brake, steering and
// handbrake stay as they were. throttleInput is kept, so a restarted engine pulls again if it is
// still set.
void CarController::KillEngine() {
  engineRunning = false;
  rt_.sound.Update(false, 0.f, true, SoundLevels());
  if (hasVehicle()) World().SetVehicleInput(rt_.vehicle, VehicleInput{0.f, brakeInput, steerInput, handbrakeInput});
}

// Only records the change; the next FixedUpdate hands it to physics. appliedMaxspeed is set too,
// so SyncTopSpeed doesn't take this for a separate edit of maxspeed.
void CarController::SetTuning(const VehicleTuning& t) {
  tuning = t;
  maxspeed = t.topSpeedKmh;
  rt_.appliedMaxspeed = maxspeed;
  rt_.tuningDirty = true;
}

bool CarController::SetTuningValue(const std::string& name, float value) {
  // The edit is made on a copy, so an unknown name leaves the current handling and the dirty flag
  // untouched.
  VehicleTuning t = tuning;
  if (!TuningData::Set(t, name, value)) {
    Debug::EngineLog("CarController on \"" + gameObject().name() + "\": no tuning value named \"" + name + "\"");
    return false;
  }
  SetTuning(t);
  return true;
}

// Clears the fields only; the vehicle feels it when FixedUpdate next sends them.
void CarController::ReleaseInputs() {
  throttleInput = brakeInput = steerInput = 0.f;
  handbrakeInput = false;
}

// A handle can outlive its vehicle, so being set is not enough: the world must still know it.
bool CarController::hasVehicle() const { return rt_.vehicle && World().IsAlive(rt_.vehicle); }

float CarController::ForwardSpeedKmh() const { return hasVehicle() ? World().VehicleSpeedKmh(rt_.vehicle) : 0.f; }

glm::vec3 CarController::Forward() const { return hasVehicle() ? World().VehicleForward(rt_.vehicle) : transform().forward(); }

void CarController::Awake() {
  rt_.sound.Bind(gameObject());
}

void CarController::Start() { EnsureVehicle(); }

void CarController::OnEnable() { rt_.sound.Forget(); }

void CarController::OnDisable() {
  // Nobody drives a switched-off controller: the vehicle coasts.
  if (AudioSource* s = rt_.sound.source(); s && s->isActiveAndEnabled()) s->Stop();
  rt_.sound.Forget();
  if (hasVehicle()) World().SetVehicleInput(rt_.vehicle, VehicleInput{});
}

void CarController::OnDestroy() {
  if (hasVehicle()) World().DestroyVehicle(rt_.vehicle);
  rt_.vehicle = {};
}

// Cheap to call again: it returns at once while the vehicle lives. FixedUpdate calls it each step,
// so a vehicle that is lost, or a body that was not ready in Start, is tried again.
void CarController::EnsureVehicle() {
  if (hasVehicle()) return;
  rt_.vehicle = {};
  Rigidbody* rb = rt_.body.get();
  if (!rb) {
    rb = GetComponent<Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<Rigidbody>();
    rt_.body = rb;
  }
  // Wheels are bound once, and before CreateVehicle, so that mounts taken from the model are in
  // the tuning the vehicle is built with.
  if (!rt_.wheelsBound) {
    if (wheels.empty()) wheels = CarWheels::Find(gameObject());
    rt_.wheelVisuals.Bind(transform(), wheels, tuning);
    rt_.wheelsBound = true;
  }
  SyncTopSpeed();
  rb->mass = tuning.mass;
  rb->centerOfMass = tuning.centerOfMass;
  const BodyHandle h = rb->handle();
  if (!h) {
    // Logged once per controller, since this point is reached on every step while the body is
    // missing.
    if (!rt_.reportedNoBody)
      Debug::EngineLog("CarController on \"" + gameObject().name() + "\": its Rigidbody has no body; the car cannot drive");
    rt_.reportedNoBody = true;
    return;
  }
  rt_.vehicle = World().CreateVehicle(h, tuning);
  // The new vehicle was built from the whole tuning, so nothing is left to push.
  rt_.tuningDirty = false;
}

// appliedMaxspeed is the value both sides last shared, which shows which one moved. From 180 on
// both, maxspeed set to 200 makes topSpeedKmh 200; topSpeedKmh set to 150 instead makes maxspeed
// 150.
void CarController::SyncTopSpeed() {
  // Whichever of the two changed since last time wins; maxspeed if both did.
  if (maxspeed != rt_.appliedMaxspeed) {
    tuning.topSpeedKmh = maxspeed;
    rt_.tuningDirty = true;
  } else if (tuning.topSpeedKmh != rt_.appliedMaxspeed) {
    maxspeed = tuning.topSpeedKmh;
    rt_.tuningDirty = true;
  }
  rt_.appliedMaxspeed = maxspeed;
}

void CarController::ApplyTuning() {
  rt_.tuningDirty = false;
  // Dropping the flag without a vehicle loses nothing, because EnsureVehicle passes the full
  // tuning on creation.
  if (!hasVehicle()) return;
  rt_.wheelVisuals.ApplyMounts(tuning);  // the model's wheels stay where they are
  if (Rigidbody* rb = rt_.body.get()) {
    rb->mass = tuning.mass;
    rb->centerOfMass = tuning.centerOfMass;
  }
  World().SetVehicleTuning(rt_.vehicle, tuning);
}

void CarController::ReadPlayerInput() {
  if (canControl) Input::ClaimMovementKeys();  // the arrows drive; the UI leaves them alone
  Pedals p;
  const bool up = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
  const bool down = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
  // The strongest source wins rather than the sum: a key gives 1 whatever the trigger reads.
  p.gas = std::max({up ? 1.f : 0.f, Pedal(Input::GetAxis("Throttle")), std::clamp(rt_.onScreen.gas, 0.f, 1.f)});
  p.brake = std::max({down ? 1.f : 0.f, Pedal(Input::GetAxis("Brake")), std::clamp(rt_.onScreen.brake, 0.f, 1.f)});
  float steer = Input::GetAxis("Horizontal");
  if (std::fabs(steer) < kAxisDeadZone) steer = 0.f;
  // Steering sources add up, so 0.6 on the axis and 0.7 on screen clamp to 1, and opposite pulls
  // cancel out.
  p.steer = std::clamp(steer + rt_.onScreen.steer, -1.f, 1.f);
  p.handbrake = Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::JoystickX) || rt_.onScreen.handbrake;

  const bool held = p.gas > 0.f || p.brake > 0.f || p.steer != 0.f || p.handbrake;
  if (!canControl || !held) {
    if (rt_.playerHeld) ReleaseInputs();  // the player let go (or lost control): once
    rt_.playerHeld = false;
    return;
  }
  rt_.playerHeld = true;
  const float kmh = ForwardSpeedKmh();
  // Both pedals start from zero so that the branches below leave just one of them set. With gas
  // and brake held together, the brake wins.
  throttleInput = brakeInput = 0.f;
  if (p.gas > 0.f && p.brake > 0.f) {
    brakeInput = p.brake;
  } else if (p.gas > 0.f) {
    if (kmh < -kStandingKmh) brakeInput = p.gas;  // rolling backwards: stop first
    else throttleInput = p.gas;
  } else if (p.brake > 0.f) {
    // The brake stops the car first; held on at a standstill, it backs up.
    if (kmh > kStandingKmh) rt_.stoppedFor = 0.f;
    else if (kmh >= -kStandingKmh && rt_.stoppedFor < kReverseDelay) rt_.stoppedFor += Time::fixedDeltaTime;
    // With a 0.02 s step, the 18th step at a standstill brings the timer to 0.36 s and reverse
    // begins. Once the car backs up faster than 1 km/h the timer is left alone, so reverse goes on
    // while the brake is held.
    if (rt_.stoppedFor < kReverseDelay) brakeInput = p.brake;
    else throttleInput = -p.brake;
  }
  // Letting go of the brake or touching the gas starts the wait for reverse over.
  if (p.brake <= 0.f || p.gas > 0.f) rt_.stoppedFor = 0.f;
  steerInput = p.steer;
  handbrakeInput = p.handbrake;
}

// Between -0.5 and 0.5 km/h direction keeps its last value, so a car that is almost still doesn't
// flip between the two.
void CarController::RefreshSpeed() {
  const float kmh = ForwardSpeedKmh();
  speed = std::fabs(kmh);
  if (kmh > 0.5f) direction = 1;
  else if (kmh < -0.5f) direction = -1;
}

EngineSound::Levels CarController::SoundLevels() const {
  return EngineSound::Levels{idleEngineSoundVolume, minEngineSoundVolume, maxEngineSoundVolume, minEnginePitch,
                             maxEnginePitch};
}

void CarController::FixedUpdate() {
  EnsureVehicle();
  if (!hasVehicle()) return;
  SyncTopSpeed();
  if (rt_.tuningDirty) ApplyTuning();
  // Comes before the inputs are read below, so a held player control beats whatever another driver
  // wrote earlier.
  ReadPlayerInput();
  VehicleInput in;
  // A dead engine takes away drive only; brakes and steering still work. The clamping is done on
  // the copy, leaving the public fields as they were set.
  in.throttle = engineRunning ? std::clamp(throttleInput, -1.f, 1.f) : 0.f;
  in.brake = std::clamp(brakeInput, 0.f, 1.f);
  in.steer = std::clamp(steerInput, -1.f, 1.f);
  in.handbrake = handbrakeInput;
  World().SetVehicleInput(rt_.vehicle, in);
  RefreshSpeed();
}

void CarController::Update() {
  RefreshSpeed();
  const float throttle = engineRunning ? std::fabs(std::clamp(throttleInput, -1.f, 1.f)) : 0.f;
  // Speed gives up to 0.85 of the range and throttle up to 0.15: 90 of 180 km/h at full throttle
  // is 0.425 + 0.15 = 0.575. The floor of 1 keeps a zero maxspeed from dividing by zero.
  rt_.revs = engineRunning ? std::clamp(0.85f * speed / std::max(maxspeed, 1.f) + 0.15f * throttle, 0.f, 1.f) : 0.f;
  rt_.sound.Update(engineRunning, rt_.revs, speed < kStandingKmh && throttle < 0.05f, SoundLevels());
}

// Draws the wheels from the physics state after the frame's Update calls; nothing is posed until
// the wheels are bound and a vehicle exists.
void CarController::LateUpdate() {
  if (!rt_.wheelVisuals.bound() || !hasVehicle()) return;
  std::array<WheelState, 4> states;
  for (int i = 0; i < 4; ++i) states[static_cast<std::size_t>(i)] = World().Wheel(rt_.vehicle, i);
  rt_.wheelVisuals.Pose(transform(), states);
}

}  // namespace eng
