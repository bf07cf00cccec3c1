#pragma once
#include <string>

namespace eng {
class DrivingCamera;
class DrivingControls;
class RawImage;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

// The player at the wheel: the driving camera (switched off until a car is
// taken) and the driving overlay with the on-screen controls, which drive
// whichever car the camera follows, and a framed minimap top left.
class DrivingRig {
 public:
  struct Rig {
    eng::SceneObject* camera = nullptr;  // "DrivingCamera"
    eng::DrivingCamera* view = nullptr;
    eng::SceneObject* overlay = nullptr;  // switched off until a car is taken
    eng::DrivingControls* controls = nullptr;
    eng::SceneObject* minimapFrame = nullptr;
    eng::RawImage* minimap = nullptr;
  };

  static Rig Build(eng::Scene& scene);
  // The overlay, under its own canvas below the scene's screens.
  static void Overlay(Rig& rig, const std::string& canvasName = "DrivingControlsCanvas");
};

}  // namespace game
