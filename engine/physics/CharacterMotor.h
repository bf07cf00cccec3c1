#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace eng {

class CharacterMover;
class SceneObject;

// The on-foot player: an upright capsule with its feet at the object's
// origin, walked by the "Horizontal" / "Vertical" axes (keys, gamepad stick)
// and the on-screen joystick, relative to the camera's view. It turns to face
// where it walks, falls under gravity, walks up ramps and steps up kerbs, and
// never passes through walls. It is a collider: triggers see it (by the
// object's tag and layer) and it pushes loose bodies out of its way.
//
// It moves in the physics step. Moving its transform by code places it there.
// A person model below it reads `currentSpeed` to walk in step.
class CharacterMotor : public Collider {
 public:
  CharacterMotor();
  CharacterMotor(const CharacterMotor& other);  // a copy starts without its capsule
  ~CharacterMotor() override;

  float speed = 4.f;         // m/s at full stick
  float turnSpeed = 540.f;   // degrees per second towards where it walks
  float radius = 0.3f;
  float height = 1.8f;       // feet to head
  float stepOffset = 0.35f;  // tallest kerb it steps up
  float slopeLimit = 45.f;   // steepest ground it walks up, degrees
  bool canMove = true;       // input moves it only while set
  // Walks relative to this object's view (a camera); none: forward is -Z.
  Ref<SceneObject> camera;

  // The on-screen joystick's value: x to the right, y forward, each -1..1.
  void SetJoystick(glm::vec2 value);
  glm::vec2 joystick() const { return joystick_; }
  void Teleport(glm::vec3 feet);

  float currentSpeed() const;  // horizontal, m/s, of the last step
  glm::vec3 velocity() const;
  bool isGrounded() const;

  ShapeKey Key() const override;
  bool BuildShape(const glm::vec3& scale, ShapeDesc& out) const override;
  bool OwnsBody() const override { return true; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void MakeMover();
  glm::vec3 WalkDirection(glm::vec2 input) const;

  std::unique_ptr<CharacterMover> mover_;
  glm::vec2 joystick_{0.f};
  ShapeKey built_;
  int builtLayer_ = -1;
  std::uint32_t version_ = 0;
};

}  // namespace eng
