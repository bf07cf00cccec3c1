#pragma once
#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// Street furniture and small places, each one subtree placed at `position`
// and turned by `yaw` degrees (the prop's front is its forward, -Z). Static
// unless they move (goal markers).
class PropKit {
 public:
  static constexpr int kTreeKinds = 3;  // round crown, pine, tall poplar

  // A lamp post whose arm reaches forward over the road; the bulb glows.
  static eng::SceneObject* StreetLamp(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  static eng::SceneObject* Tree(eng::SceneObject* parent, const glm::vec3& position, int kind, float scale = 1.f);
  static eng::SceneObject* Bench(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  // A picket fence `length` metres long, centred, running along local X.
  static eng::SceneObject* Fence(eng::SceneObject* parent, const glm::vec3& position, float yaw, float length);
  // A shelter with a back pane, a roof, a bench inside and the stop's sign.
  static eng::SceneObject* BusStop(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  // A 20 m plot: canopy over two pump islands, a kiosk at the back, a price pylon.
  static eng::SceneObject* FuelStation(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  // Bright floating goal markers that bob and turn (FloatingMarker).
  static eng::SceneObject* GoalArrow(eng::SceneObject* parent, const glm::vec3& position, const glm::vec4& color);
  static eng::SceneObject* GoalRing(eng::SceneObject* parent, const glm::vec3& position, const glm::vec4& color,
                               float radius = 2.f);

  // The fuel station's plot points (its frame, y = 0 on the plot's ground).
  static constexpr glm::vec3 kFuelKioskDoor{0.f, 0.f, 3.f};
  static constexpr glm::vec3 kFuelPumps[2] = {{-4.5f, 0.f, -3.f}, {4.5f, 0.f, -3.f}};
};

}  // namespace game
