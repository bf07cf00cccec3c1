#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Scene;
class SceneObject;

// The vehicle package's test scene "EngineTestDriving": a flat ground with a
// road loop (a rounded rectangle, driven anticlockwise seen from above, start
// line on its south straight), three computer opponents on a staggered grid in
// three lanes behind the start line, the player's car "PlayerCar" on a pit lane
// inside the loop, the driving camera and the on-screen controls.
class EngineTestDriving {
 public:
  static constexpr const char* kName = "EngineTestDriving";
  static constexpr float kHalfLength = 60.f;   // m, centre line, along X
  static constexpr float kHalfDepth = 30.f;    // m, along Z
  static constexpr float kCornerRadius = 20.f; // m, centre line
  static constexpr float kRoadWidth = 12.f;
  static constexpr int kOpponents = 3;
  static constexpr float kLaneOffsets[kOpponents] = {-3.2f, 0.f, 3.2f};

  static void Register();  // idempotent; RegisterVehicle calls it
  static void Build(Scene& scene);

  // The loop's centre line, from the start line in driving order (a closed loop).
  static std::vector<glm::vec3> CenterLine();
  // A car standing on its origin at `position`, facing `yawDegrees` from -Z
  // (anticlockwise seen from above): Rigidbody, box collider, CarController,
  // a body and four wheel objects named as CarWheels expects.
  static SceneObject* MakeCar(const std::string& name, glm::vec3 position, float yawDegrees, glm::vec4 color,
                              SceneObject* parent = nullptr);
  // A flat static ground `size` metres across, its top at y = 0.
  static SceneObject* MakeGround(glm::vec2 size);
};

}  // namespace eng
