/*
 * Copies one vehicle's view numbers into the driving camera, where the angle becomes the pitch,
 * and registers the same numbers as reflected fields.
 */
#include "game/world/CameraSettings.h"

#include "engine/core/Reflection.h"
#include "engine/vehicle/DrivingCamera.h"

namespace game {

ENG_REFLECTION(CameraSettings) {
  t.Field("distance", &CameraSettings::distance).Field("height", &CameraSettings::height).Field("angle", &CameraSettings::angle);
}

void CameraSettings::ApplyTo(eng::DrivingCamera& camera) const {
  camera.distance = distance;
  camera.height = height;
  camera.pitch = angle;
}

}  // namespace game
