/*
 * Builds a small scene from code and registers it under kName. Box makes the collider objects at a
 * given place and size; Build then adds the bodies, the mover, the probes and the tags that tell
 * them apart. The player and the switch carry no box and are created directly.
 */
#include "engine/physics/testscenes/PhysicsTestScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/testscenes/PhysicsSwitch.h"
#include "engine/physics/testscenes/Shuttle.h"
#include "engine/physics/testscenes/TriggerProbe.h"

namespace eng {
namespace {

SceneObject* Box(Scene& s, const char* name, glm::vec3 pos, glm::vec3 size, bool trigger) {
  SceneObject* o = s.CreateObject(name);
  o->transform().SetPosition(pos);
  BoxCollider* b = o->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return o;
}

}  // namespace

void PhysicsTestScene::Build(Scene& s) {
  // Centred half its 1 m thickness below zero, so the top face lies at y = 0.
  SceneObject* ground = Box(s, "Ground", {0.f, -0.5f, 0.f}, {80.f, 1.f, 80.f}, false);
  ground->GetComponent<BoxCollider>()->walkable = true;
  ground->SetTag("Ground");

  Box(s, "Gate", {10.f, 1.5f, 0.f}, {4.f, 3.f, 4.f}, true)->AddComponent<TriggerProbe>();
  Box(s, "Zone", {0.f, 1.f, 20.f}, {3.f, 2.f, 3.f}, true)->AddComponent<TriggerProbe>();

  SceneObject* shuttle = Box(s, "Shuttle", {-8.f, 0.6f, 20.f}, {1.f, 1.f, 1.f}, false);
  shuttle->AddComponent<Rigidbody>()->isKinematic = true;
  Shuttle* path = shuttle->AddComponent<Shuttle>();
  // The path starts where the box was placed, so the first step makes no jump. It runs 16 m along
  // x, through the middle of the zone.
  path->from = {-8.f, 0.6f, 20.f};
  path->to = {8.f, 0.6f, 20.f};
  shuttle->AddComponent<TriggerProbe>();

  SceneObject* player = s.CreateObject("Player");
  player->SetTag("Player");
  player->AddComponent<CharacterMotor>();
  player->AddComponent<TriggerProbe>();

  // Starts just clear of the ground: 0.75 - 1.4 / 2 leaves 0.05 m.
  SceneObject* car = Box(s, "Car", {10.f, 0.75f, -12.f}, {1.8f, 1.4f, 4.2f}, false);
  car->SetTag("Car");
  car->AddComponent<Rigidbody>()->mass = 1200.f;
  car->AddComponent<TriggerProbe>();

  s.CreateObject("Switch")->AddComponent<PhysicsSwitch>()->target = player;
}

void PhysicsTestScene::Register() {
  static bool done = false;
  // Later calls return here, so the scene is registered once.
  if (done) return;
  done = true;
  SceneManager::Register(kName, &PhysicsTestScene::Build);
}

}  // namespace eng
