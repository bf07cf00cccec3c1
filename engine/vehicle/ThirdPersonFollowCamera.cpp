#include "engine/vehicle/ThirdPersonFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_REFLECT(ThirdPersonFollowCamera) {
  t.Field("target", &ThirdPersonFollowCamera::target)
      .Field("distance", &ThirdPersonFollowCamera::distance)
      .Field("height", &ThirdPersonFollowCamera::height)
      .Field("lookHeight", &ThirdPersonFollowCamera::lookHeight)
      .Field("followSharpness", &ThirdPersonFollowCamera::followSharpness)
      .Field("orbitSpeed", &ThirdPersonFollowCamera::orbitSpeed)
      .Field("recenterSpeed", &ThirdPersonFollowCamera::recenterSpeed)
      .Field("recenterDelay", &ThirdPersonFollowCamera::recenterDelay)
      .Field("avoidWalls", &ThirdPersonFollowCamera::avoidWalls)
      .Property("orbitAngle", [](ThirdPersonFollowCamera& c) { return Value(c.orbitAngle()); })
      .Op("SnapToTarget", &ThirdPersonFollowCamera::SnapToTarget);
}

namespace {
float Heading(const Transform& t) {
  const glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(-f.x, -f.z));
}
float Wrap180(float a) {
  a = std::fmod(a + 180.f, 360.f);
  if (a < 0.f) a += 360.f;
  return a - 180.f;
}
bool OverUi(glm::vec2 px) {
  UiSystem* ui = UiSystem::Current();
  return ui && ui->Raycast(px) != nullptr;
}
}  // namespace

glm::vec3 ThirdPersonFollowCamera::Desired(float yawDeg) const {
  const Transform& t = target->transform();
  const glm::quat yaw = glm::angleAxis(glm::radians(yawDeg), glm::vec3(0.f, 1.f, 0.f));
  return t.position() + yaw * glm::vec3(0.f, height, distance);  // behind = +Z of a -Z forward
}

// How far to orbit this frame: the drag of a pointer that began off the UI.
float ThirdPersonFollowCamera::OrbitInput() {
  const auto& touches = Input::touches();
  if (!touches.empty()) {
    mouseDrag_ = false;
    float dx = 0.f;
    bool still = false;
    for (const Touch& t : touches) {
      if (t.phase == TouchPhase::Began && finger_ == -1000 && !OverUi(t.position)) finger_ = t.fingerId;
      if (t.fingerId != finger_) continue;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        finger_ = -1000;
        continue;
      }
      still = true;
      dx = t.deltaPosition.x * 0.1f;  // the scale of the "Mouse X" axis
    }
    if (!still) finger_ = -1000;
    return dx;
  }
  finger_ = -1000;
  if (Input::GetMouseButtonDown(0)) mouseDrag_ = !OverUi(Input::mousePosition());
  if (!Input::GetMouseButton(0)) mouseDrag_ = false;
  return mouseDrag_ ? Input::GetAxis("Mouse X") : 0.f;
}

void ThirdPersonFollowCamera::Start() { SnapToTarget(); }

void ThirdPersonFollowCamera::SnapToTarget() {
  if (!target) return;
  yaw_ = Wrap180(Heading(target->transform()) + orbit_);
  Transform& self = transform();
  const glm::vec3 look = target->transform().position() + glm::vec3(0.f, lookHeight, 0.f);
  self.SetPosition(Desired(yaw_));
  self.LookAt(look);
  lastTarget_ = target->transform().position();
  placed_ = true;
}

void ThirdPersonFollowCamera::LateUpdate() {
  if (!target) return;
  if (!placed_) SnapToTarget();
  const float dt = Time::deltaTime;
  const Transform& t = target->transform();
  const float heading = Heading(t);

  const float drag = OrbitInput();
  if (drag != 0.f) {
    yaw_ = Wrap180(yaw_ + drag * orbitSpeed);
    sinceDrag_ = 0.f;
  } else {
    sinceDrag_ += dt;
  }
  // Back behind a target that walks away from the camera, once the player has
  // let go for a while. (CharacterMotor moves in the physics step: its
  // transform tells the motion.)
  const glm::vec3 now = t.position();
  const bool walking = glm::length(glm::vec2(now.x - lastTarget_.x, now.z - lastTarget_.z)) > 1e-3f;
  lastTarget_ = now;
  const float behind = Wrap180(heading - yaw_);
  if (recenterSpeed > 0.f && sinceDrag_ >= recenterDelay && walking && std::fabs(behind) < 90.f) {
    const float step = recenterSpeed * dt;
    yaw_ = Wrap180(std::fabs(behind) <= step ? heading : yaw_ + std::copysign(step, behind));
  }
  orbit_ = Wrap180(yaw_ - heading);
  const float k = 1.f - std::exp(-followSharpness * dt);

  Transform& self = transform();
  glm::vec3 place = Desired(yaw_);
  place = glm::mix(self.position(), place, k);
  const glm::vec3 look = t.position() + glm::vec3(0.f, lookHeight, 0.f);
  if (avoidWalls) {
    // Nothing solid between the point looked at and the camera (the target's own body aside).
    const glm::vec3 back = place - look;
    const float len = glm::length(back);
    if (len > 1e-3f) {
      PhysicsSystem& sys = PhysicsSystem::Instance();
      const BodyHandle own = sys.BodyOf(*target);
      auto h = sys.world().Raycast(look, back / len, len, LayerMask::kDefaultRaycastLayers, false, own);
      if (h) place = look + back / len * std::max(0.3f, h->distance - 0.2f);
    }
  }
  self.SetPosition(place);
  self.LookAt(look);
}

}  // namespace eng
