/*
 * Connects a scene object to a path-following motor. SetDestination plans on the active surface,
 * and Update then steps the motor and writes the new pose to the transform. The surface a path was
 * planned on is held until that path is dropped by ResetPath, Warp, disabling or a failed plan.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"

namespace eng {

ENG_REFLECTION(NavMeshAgent) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Property("destination", [](NavMeshAgent& a) { return Value(a.destination()); })
      .Property("remainingDistance", [](NavMeshAgent& a) { return Value(a.remainingDistance()); })
      .Property("hasPath", [](NavMeshAgent& a) { return Value(a.hasPath()); })
      .Property("arrived", [](NavMeshAgent& a) { return Value(a.arrived()); })
      .Property("velocity", [](NavMeshAgent& a) { return Value(a.velocity()); })
      .Op("ResetPath", &NavMeshAgent::ResetPath);
}

// Copies the tunable fields only; motor_, surface_ and destination_ keep their defaults, so the
// copy has nothing to follow.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Component(o),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      autoBraking(o.autoBraking),
      isStopped(o.isStopped),
      updateRotation(o.updateRotation) {}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(glm::vec3 target) {
  // Stored before planning, so destination() returns the last target asked for even when no path
  // was found.
  destination_ = target;
  auto surface = NavMesh::Active();
  if (!surface) {
    // Static, so the message is logged once for all agents together, not once per agent.
    static bool reported = false;
    if (!reported) {
      reported = true;
      Debug::EngineLog("NavMeshAgent: SetDestination on \"" + gameObject().name() +
                       "\" with no baked navigation mesh in the loaded scenes; it stays where it is");
    }
    ResetPath();
    return false;
  }
  if (!motor_.SetDestination(*surface, transform().position(), target)) {
    surface_.reset();
    return false;
  }
  surface_ = std::move(surface);
  return true;
}

void NavMeshAgent::ResetPath() {
  motor_.ResetPath();
  surface_.reset();
}

bool NavMeshAgent::Warp(glm::vec3 position) {
  ResetPath();
  // SamplePosition writes this only on success, so with no surface within 2 m the object still
  // moves, to exactly `position`.
  glm::vec3 on = position;
  auto surface = NavMesh::Active();
  const bool found = surface && surface->SamplePosition(position, 2.f, on);
  transform().SetPosition(on);
  return found;
}

float NavMeshAgent::remainingDistance() const { return motor_.RemainingDistance(); }
bool NavMeshAgent::arrived() const { return motor_.HasPath() && motor_.Arrived(); }

void NavMeshAgent::OnDisable() { ResetPath(); }

void NavMeshAgent::Update() {
  if (isStopped || !motor_.HasPath()) return;
  // Copied before each step so that a field changed mid-walk counts from the next frame.
  motor_.speed = speed;
  motor_.acceleration = acceleration;
  motor_.angularSpeed = angularSpeed;
  motor_.stoppingDistance = stoppingDistance;
  motor_.autoBraking = autoBraking;
  Transform& t = transform();
  glm::vec3 pos = t.position();
  glm::quat rot = t.rotation();
  // Step works on rot; with updateRotation off the object moves but gets this facing back.
  const glm::quat before = rot;
  motor_.Step(Time::deltaTime, pos, rot);
  if (updateRotation)
    t.SetPositionAndRotation(pos, rot);
  else
    t.SetPositionAndRotation(pos, before);
}

}  // namespace eng
