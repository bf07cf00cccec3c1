#pragma once
#include <glm/glm.hpp>

namespace eng {

class SceneObject;

// The town's daylight, shared by every outdoor scene so they all look alike:
// a warm afternoon sun from the south-west with shadows, a bright ambient so
// faces in shade stay readable on a phone, and a hazy horizon. Sets the
// scene-wide RenderSettings and makes the "Sun" object.
class KitSky {
 public:
  static constexpr glm::vec3 kSkyColor{0.74f, 0.84f, 0.93f};  // fog and camera background
  static constexpr glm::vec3 kSunDirection{0.5f, -0.78f, -0.38f};  // the way the light travels

  static SceneObject* Daylight(SceneObject* parent = nullptr, float shadowDistance = 110.f);
};

}  // namespace eng
