#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class CapsuleCollider;
class SceneObject;
}  // namespace eng

namespace game {

class Movement;

// The knocked-down state of a town walker (tag "AIPeople"), switched off
// until a ride vehicle hits them. Hit: the scream, walking and the collider
// off, lying down ("Dead"), a shove along the vehicle's heading, and this
// component on, which takes the crash penalty (20 cash, nothing below 20)
// with its notice. 5 s of game time later the walker is reset (standing,
// walking, collider on) and switched off.
class Dead : public eng::Component {
 public:
  static constexpr const char* kTag = "AIPeople";
  static constexpr float kRecoverSeconds = 5.f;
  static constexpr float kShoveMetres = 1.2f;
  static constexpr float kShoveSeconds = 0.25f;

  eng::Ref<eng::Animator> animator;
  eng::Ref<Movement> movement;
  eng::Ref<eng::CapsuleCollider> capsuleCollider;

  // A ride vehicle heading along `forward` hit `person`; false when it is no
  // walker that can fall (or is down already).
  static bool Hit(eng::SceneObject& person, glm::vec3 forward);

  void OnEnable() override;

 private:
  eng::Routine Recover(glm::vec3 shove);
  glm::vec3 shove_{0.f};
};

}  // namespace game
