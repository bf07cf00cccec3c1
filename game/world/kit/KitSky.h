#pragma once
#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// The town's daylight, shared by every outdoor scene so they all look alike:
// a warm afternoon sun from the south-west with shadows, a bright ambient so
// faces in shade stay readable on a phone, and a hazy horizon. Sets the
// scene-wide RenderSettings and makes the "Sun" object.
class KitSky {
 public:
  static constexpr glm::vec3 kSkyColor{0.74f, 0.84f, 0.93f};  // fog and camera background
  static constexpr glm::vec3 kSunDirection{0.5f, -0.78f, -0.38f};  // the way the light travels

  // How one scene's daylight differs: the town's own by default.
  struct Look {
    glm::vec3 ambient{0.68f, 0.67f, 0.72f};
    float fogStart = 70.f;  // m
    float fogEnd = 300.f;   // m
    float sunIntensity = 0.68f;
    float shadowDistance = 110.f;  // m
  };
  // A brighter sun in a nearer haze (the world test's drive).
  static Look Haze() { return {{0.56f, 0.56f, 0.62f}, 60.f, 260.f, 0.8f, 45.f}; }

  static eng::SceneObject* Daylight(eng::SceneObject* parent = nullptr, float shadowDistance = 110.f);
  static eng::SceneObject* Daylight(eng::SceneObject* parent, const Look& look);
};

}  // namespace game
