/*
 * Walks a character from player input by driving a CharacterMover and copying the result back to
 * the transform. In FixedUpdate a changed shape or layer rebuilds the mover, a transform moved
 * from outside teleports it, then input becomes a walk velocity, the mover moves, and its position
 * and a limited turn are written back. version_ holds the transform version last seen here, so
 * that the class's own writes aren't taken for outside ones; a method that writes the transform
 * must refresh it afterwards.
 */
#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {

ENG_REFLECTION(CharacterMotor) {
  t.Base<Collider>()
      .Field("speed", &CharacterMotor::speed)
      .Field("turnSpeed", &CharacterMotor::turnSpeed)
      .Field("radius", &CharacterMotor::radius)
      .Field("height", &CharacterMotor::height)
      .Field("stepOffset", &CharacterMotor::stepOffset)
      .Field("slopeLimit", &CharacterMotor::slopeLimit)
      .Field("canMove", &CharacterMotor::canMove)
      .Field("camera", &CharacterMotor::camera)
      .Property("currentSpeed", [](CharacterMotor& m) { return Value(m.currentSpeed()); })
      .Property("isGrounded", [](CharacterMotor& m) { return Value(m.isGrounded()); });
}

namespace {
constexpr float kPi = 3.14159265f;
// Brings an angle into -pi..pi so that a turn takes the short way: going from -170 to 170 degrees
// is 340, which wraps to -20.
float WrapAngle(float a) {
  while (a > kPi) a -= 2.f * kPi;
  while (a < -kPi) a += 2.f * kPi;
  return a;
}
// Yaw about +Y of a rotation whose forward is -Z.
float YawOf(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0.f, 0.f, -1.f);
  // Same sense as a turn about +Y: facing -Z gives 0, facing -X gives +90 degrees.
  return std::atan2(-f.x, -f.z);
}
}  // namespace

// mover_, joystick_ and the built state keep their defaults, so the copy makes its own mover when
// it is first enabled.
CharacterMotor::CharacterMotor(const CharacterMotor& o)
    : Collider(o),
      speed(o.speed),
      turnSpeed(o.turnSpeed),
      radius(o.radius),
      height(o.height),
      stepOffset(o.stepOffset),
      slopeLimit(o.slopeLimit),
      canMove(o.canMove),
      camera(o.camera) {}

CharacterMotor::CharacterMotor() = default;
CharacterMotor::~CharacterMotor() = default;

Collider::ShapeKey CharacterMotor::Key() const {
  ShapeKey k;
  k.type = static_cast<int>(ShapeType::Capsule);
  k.radius = radius;
  k.height = height;
  // The two walking limits travel in the otherwise unused size, so changing either rebuilds the
  // mover. speed and turnSpeed are read each step and need no place in the key.
  k.size = glm::vec3(stepOffset, slopeLimit, 0.f);
  return k;
}

bool CharacterMotor::BuildShape(const glm::vec3&, ShapeDesc& out) const {
  out = ShapeDesc{};
  out.type = ShapeType::Capsule;
  out.radius = std::max(radius, 0.05f);
  out.height = std::max(height, 2.f * out.radius);
  // Half the height up puts the feet at the object's origin; the object's scale is ignored.
  out.center = glm::vec3(0.f, out.height * 0.5f, 0.f);
  return true;
}

void CharacterMotor::MakeMover() {
  PhysicsSystem& sys = PhysicsSystem::Instance();
  // Must be read before the reset below destroys the old mover, so that a rebuild keeps the feet
  // in place.
  const glm::vec3 feet = mover_ ? mover_->Position() : transform().position();
  mover_.reset();
  CharacterMoverSettings s;
  s.radius = radius;
  s.height = height;
  s.stepOffset = stepOffset;
  s.maxSlopeDeg = slopeLimit;
  s.layer = std::clamp(gameObject().layer(), 0, 31);
  // The mover needs the id to create its body, and the link needs that body, hence the second call
  // once the mover exists.
  s.userId = sys.LinkOwnBody(*this, {});
  mover_ = std::make_unique<CharacterMover>(sys.world(), s, feet);
  sys.LinkOwnBody(*this, mover_->Body());
  built_ = Key();
  builtLayer_ = s.layer;
  version_ = transform().version();
}

void CharacterMotor::OnEnable() {
  if (!mover_) {
    MakeMover();
    return;
  }
  // Teleporting also clears the speeds and grounded state left from before the switch-off.
  mover_->Teleport(transform().position());
  mover_->SetEnabled(true);
  version_ = transform().version();
}

void CharacterMotor::OnDisable() {
  if (mover_) mover_->SetEnabled(false);
}

void CharacterMotor::OnDestroy() {
  mover_.reset();
  Collider::OnDestroy();
}

void CharacterMotor::SetJoystick(glm::vec2 value) {
  const float len = glm::length(value);
  joystick_ = len > 1.f ? value / len : value;
}

void CharacterMotor::Teleport(glm::vec3 feet) {
  transform().SetPosition(feet);
  if (mover_) mover_->Teleport(feet);
  version_ = transform().version();
}

float CharacterMotor::currentSpeed() const {
  if (!mover_) return 0.f;
  const glm::vec3 v = mover_->Velocity();
  return glm::length(glm::vec2(v.x, v.z));
}

glm::vec3 CharacterMotor::velocity() const { return mover_ ? mover_->Velocity() : glm::vec3(0.f); }
bool CharacterMotor::isGrounded() const { return mover_ && mover_->IsGrounded(); }

glm::vec3 CharacterMotor::WalkDirection(glm::vec2 input) const {
  glm::vec3 forward(0.f, 0.f, -1.f);
  if (SceneObject* cam = camera.get()) {
    glm::vec3 f = cam->transform().forward();
    f.y = 0.f;
    if (glm::length(f) > 1e-3f) forward = glm::normalize(f);
  }
  const glm::vec3 right(-forward.z, 0.f, forward.x);
  return right * input.x + forward * input.y;
}

void CharacterMotor::FixedUpdate() {
  if (!mover_) return;
  if (!(Key() == built_) || std::clamp(gameObject().layer(), 0, 31) != builtLayer_) MakeMover();
  Transform& t = transform();
  if (t.version() != version_) mover_->Teleport(t.position());  // placed by code

  glm::vec2 input(0.f);
  if (canMove) {
    Input::ClaimMovementKeys();  // the arrows walk; the UI leaves them alone
    input = glm::vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")) + joystick_;
    const float len = glm::length(input);
    // Keys and joystick add up, so the sum is capped again: (1, 1) becomes about (0.71, 0.71), and
    // diagonals are no faster.
    if (len > 1.f) input /= len;
  }
  const glm::vec3 walk = WalkDirection(input) * speed;
  const float dt = Time::fixedDeltaTime;
  // Runs without input too, since gravity is applied inside Move.
  mover_->Move(walk, dt);

  glm::quat rot = t.rotation();
  if (glm::length(walk) > 1e-3f) {
    const float want = std::atan2(-walk.x, -walk.z);
    float have = YawOf(rot);
    const float maxTurn = glm::radians(turnSpeed) * dt;
    // At 540 degrees per second and a step of 0.02 s, it turns by at most 10.8 degrees.
    have += std::clamp(WrapAngle(want - have), -maxTurn, maxTurn);
    rot = glm::angleAxis(have, glm::vec3(0.f, 1.f, 0.f));
  }
  t.SetPositionAndRotation(mover_->Position(), rot);
  version_ = t.version();
}

}  // namespace eng
