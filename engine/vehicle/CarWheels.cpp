/*
 * Finds a car model's wheel objects by name, records where each rests in the car's space, and
 * later moves them to the poses of the physics vehicle. Bind has to run before Pose, which does
 * nothing while no wheel is bound. One index means the same wheel in kNames, the wheel slots, the
 * tuning mounts and the physics states.
 */
#include "engine/vehicle/CarWheels.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// Searches depth first and returns the first match, so a duplicate name further on is ignored. The
// starting transform itself is not tested.
SceneObject* FindBelow(const Transform& t, const std::string& name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().name() == name) return &c->gameObject();
    if (SceneObject* o = FindBelow(*c, name)) return o;
  }
  return nullptr;
}

}  // namespace

std::vector<Ref<SceneObject>> CarWheels::Find(const SceneObject& car) {
  std::vector<Ref<SceneObject>> out;
  bool any = false;
  for (const char* name : kNames) {
    SceneObject* o = FindBelow(car.transform(), name);
    any = any || o;
    // A missing wheel still takes its slot as null, which keeps the indices in step with kNames.
    out.emplace_back(o);
  }
  if (!any) out.clear();
  return out;
}

void CarWheels::Bind(const Transform& car, const std::vector<Ref<SceneObject>>& wheels, VehicleTuning& tuning) {
  count_ = 0;
  followers_.clear();
  const glm::quat carInv = glm::inverse(car.rotation());
  auto record = [&](SceneObject& o) {
    Wheel w;
    w.object = &o;
    w.rest = carInv * o.transform().rotation();
    w.centre = car.InverseTransformPoint(o.transform().position());
    return w;
  };
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    wheels_[i] = Wheel{};
    SceneObject* o = i < wheels.size() ? wheels[i].get() : nullptr;
    if (!o) continue;
    wheels_[i] = record(*o);
    ++count_;
    // Only the rear slots, 2 and 3, look for a second axle: "WheelRL" leads to "WheelRL2".
    if (i < 2) continue;
    if (SceneObject* second = FindBelow(car, std::string(kNames[i]) + kSecondAxleSuffix)) {
      followers_.push_back(record(*second));
      followers_.back().follows = static_cast<int>(i);
    }
  }
  ApplyMounts(tuning);
}

void CarWheels::ApplyMounts(VehicleTuning& tuning) const {
  if (count_ < 4) return;
  // The suspension settles by m·g / (4 · stiffness · m) under the car's weight.
  const float sag = 9.81f / (4.f * std::max(tuning.suspensionStiffness, 1.f));
  const float mount = std::clamp(tuning.suspensionRestLength - sag, 0.f, tuning.suspensionRestLength);
  for (std::size_t i = 0; i < 4; ++i) tuning.wheels[i].position = wheels_[i].centre + glm::vec3(0.f, mount, 0.f);
}

void CarWheels::Pose(const Transform& car, const std::array<WheelState, 4>& states) {
  if (count_ == 0) return;
  for (std::size_t i = 0; i < wheels_.size(); ++i)
    if (SceneObject* o = wheels_[i].object.get())
      // The state's rotation is chassis · steer · spin, about the car's own axes.
      o->transform().SetPositionAndRotation(states[i].position, states[i].rotation * wheels_[i].rest);
  // A second axle rides and rolls as the first one does, where the model put it.
  for (const Wheel& f : followers_) {
    SceneObject* o = f.object.get();
    const Wheel& lead = wheels_[static_cast<std::size_t>(f.follows)];
    if (!o || !lead.object) continue;
    const WheelState& s = states[static_cast<std::size_t>(f.follows)];
    // The gap between the axles is stored in the car's space, so it is turned into world space
    // before being added.
    o->transform().SetPositionAndRotation(s.position + car.rotation() * (f.centre - lead.centre), s.rotation * f.rest);
  }
}

}  // namespace eng
