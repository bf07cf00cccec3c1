/*
 * Places the camera each frame, either on a smoothed arm behind the car or at a held spot beside
 * the road from which it turns to watch. Update only reads the mode key; the placing happens in
 * LateUpdate, which needs a target and hands over to FollowBehind or WatchFromAside. Both work on
 * rt_, where the snap flag makes one pass skip the smoothing or choose a new spot. Both also use
 * the boom to keep walls out of the view.
 */
#include "engine/vehicle/DrivingCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CarController.h"

namespace eng {

ENG_REFLECTION(DrivingCamera) {
  t.Field("target", &DrivingCamera::target)
      .Field("mode", &DrivingCamera::mode)
      .Field("distance", &DrivingCamera::distance)
      .Field("height", &DrivingCamera::height)
      .Field("pitch", &DrivingCamera::pitch)
      .Field("lookAhead", &DrivingCamera::lookAhead)
      .Field("maxLookAhead", &DrivingCamera::maxLookAhead)
      .Field("followSharpness", &DrivingCamera::followSharpness)
      .Field("rotationSharpness", &DrivingCamera::rotationSharpness)
      .Field("fixedRange", &DrivingCamera::fixedRange)
      .Field("fixedLead", &DrivingCamera::fixedLead)
      .Field("fixedSide", &DrivingCamera::fixedSide)
      .Field("fixedHeight", &DrivingCamera::fixedHeight)
      .Field("boomRadius", &DrivingCamera::boomRadius);
  t.Op("ChangeCamera", &DrivingCamera::ChangeCamera).Op("Snap", &DrivingCamera::Snap);
}

namespace {

// Heading angle of a direction on the ground: 0 along -Z, positive turning left.
float YawOf(glm::vec3 d) { return std::atan2(-d.x, -d.z); }
// Inverse of YawOf: a yaw of a quarter turn gives -X, and YawOf turns that back into a quarter
// turn.
glm::vec3 DirOf(float yaw) { return {-std::sin(yaw), 0.f, -std::cos(yaw)}; }

// Brings an angle into the range from -pi up to, but not including, pi; 350 degrees becomes -10.
// fmod keeps the sign of its input, so a negative remainder needs one more turn added.
float WrapAngle(float a) {
  const float twoPi = glm::two_pi<float>();
  a = std::fmod(a + glm::pi<float>(), twoPi);
  if (a < 0.f) a += twoPi;
  return a - glm::pi<float>();
}

// Fraction of the way to close in one frame of `dt` at `sharpness` per second.
float Blend(float sharpness, float dt) { return 1.f - std::exp(-std::max(sharpness, 0.f) * dt); }

void LookFrom(Transform& t, glm::vec3 from, glm::vec3 at) {
  const glm::vec3 d = at - from;
  // Two points that coincide give no direction to normalize, so the camera moves and keeps its old
  // rotation.
  if (glm::dot(d, d) < 1e-8f) {
    t.SetPosition(from);
    return;
  }
  t.SetPositionAndRotation(from, glm::quatLookAt(glm::normalize(d), glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace

void DrivingCamera::ChangeCamera() {
  SetMode(mode == DrivingCameraMode::ThirdPerson ? DrivingCameraMode::Fixed : DrivingCameraMode::ThirdPerson);
}

void DrivingCamera::SetMode(DrivingCameraMode m) {
  mode = m;
  // The smoothed heading and pivot are not updated in Fixed mode, so easing on from them would
  // sweep the view across the map.
  Snap();
}

void DrivingCamera::Snap() {
  // The flag outlives this call when the component is inactive or has no target, so the first pass
  // that can place the camera still jumps.
  rt_.snap = true;
  if (isActiveAndEnabled()) LateUpdate();
}

void DrivingCamera::Awake() {
  if (!GetComponent<Camera>()) gameObject().AddComponent<Camera>();
}

void DrivingCamera::Update() {
  if (Input::GetKeyDown(KeyCode::C) || Input::GetKeyDown(KeyCode::JoystickY)) ChangeCamera();
}

void DrivingCamera::LateUpdate() {
  if (!target) return;
  if (mode == DrivingCameraMode::Fixed) WatchFromAside();
  else FollowBehind(Time::deltaTime);
  rt_.snap = false;
}

void DrivingCamera::FollowBehind(float dt) {
  CarController& car = *target;
  const Transform& ct = car.transform();
  glm::vec3 fwd = ct.forward();
  fwd.y = 0.f;
  const float flat = glm::length(fwd);
  // A car standing on its nose or tail has almost no heading on the ground; the last yaw is kept
  // then.
  const float targetYaw = flat > 1e-3f ? YawOf(fwd / flat) : rt_.yaw;
  const glm::vec3 pivot = ct.position() + glm::vec3(0.f, height, 0.f);
  // The view leads the car along the way it goes (backwards when it reverses).
  const float lead = std::clamp(car.ForwardSpeedKmh() / 3.6f * lookAhead, -maxLookAhead, maxLookAhead);

  if (rt_.snap) {
    rt_.yaw = targetYaw;
    rt_.pivot = pivot;
    rt_.lead = lead;
  } else {
    // Wrapping the difference turns the short way round: from 170 to -170 degrees is 20 degrees,
    // not -340.
    rt_.yaw = WrapAngle(rt_.yaw + WrapAngle(targetYaw - rt_.yaw) * Blend(rotationSharpness, dt));
    // At sharpness 8 a frame of 1/60 s closes about 12.5% of the gap. The exponential makes two
    // half frames close as much as one whole frame.
    rt_.pivot += (pivot - rt_.pivot) * Blend(followSharpness, dt);
    rt_.lead += (lead - rt_.lead) * Blend(rotationSharpness, dt);
  }
  const float p = glm::radians(pitch);
  const glm::vec3 heading = DirOf(rt_.yaw);
  // A unit vector from the camera towards the pivot. At 12 degrees and 7.5 m the camera wants to
  // be about 7.34 m behind the pivot and 1.56 m above it.
  const glm::vec3 arm = heading * std::cos(p) - glm::vec3(0.f, std::sin(p), 0.f);
  rt_.boom.radius = boomRadius;
  const glm::vec3 place = rt_.boom.Place(rt_.pivot, rt_.pivot - arm * distance, dt, rt_.snap);
  LookFrom(transform(), place, rt_.pivot + heading * rt_.lead);
}

void DrivingCamera::WatchFromAside() {
  const Transform& ct = target->transform();
  const glm::vec3 car = ct.position();
  const glm::vec3 seen = car + glm::vec3(0.f, 0.6f, 0.f);
  rt_.boom.radius = boomRadius;
  // The 5 cm of slack, used in PickFixedPlace too, keeps small errors in the measured length from
  // counting as a wall.
  const bool blocked = rt_.boom.FreeLength(seen, rt_.fixedPlace) < glm::distance(seen, rt_.fixedPlace) - 0.05f;
  if (rt_.snap || blocked || glm::distance(rt_.fixedPlace, car) > fixedRange) {
    glm::vec3 fwd = ct.forward(), right = ct.right();
    fwd.y = right.y = 0.f;
    // Too short a vector is left as it is, since normalizing it would divide by almost zero.
    if (glm::length(fwd) > 1e-3f) fwd = glm::normalize(fwd);
    if (glm::length(right) > 1e-3f) right = glm::normalize(right);
    if (!PickFixedPlace(car, fwd, right)) {
      // Walls all round (a narrow street): stand behind the car instead, as
      // close as the arm allows, rather than look at a wall.
      const glm::vec3 pivot = car + glm::vec3(0.f, height, 0.f);
      rt_.fixedPlace = rt_.boom.Place(pivot, pivot - fwd * distance + glm::vec3(0.f, fixedHeight * 0.5f, 0.f), 0.f, true);
    }
  }
  LookFrom(transform(), rt_.fixedPlace, seen);
}

// Stores the first spot with a clear line to the car and returns true; on false the stored spot is
// untouched. With the defaults it tries 35 m ahead at 7 m right, 7 m left, 3.5 m right and 3.5 m
// left, then the same sides at 17.5 m and 8.75 m.
bool DrivingCamera::PickFixedPlace(glm::vec3 car, glm::vec3 fwd, glm::vec3 right) {
  // The usual place first, then the other side of the road, then nearer ones.
  const glm::vec3 seen = car + glm::vec3(0.f, 0.6f, 0.f);
  for (float lead : {fixedLead, fixedLead * 0.5f, fixedLead * 0.25f})
    for (float side : {fixedSide, -fixedSide, fixedSide * 0.5f, -fixedSide * 0.5f}) {
      glm::vec3 place = car + fwd * lead + right * side;
      place.y = car.y + fixedHeight;
      if (rt_.boom.FreeLength(seen, place) >= glm::distance(seen, place) - 0.05f) {
        rt_.fixedPlace = place;
        return true;
      }
    }
  return false;
}

}  // namespace eng
