#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// A thin prop (a lamp post, a tree) that a car hitting it hard knocks over
// instead of stopping dead against it. Until then it is static world (its
// collider has no body). A body of at least `minimumCarMass` closing on it
// faster than `breakSpeed` knocks it over: the car keeps its speed along the
// prop and loses only the share of its closing speed that a body of `mass`
// would take off it; the prop's colliders go off (nothing left to catch a
// wheel on) and it tips over away from the car about its foot, sliding on
// with the push, and lies on the ground. A slower touch meets a prop that
// stands (its round collider lets a glancing car slide along it).
// `clearAfter` seconds after it lands the fallen prop is switched off.
class KnockOver : public eng::Component {
 public:
  float breakSpeed = 3.f;         // m/s closing speed along the contact normal
  float mass = 120.f;             // kg once knocked over
  float minimumCarMass = 400.f;   // kg: lighter bodies (a cone) never knock it over
  float fallHeight = 2.f;         // m from its foot to its middle: how fast it swings over
  float clearAfter = 8.f;         // s it lies on the ground before it is switched off

  // --- pure rules ---
  // The closing speed of a hit (velocity of the car relative to the prop,
  // the contact normal pointing from the car into the prop) knocks it over.
  static bool Knocks(const glm::vec3& relativeVelocity, const glm::vec3& normal, float breakSpeed);
  // The car's velocity after knocking over a prop of `propMass`: the part
  // along the normal shared as by a perfectly soft hit, the rest kept.
  static glm::vec3 CarVelocityAfter(const glm::vec3& before, const glm::vec3& normal, float carMass, float propMass);

  bool knocked() const { return knocked_; }

  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Routine Fall(glm::vec3 push, float closing);
  bool knocked_ = false;
};

}  // namespace game
