// The scenario commands of physics:
//   enter BODYREF TRIGGERREF   places the body's object in the middle of the
//                              trigger and runs frames until the trigger's
//                              enter has reached the components (at most 1 s)
//   leave BODYREF TRIGGERREF   places it just outside, until the exit has
//                              reached them
// A body already inside (or outside) is still placed, and the command holds
// at once. A dynamic body is put down at rest.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"

namespace eng {
namespace {

constexpr float kMaxSeconds = 1.f;
constexpr float kClearance = 0.5f;  // m between the body and the trigger after `leave`

// Where `enter` took each object from: `leave` goes back out that side.
struct Came {
  Ref<SceneObject> object;
  glm::vec3 from{0.f};
};
std::vector<Came>& CameFrom() {
  static std::vector<Came> list;
  return list;
}

Collider* TriggerOf(ScenarioContext& s, const ScenarioRef& ref, std::string& error) {
  Value v;
  if (!s.Resolve(ref, v, error)) return nullptr;
  if (auto* c = dynamic_cast<Collider*>(v.AsComponent()); c && c->isTrigger) return c;
  SceneObject* o = v.AsObject();
  if (!o) {
    error = ref.text + " is not an object";
    return nullptr;
  }
  for (Collider* c : o->GetComponentsInChildren<Collider>(true))
    if (c->isTrigger) return c;
  error = ref.text + " has no trigger collider";
  return nullptr;
}

// The box around the solid colliders the object moves with.
Bounds BodyBounds(SceneObject& mover) {
  bool any = false;
  Bounds b(mover.transform().position(), glm::vec3(0.f));
  for (Collider* c : mover.GetComponentsInChildren<Collider>()) {
    if (c->isTrigger || !c->enabled()) continue;
    if (!any)
      b = c->bounds();
    else
      b.Encapsulate(c->bounds());
    any = true;
  }
  return b;
}

float HalfAlong(const Bounds& b, const glm::vec3& dir) {
  const glm::vec3 e = b.extents();
  return std::fabs(dir.x) * e.x + std::fabs(dir.z) * e.z;
}

std::string Why(SceneObject& mover, const Collider& trigger, BodyHandle body) {
  if (!(Time::timeScale > 0.f)) return " (the time scale is 0: no physics steps ran)";
  PhysicsWorld& w = PhysicsSystem::Instance().world();
  const int a = w.Layer(body), b = trigger.gameObject().layer();
  if (a >= 0 && b >= 0 && b < 32 && !w.GetLayerCollision(a, b))
    return " (layers " + std::to_string(a) + " and " + std::to_string(b) + " ignore each other)";
  if (!mover.GetComponentInParent<Rigidbody>() && !mover.GetComponent<CharacterMotor>() && !trigger.attachedRigidbody())
    return " (neither side has a Rigidbody: two static colliders never meet)";
  if (!trigger.isActiveAndEnabled()) return " (the trigger is switched off)";
  return "";
}

std::string EnterOrLeave(ScenarioContext& s, const ScenarioCommand& c, bool enter) {
  if (c.refs.size() < 2) return std::string(enter ? "enter" : "leave") + " needs a body and a trigger";
  std::string error;
  SceneObject* target = s.ResolveObject(c.refs[0], error);
  if (!target) return error;
  Collider* trigger = TriggerOf(s, c.refs[1], error);
  if (!trigger) return error;

  PhysicsSystem& sys = PhysicsSystem::Instance();
  sys.SyncTransforms();
  // The object that carries the body moves (a car's root, not its wheel).
  SceneObject* mover = target;
  if (Rigidbody* rb = target->GetComponentInParent<Rigidbody>()) mover = &rb->gameObject();
  const BodyHandle body = sys.BodyOf(*mover);
  if (!body) return c.refs[0].text + " has no collider or body to move";

  const std::string verb = enter ? "enter" : "leave";
  const std::string wanted = c.refs[0].text + " to " + verb + " " + c.refs[1].text + " within 1 s";
  if (!trigger->isActiveAndEnabled()) return "expected " + wanted + ", saw the trigger switched off";
  const Bounds tb = trigger->bounds();
  const Bounds bb = BodyBounds(*mover);
  Transform& t = mover->transform();
  glm::vec3 shift(0.f);
  auto& came = CameFrom();
  const auto mine = [&](const Came& k) { return !k.object || k.object.get() == mover; };
  if (enter) {
    std::erase_if(came, mine);
    came.push_back({Ref<SceneObject>(mover), bb.center});
    shift = tb.center - bb.center;
    // Keep its height when it already spans the trigger's (a car on the road).
    if (bb.min().y <= tb.max().y && bb.max().y >= tb.min().y) shift.y = 0.f;
  } else {
    glm::vec3 dir(bb.center.x - tb.center.x, 0.f, bb.center.z - tb.center.z);
    if (glm::length(dir) < 0.25f)
      for (const Came& k : came)
        if (k.object.get() == mover) dir = glm::vec3(k.from.x - tb.center.x, 0.f, k.from.z - tb.center.z);
    std::erase_if(came, mine);
    dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 place = tb.center + dir * (HalfAlong(tb, dir) + HalfAlong(bb, dir) + kClearance);
    shift = glm::vec3(place.x - bb.center.x, 0.f, place.z - bb.center.z);
  }
  const glm::vec3 to = t.position() + shift;
  if (CharacterMotor* m = mover->GetComponent<CharacterMotor>())
    m->Teleport(to);
  else
    t.SetPosition(to);
  if (Rigidbody* rb = mover->GetComponent<Rigidbody>(); rb && !rb->isKinematic) {
    rb->SetVelocity(glm::vec3(0.f));  // it stays where it was put
    rb->SetAngularVelocity(glm::vec3(0.f));
  }

  Ref<Collider> trig(trigger);
  Ref<SceneObject> moved(mover);
  const bool done = s.StepUntil([&] { return !trig || !moved || sys.IsInside(*trig, body) == enter; }, kMaxSeconds);
  if (!trig) return "expected " + wanted + ", saw the trigger destroyed";
  if (!moved) return "expected " + wanted + ", saw " + c.refs[0].text + " destroyed";
  if (done) return "";
  return "expected " + wanted + ", saw no " + (enter ? "enter" : "exit") + " reach its components" +
         Why(*mover, *trig, body);
}

}  // namespace

void AddPhysicsScenarioCommands() {
  ScenarioExtensions::AddCommand(
      "enter", [](ScenarioContext& s, const ScenarioCommand& c) { return EnterOrLeave(s, c, true); });
  ScenarioExtensions::AddCommand(
      "leave", [](ScenarioContext& s, const ScenarioCommand& c) { return EnterOrLeave(s, c, false); });
}
}  // namespace eng
