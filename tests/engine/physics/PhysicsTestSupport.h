/*
 * Gives the component tests a shared fixture and helpers that build objects and run frames. A test
 * creates its objects first and then calls Step, which drives the whole engine loop. The fixture
 * registers the physics system after a reset and takes it out again at the end, so that tests
 * share no objects.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/testscenes/TriggerProbe.h"

namespace phystest {

using eng::SceneObject;

// One frame of exactly one physics step.
inline void Step(int n = 1) {
  for (int i = 0; i < n; ++i) eng::Engine::RunFrame(0.02f);
}

inline SceneObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false,
                        SceneObject* parent = nullptr) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetPosition(pos);
  eng::BoxCollider* b = o->AddComponent<eng::BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return o;
}

// The centre is half the height below zero, so the top face lies at y = 0 and a resting unit box
// has its centre at 0.5.
inline SceneObject* Ground() { return Box("Ground", {0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f}); }

inline eng::TriggerProbe* Probe(SceneObject* o) { return o->AddComponent<eng::TriggerProbe>(); }

// A clean engine with the physics system in the frame loop.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
  }
  void TearDown() override {
    eng::Engine::Reset();
    eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
    eng::Input::Reset();
  }
};

}  // namespace phystest
