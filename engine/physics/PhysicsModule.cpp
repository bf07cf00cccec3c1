/*
 * Registers the component types of physics, then its system, its scenario commands and its test
 * scene. The system is given as a function that fetches it, so this code holds no pointer to it.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SystemRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/testscenes/PhysicsTestScene.h"

namespace eng {

void RegisterPhysics() {
  ENG_REGISTER(BoxCollider);
  ENG_REGISTER(CapsuleCollider);
  ENG_REGISTER(CharacterMotor);
  ENG_REGISTER(Collider);
  ENG_REGISTER(MeshCollider);
  ENG_REGISTER(Rigidbody);
  ENG_REGISTER(SphereCollider);
  ENG_REGISTER(PhysicsSwitch);
  ENG_REGISTER(Shuttle);
  ENG_REGISTER(TriggerProbe);
  SystemRegistry::Add(200, [] { return &PhysicsSystem::Instance(); });
  AddPhysicsScenarioCommands();
  PhysicsTestScene::Register();
}

}  // namespace eng
