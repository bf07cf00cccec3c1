/*
 * Start looks up the OrbitalFollow on the virtual camera's object and keeps it; RotateCamera then
 * adds each drag straight to that component's angle. With no OrbitalFollow held, or no finger
 * down, a drag changes nothing.
 */
#include "game/world/CameraRotation.h"

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/world/OrbitalFollow.h"

namespace game {

ENG_REFLECTION(CameraRotation) {
  t.Field("virtualCamera", &CameraRotation::virtualCamera)
      .Field("orbitalFollow", &CameraRotation::orbitalFollow)
      .Op("RotateCamera", &CameraRotation::RotateCamera);
}

namespace {
constexpr float kDragGain = 5.f;
}

void CameraRotation::Start() {
  eng::SceneObject* cam = virtualCamera.get();
  // An unset virtual camera and one without the component both end as null, so the one log line
  // below covers both.
  orbitalFollow = cam ? cam->GetComponent<OrbitalFollow>() : nullptr;
  if (!orbitalFollow) eng::Debug::EngineLog("CameraRotation on \"" + name() + "\": its virtual camera has no OrbitalFollow");
}

void CameraRotation::RotateCamera(bool Check) {
  if (!Check) return;
  OrbitalFollow* orbit = orbitalFollow.get();
  if (!orbit || eng::Input::touchCount() == 0) return;
  // With a fixed step of 0.02 s, a movement of 10 adds 10 x 0.02 x 5 = 1 to the angle.
  orbit->orbitAngle += eng::Input::GetTouch(0).deltaPosition.x * eng::Time::fixedDeltaTime * kDragGain;
  orbit->recenterToTargetHeading = false;
}

}  // namespace game
