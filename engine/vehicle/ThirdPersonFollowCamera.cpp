#include "engine/vehicle/ThirdPersonFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_REFLECTION(ThirdPersonFollowCamera) {
  t.Field("target", &ThirdPersonFollowCamera::target)
      .Field("distance", &ThirdPersonFollowCamera::distance)
      .Field("height", &ThirdPersonFollowCamera::height)
      .Field("lookHeight", &ThirdPersonFollowCamera::lookHeight)
      .Field("followSharpness", &ThirdPersonFollowCamera::followSharpness)
      .Field("orbitSpeed", &ThirdPersonFollowCamera::orbitSpeed)
      .Field("recenterSpeed", &ThirdPersonFollowCamera::recenterSpeed)
      .Field("recenterDelay", &ThirdPersonFollowCamera::recenterDelay)
      .Field("avoidWalls", &ThirdPersonFollowCamera::avoidWalls)
      .Field("keyOrbitSpeed", &ThirdPersonFollowCamera::keyOrbitSpeed)
      .Field("minDistance", &ThirdPersonFollowCamera::minDistance)
      .Field("fadedAlpha", &ThirdPersonFollowCamera::fadedAlpha)
      .Field("boomRadius", &ThirdPersonFollowCamera::boomRadius)
      .Property("orbitAngle", [](ThirdPersonFollowCamera& c) { return Value(c.orbitAngle()); })
      .Property("armLength", [](ThirdPersonFollowCamera& c) { return Value(c.armLength()); })
      .Property("figureFaded", [](ThirdPersonFollowCamera& c) { return Value(c.figureFaded()); })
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

glm::vec3 ThirdPersonFollowCamera::Desired(float yawDeg, float up, float back) const {
  const glm::quat yaw = glm::angleAxis(glm::radians(yawDeg), glm::vec3(0.f, 1.f, 0.f));
  return follow_ + yaw * glm::vec3(0.f, up, back);  // behind = +Z of a -Z forward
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
  float keys = 0.f;
  // E and Return press the prompt in the world ("Talk"), so the turn keys are Z and C.
  if (Input::GetKey(KeyCode::Z) || Input::GetKey(KeyCode::JoystickLB)) keys -= 1.f;
  if (Input::GetKey(KeyCode::C) || Input::GetKey(KeyCode::JoystickRB)) keys += 1.f;
  const float byKeys = keys * keyOrbitSpeed * Time::deltaTime / std::max(orbitSpeed, 1e-3f);
  return (mouseDrag_ ? Input::GetAxis("Mouse X") : 0.f) + byKeys;
}

void ThirdPersonFollowCamera::Start() { SnapToTarget(); }

void ThirdPersonFollowCamera::OnDisable() { Fade(false); }

void ThirdPersonFollowCamera::SnapToTarget() {
  if (!target) return;
  yaw_ = Wrap180(Heading(target->transform()) + orbit_);
  follow_ = lastTarget_ = target->transform().position();
  const glm::vec3 look = follow_ + glm::vec3(0.f, lookHeight, 0.f);
  Transform& self = transform();
  self.SetPosition(Place(look, Desired(yaw_, height, distance), 0.f, true));
  self.LookAt(look);
  placed_ = true;
}

glm::vec3 ThirdPersonFollowCamera::Place(const glm::vec3& look, const glm::vec3& wanted, float dt, bool snap) {
  if (!avoidWalls) {
    arm_ = glm::distance(look, wanted);
    Fade(false);
    return wanted;
  }
  boom_.radius = boomRadius;
  glm::vec3 at = boom_.Place(look, wanted, dt, snap);
  arm_ = boom_.length();
  if (arm_ < minDistance) {
    // Cornered (a pillar, a wall at its back): look down from over the
    // character's head rather than from inside it.
    for (glm::vec2 rise : {glm::vec2(1.6f, 0.6f), glm::vec2(3.f, 0.3f), glm::vec2(3.5f, 0.1f)}) {  // up (m), share of the distance back
      const glm::vec3 over = Desired(yaw_, height + rise.x, distance * rise.y);
      const float free = boom_.FreeLength(look, over);
      if (free >= minDistance) {
        const glm::vec3 d = over - look;
        at = look + d / std::max(glm::length(d), 1e-4f) * free;
        arm_ = free;
        break;
      }
    }
  }
  Fade(arm_ < minDistance);
  return at;
}

void ThirdPersonFollowCamera::Fade(bool on) {
  if (on == faded_ || !target) {
    faded_ = on && target;
    return;
  }
  faded_ = on;
  for (MeshRenderer* r : target->GetComponentsInChildren<MeshRenderer>(true)) r->color.a = on ? fadedAlpha : 1.f;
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
  // Back behind a target that walks away from the camera, when asked to,
  // once the player has let go for a while. (CharacterMotor moves in the
  // physics step: its transform tells the motion.)
  const glm::vec3 now = t.position();
  const bool walking = glm::length(glm::vec2(now.x - lastTarget_.x, now.z - lastTarget_.z)) > 1e-3f;
  lastTarget_ = now;
  const float behind = Wrap180(heading - yaw_);
  if (recenterSpeed > 0.f && sinceDrag_ >= recenterDelay && walking && std::fabs(behind) < 90.f) {
    const float step = recenterSpeed * dt;
    yaw_ = Wrap180(std::fabs(behind) <= step ? heading : yaw_ + std::copysign(step, behind));
  }
  orbit_ = Wrap180(yaw_ - heading);

  // The arm hangs from a smoothed target; its heading follows the player's turn at once.
  follow_ = glm::mix(follow_, now, 1.f - std::exp(-followSharpness * dt));
  const glm::vec3 look = follow_ + glm::vec3(0.f, lookHeight, 0.f);
  Transform& self = transform();
  self.SetPosition(Place(look, Desired(yaw_, height, distance), dt, false));
  self.LookAt(look);
}

}  // namespace eng
