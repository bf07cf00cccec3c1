#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Scene;

// The engine's drawing test scene "EngineTestRender": a ground plane with a
// road, a town of 2,000 static boxes, a composite car casting its shadow on
// the grass, a route line, confetti, the main camera, a top-down minimap
// camera drawing into a render texture, and a canvas with an info panel and
// its text, a 60 % progress bar and the minimap. The window smoke test
// (tests/smoke/window_render.sh) checks a screenshot of it at 1280 x 720 and
// knows the camera, the colours and the layout below; change them together.
class RenderTestScene {
 public:
  static constexpr const char* kName = "EngineTestRender";
  static constexpr int kBoxes = 2000;

  // The main camera, looking down the road into the town (60 degrees high).
  static constexpr glm::vec3 kCameraPosition{0.f, 7.f, 16.f};
  static constexpr glm::vec3 kCameraTarget{0.f, 1.f, -20.f};
  // The sun's direction of travel: shadows fall to +X and towards the camera.
  static constexpr glm::vec3 kSunDirection{0.5f, -0.7f, 0.5f};

  static constexpr glm::vec4 kGrass{0.42f, 0.58f, 0.30f, 1.f};
  static constexpr glm::vec4 kRoad{0.34f, 0.34f, 0.37f, 1.f};
  static constexpr glm::vec4 kRoute{0.10f, 0.55f, 1.00f, 1.f};
  static constexpr glm::vec4 kPanel{0.11f, 0.17f, 0.31f, 1.f};
  static constexpr glm::vec4 kBarBack{0.16f, 0.16f, 0.18f, 1.f};
  static constexpr glm::vec4 kBarFill{1.00f, 0.60f, 0.08f, 1.f};
  static constexpr float kBarAmount = 0.6f;

  // Registers the scene (once; later calls do nothing).
  static void Register();
  static void Build(Scene& scene);
};

}  // namespace eng
