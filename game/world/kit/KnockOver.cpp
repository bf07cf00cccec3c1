#include "game/world/kit/KnockOver.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace game {

ENG_REFLECTION(KnockOver) {
  t.Field("breakSpeed", &KnockOver::breakSpeed)
      .Field("mass", &KnockOver::mass)
      .Field("minimumCarMass", &KnockOver::minimumCarMass)
      .Field("fallHeight", &KnockOver::fallHeight)
      .Field("clearAfter", &KnockOver::clearAfter);
}

namespace {

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.f;
  return v;
}

}  // namespace

bool KnockOver::Knocks(const glm::vec3& relativeVelocity, const glm::vec3& normal, float breakSpeed) {
  const float closing = glm::dot(relativeVelocity, normal);
  return std::isfinite(closing) && closing > breakSpeed;
}

glm::vec3 KnockOver::CarVelocityAfter(const glm::vec3& before, const glm::vec3& normal, float carMass, float propMass) {
  const float len = glm::length(normal);
  if (!(len > 1e-6f) || !(carMass > 0.f)) return before;
  const glm::vec3 n = normal / len;
  const float closing = glm::dot(before, n);
  if (closing <= 0.f) return before;
  const float kept = carMass / (carMass + std::max(propMass, 0.f));
  return before - n * closing * (1.f - kept);
}

void KnockOver::OnCollisionEnter(const eng::Collision& collision) {
  if (knocked_) return;
  eng::Rigidbody* car = collision.rigidbody;
  if (!car || car->isKinematic || car->mass < minimumCarMass) return;
  // The contact's normal and the car's heading, flattened: a prop falls
  // along the ground, never into it.
  glm::vec3 push = Flat(collision.normal);
  if (glm::length(push) < 1e-3f) push = Flat(collision.relativeVelocity);
  if (glm::length(push) < 1e-3f) return;
  push = glm::normalize(push);
  if (!Knocks(Flat(collision.relativeVelocity), push, breakSpeed)) return;
  knocked_ = true;

  // The car had already stopped against the standing prop in this step:
  // give it back what a light body would have left it.
  const glm::vec3 before = collision.relativeVelocity;
  const glm::vec3 after = CarVelocityAfter(before, push, car->mass, mass);
  car->SetVelocity(after);
  // And none of the kick stopping dead gave it (nose up, spun round): a
  // snapping post does not throw a car about. The tyres take the turn back
  // up in the next step.
  car->SetAngularVelocity(glm::vec3(0.f));

  // Out of the way at once: it falls as a picture, nothing more to hit.
  for (eng::Collider* c : gameObject().GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(false);
  for (eng::MeshRenderer* r : gameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) r->isStatic = false;
  StartRoutine(Fall(push, std::max(glm::dot(before, push), 0.f)));
}

eng::Routine KnockOver::Fall(glm::vec3 push, float closing) {
  // Tips about its foot away from the car, swinging faster as it goes over,
  // and slides on with the push until it lies on the ground.
  eng::Transform& t = transform();
  const glm::quat upright = t.rotation();
  const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), push));
  const float arm = std::max(fallHeight, 0.5f);
  glm::vec3 foot = t.position();
  float angle = 0.f, rate = std::min(closing / arm, 4.f), slide = closing * 0.5f;
  constexpr float kFlat = 1.5707964f;
  while (angle < kFlat) {
    const float dt = std::max(eng::Time::deltaTime, 0.f);
    rate += 9.81f / arm * std::sin(std::max(angle, 0.05f)) * dt;
    angle = std::min(kFlat, angle + rate * dt);
    foot += push * slide * dt;
    slide *= std::max(0.f, 1.f - 2.5f * dt);
    t.SetPositionAndRotation(foot, glm::angleAxis(angle, axis) * upright);
    co_await eng::NextFrame();
  }
  co_await eng::Seconds(clearAfter);
  gameObject().SetActive(false);
}

}  // namespace game
