#include "game/dealership/StopBuyer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace game {

ENG_REFLECTION(StopBuyer) {}

void StopBuyer::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Buyer")) return;
  // The collider may sit on a child of the walking figure: the agent's object is the buyer.
  eng::NavMeshAgent* agent = other.gameObject().GetComponentInParent<eng::NavMeshAgent>();
  eng::SceneObject& buyer = agent ? agent->gameObject() : other.gameObject();
  if (agent) agent->SetEnabled(false);
  if (auto* anim = buyer.GetComponentInChildren<eng::Animator>(true)) anim->SetBool("Move", false);
  buyer.transform().SetRotation(transform().rotation());
}

}  // namespace game
