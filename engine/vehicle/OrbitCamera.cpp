/*
 * Turns pointer input into yaw, pitch and distance once a frame, then places the camera that far
 * from the target and aims it at the centre. LateUpdate sets the order: ReadPointer changes the
 * angles through Orbit and Zoom, the idle turn is added, and Place applies the limits, consults
 * the boom and writes the transform. Who owns a press is settled when it begins and kept in rt_
 * until everything is released.
 */
#include "engine/vehicle/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_REFLECTION(OrbitCamera) {
  t.Field("target", &OrbitCamera::target)
      .Field("targetOffset", &OrbitCamera::targetOffset)
      .Field("distance", &OrbitCamera::distance)
      .Field("minDistance", &OrbitCamera::minDistance)
      .Field("maxDistance", &OrbitCamera::maxDistance)
      .Field("yaw", &OrbitCamera::yaw)
      .Field("pitch", &OrbitCamera::pitch)
      .Field("minPitch", &OrbitCamera::minPitch)
      .Field("maxPitch", &OrbitCamera::maxPitch)
      .Field("rotateSpeed", &OrbitCamera::rotateSpeed)
      .Field("zoomSpeed", &OrbitCamera::zoomSpeed)
      .Field("pinchSpeed", &OrbitCamera::pinchSpeed)
      .Field("autoRotate", &OrbitCamera::autoRotate)
      .Field("autoRotateSpeed", &OrbitCamera::autoRotateSpeed)
      .Field("autoRotateDelay", &OrbitCamera::autoRotateDelay)
      .Field("avoidWalls", &OrbitCamera::avoidWalls)
      .Field("boomRadius", &OrbitCamera::boomRadius);
  t.Op("Orbit", &OrbitCamera::Orbit).Op("Zoom", &OrbitCamera::Zoom);
}

namespace {

bool OverUi(glm::vec2 px) {
  const UiSystem* ui = UiSystem::Current();
  return ui && ui->Raycast(px) != nullptr;
}

// A finger in its last frame is still in the touch list; counting it would keep a finished press
// alive or feed a pinch.
bool Live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

}  // namespace

void OrbitCamera::Orbit(float yawDegrees, float pitchDegrees) {
  // Wrapping keeps yaw small however long it turns: 350 + 20 gives 10. fmod keeps the sign, so
  // -350 - 20 gives -10, the same heading as 350.
  yaw = std::fmod(yaw + yawDegrees, 360.f);
  // Never straight up or down: the view would have no up.
  const float lo = std::max(std::min(minPitch, maxPitch), -89.f), hi = std::max(std::min(std::max(minPitch, maxPitch), 89.f), lo);
  pitch = std::clamp(pitch + pitchDegrees, lo, hi);
}

void OrbitCamera::Zoom(float metres) {
  // The floor of 0.1 m keeps the camera off the centre, where Place would have no direction to
  // normalize. hi is at least lo, as std::clamp requires.
  const float lo = std::max(0.1f, std::min(minDistance, maxDistance)), hi = std::max(lo, maxDistance);
  distance = std::clamp(distance + metres, lo, hi);
}

glm::vec3 OrbitCamera::CameraPosition() const {
  const glm::vec3 centre = (target ? target->transform().position() : glm::vec3(0.f)) + targetOffset;
  const float y = glm::radians(yaw), p = glm::radians(pitch);
  // The bracket is a unit vector, so distance alone sets the arm: yaw 90, pitch 0 and distance 7
  // give an offset of (7, 0, 0).
  return centre + glm::vec3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)) * distance;
}

void OrbitCamera::Awake() {
  if (!GetComponent<Camera>()) gameObject().AddComponent<Camera>();
}

void OrbitCamera::ReadPointer() {
  std::vector<Touch> fingers;
  for (const Touch& t : Input::touches())
    if (Live(t)) fingers.push_back(t);
  const bool mouse = Input::GetMouseButton(0);
  const bool pressing = mouse || !fingers.empty();

  if (!pressing) {
    rt_.dragging = rt_.blocked = false;
    rt_.pinch = -1.f;
  } else if (!rt_.dragging && !rt_.blocked) {
    // A new press: the camera's unless it landed on a control.
    const glm::vec2 at = fingers.empty() ? Input::mousePosition() : fingers[0].position;
    // Tested only as the press begins, so sliding off a button does not start an orbit, and a drag
    // may pass over controls.
    rt_.blocked = OverUi(at);
    rt_.dragging = !rt_.blocked;
  }

  if (rt_.dragging && fingers.size() >= 2) {
    const float spread = glm::distance(fingers[0].position, fingers[1].position);
    // The first frame of a pinch only records the spread, so the zoom does not jump. From 200 to
    // 250 px at 0.02 is Zoom(-1), one metre nearer.
    if (rt_.pinch >= 0.f) Zoom(-(spread - rt_.pinch) * pinchSpeed);  // fingers apart: closer
    rt_.pinch = spread;
    rt_.sinceDrag = 0.f;
  } else {
    rt_.pinch = -1.f;
    if (rt_.dragging) {
      const float dx = Input::GetAxis("Mouse X"), dy = Input::GetAxis("Mouse Y");
      if (dx != 0.f || dy != 0.f) Orbit(dx * rotateSpeed, -dy * rotateSpeed);
      // Reset even while the pointer rests, so the idle turn's delay counts from the release.
      rt_.sinceDrag = 0.f;
    }
  }

  const float wheel = Input::mouseScrollDelta().y;
  if (wheel != 0.f) Zoom(-wheel * zoomSpeed);  // wheel up: closer
}

void OrbitCamera::LateUpdate() {
  ReadPointer();
  const float dt = Time::unscaledDeltaTime;  // menus orbit even while the game is paused
  rt_.sinceDrag += dt;
  if (autoRotate && !rt_.dragging && rt_.sinceDrag >= autoRotateDelay) Orbit(autoRotateSpeed * dt, 0.f);
  Place();
}

void OrbitCamera::Place() {
  Orbit(0.f, 0.f);  // limits set after the fact still hold
  Zoom(0.f);
  const glm::vec3 centre = (target ? target->transform().position() : glm::vec3(0.f)) + targetOffset;
  glm::vec3 from = CameraPosition();
  if (avoidWalls) {
    rt_.boom.radius = boomRadius;
    // Only `from` is shortened; `distance` keeps the zoom the player chose.
    from = rt_.boom.Place(centre, from, Time::unscaledDeltaTime);
  }
  transform().SetPositionAndRotation(from, glm::quatLookAt(glm::normalize(centre - from), glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace eng
