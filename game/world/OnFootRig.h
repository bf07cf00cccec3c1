#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace eng {
class CharacterMotor;
class OnScreenJoystick;
class RawImage;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

// The player on foot: a character tagged "Player" walking with a
// CharacterMotor, its follow camera (the scene's main camera, the route line
// left out), and the on-foot overlay with the joystick and a framed minimap
// top right. The scene adds its own character components (MainPlayer...).
class OnFootRig {
 public:
  struct Options {
    glm::vec3 position{0.f};
    float yaw = 0.f;              // the way the character faces
    std::uint32_t look = 7u;      // PersonModel::RandomLook seed
    std::string name = "Driver";
    std::string canvasName = "DriverCanvasControls";
  };
  struct Rig {
    eng::SceneObject* character = nullptr;
    eng::CharacterMotor* motor = nullptr;
    eng::SceneObject* camera = nullptr;  // "DriverCamera"
    eng::SceneObject* overlay = nullptr;
    eng::OnScreenJoystick* stick = nullptr;
    eng::SceneObject* minimapFrame = nullptr;
    eng::RawImage* minimap = nullptr;
  };

  // The character and its camera.
  static Rig Build(eng::Scene& scene, const Options& options);
  // Its overlay, under its own canvas below the scene's screens; call after
  // the scene's other cameras are placed (canvases draw in scene order).
  static void Overlay(Rig& rig, const Options& options);
};

}  // namespace game
