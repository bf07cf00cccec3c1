#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/world/kit/CarStyle.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// The one builder of car models. A car stands on y = 0 at its object's
// origin, nose to the forward (-Z). Under the root: "Body" (the paint, tinted),
// "Trim" (glass, bumpers, plates), "HeadLights" and "BrakeLights" (glowing,
// switched by CarLights), one "Wheel.." object per wheel with a WheelVisual at
// the wheel's centre (4, or 6 for buses), and the points "Door" (where the
// driver gets in, beside the car) and "DriverSeat". The root carries CarBody
// and CarLights. Meshes are shared per style, whatever the paint.
class CarModel {
 public:
  static constexpr int kStyleCount = 8;

  struct Dimensions {
    float length = 0.f, width = 0.f, height = 0.f;
    float wheelbase = 0.f;   // front axle to the (first) rear axle
    float wheelRadius = 0.f;
    float wheelWidth = 0.f;
    float track = 0.f;       // between the left and right wheel centres
    float frontAxleZ = 0.f;  // local Z of the front axle (negative: forward)
    float rearAxleGap = 0.f; // > 0: a second rear axle this far behind the first
    glm::vec3 door{0.f};
    glm::vec3 driverSeat{0.f};
  };

  static Dimensions DimensionsOf(CarStyle style);
  static const char* StyleName(CarStyle style);
  // The paint a style wears when the scene does not choose (taxis and school buses are yellow).
  static glm::vec4 DefaultPaint(CarStyle style);

  static eng::SceneObject* Build(eng::SceneObject* parent, CarStyle style, const glm::vec4& paint,
                            const glm::vec3& position = glm::vec3(0.f), float yawDegrees = 0.f,
                            const std::string& name = "");
};

}  // namespace game
