/*
 * Knocks a walker down and stands it up again. Hit is the way in: it checks the person, stops the
 * walk and stores the shove, then enables the component, and that runs OnEnable. OnEnable takes
 * the penalty and starts Recover, which slides the walker, waits and undoes what Hit changed.
 */
#include "game/rides/Dead.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/rides/Manager.h"
#include "game/world/Movement.h"

namespace game {

ENG_REFLECTION(Dead) {
  t.Field("animator", &Dead::animator)
      .Field("movement", &Dead::movement)
      .Field("capsuleCollider", &Dead::capsuleCollider)
      .Op("OnEnable", &Dead::OnEnable);
}

bool Dead::Hit(eng::SceneObject& person, glm::vec3 forward) {
  Dead* dead = person.GetComponent<Dead>();
  // An enabled component means the walker is down already, so a second contact costs nothing.
  if (!person.CompareTag(kTag) || !dead || dead->enabled()) return false;
  if (Manager* m = Manager::Instance.get()) m->ScreamSound();
  if (auto* walk = person.GetComponent<Movement>()) walk->SetEnabled(false);
  if (auto* capsule = person.GetComponent<eng::CapsuleCollider>()) capsule->SetEnabled(false);
  if (auto* anim = person.GetComponent<eng::Animator>()) anim->SetBool("Dead", true);
  forward.y = 0.f;
  // A heading with no horizontal length cannot be normalized, so it gives no slide. The shove must
  // be stored before SetEnabled, as OnEnable reads it.
  dead->shove_ = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.f);
  dead->SetEnabled(true);
  return true;
}

void Dead::OnEnable() {
  animator = gameObject().GetComponent<eng::Animator>();
  movement = gameObject().GetComponent<Movement>();
  capsuleCollider = gameObject().GetComponent<eng::CapsuleCollider>();
  if (Manager* m = Manager::Instance.get()) m->RemoveCrashCash();
  StartRoutine(Recover(shove_));
  shove_ = glm::vec3(0.f);
}

eng::Routine Dead::Recover(glm::vec3 shove) {
  // The shove: a short slide along the vehicle's heading.
  for (float t = 0.f; t < kShoveSeconds; t += eng::Time::deltaTime) {
    // 1.2 m over 0.25 s is 4.8 m/s.
    transform().SetPosition(transform().position() + shove * (kShoveMetres / kShoveSeconds) * eng::Time::deltaTime);
    co_await eng::NextFrame();
  }
  co_await eng::Seconds(kRecoverSeconds - kShoveSeconds);
  if (animator) animator->SetBool("Dead", false);
  if (movement) movement->SetEnabled(true);
  if (capsuleCollider) capsuleCollider->SetEnabled(true);
  gameObject().SetActive(false);
  // Off again, so that Hit accepts this walker next time.
  SetEnabled(false);
}

}  // namespace game
