#pragma once
#include <string>

namespace eng {
class CarRescue;
class DrivingCamera;
class DrivingControls;
class RawImage;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class TownLayout;

// The player at the wheel: the driving camera (switched off until a car is
// taken) and the driving overlay with the on-screen controls, which drive
// whichever car the camera follows, and a framed minimap top left. The car
// the camera follows is watched by a CarRescue and put back on the road
// when it is lost (the overlay's reset button, or R, asks for it too).
class DrivingRig {
 public:
  struct Rig {
    eng::SceneObject* camera = nullptr;  // "DrivingCamera"
    eng::DrivingCamera* view = nullptr;
    eng::CarRescue* rescue = nullptr;  // puts the followed car back on the road
    eng::SceneObject* overlay = nullptr;  // switched off until a car is taken
    eng::DrivingControls* controls = nullptr;
    eng::SceneObject* minimapFrame = nullptr;
    eng::RawImage* minimap = nullptr;
  };

  static Rig Build(eng::Scene& scene);
  // Keeps the driven car inside `town`'s hedge and back on its roads when it
  // falls, leaves, gets stuck or lands on its roof.
  static void KeepInTown(Rig& rig, const TownLayout& town);
  // The overlay, under its own canvas below the scene's screens.
  static void Overlay(Rig& rig, const std::string& canvasName = "DrivingControlsCanvas");
  // For a scene with a speed read-out of its own: takes the overlay's
  // speedometer down, so the screen shows one speed.
  static void OwnSpeedReadout(Rig& rig);
};

}  // namespace game
