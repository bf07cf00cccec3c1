#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/kit/CarStyle.h"

namespace eng {
class CarController;
class Camera;
class RenderTexture;
class SceneObject;
}  // namespace eng

namespace game {

class GpsHandler;
class MapLookAtCamera;
class Movement;
class Waypoint;

// The moving pieces of the town that scene builders place by name: paths,
// traffic cars and pedestrians on them, the player's car, the route line and
// the map camera. Each is one subtree from the kit's models with this
// subsystem's components wired in.
class WorldPieces {
 public:
  enum class Mode { Loop, BackAndForth, Random };

  static constexpr float kTrafficSpeed = 8.f;    // m/s (about 29 km/h)
  static constexpr float kWalkingSpeed = 1.4f;   // m/s

  // The closed loop through `loop` with extra points so no two neighbours are
  // more than `spacing` apart (the corners kept).
  static std::vector<glm::vec3> Densify(const std::vector<glm::vec3>& loop, float spacing);

  // A path "name" with one child point per position ("Point0"...), each
  // with a PointColor marker in `markerColor`.
  static Waypoint* Path(eng::SceneObject* parent, const std::string& name, const std::vector<glm::vec3>& points,
                        const glm::vec4& markerColor = glm::vec4(1.f, 0.8f, 0.f, 1.f));

  // A traffic car standing on point `startPoint` of `path`, looking at the
  // next one, which it drives to and on round the loop: tagged "TrafficCar",
  // a kinematic body, a StopAI with its "StopVolume" trigger ahead of the
  // bonnet, wheels turning with RotateTyre.
  static Movement* TrafficCar(eng::SceneObject* parent, const std::string& name, CarStyle style,
                              const glm::vec4& paint, Waypoint* path, int startPoint, float speed = kTrafficSpeed);

  // A person standing on point `startPoint` of `path`, walking it in `mode`.
  static Movement* Pedestrian(eng::SceneObject* parent, const std::string& name, std::uint32_t look, Waypoint* path,
                              int startPoint, Mode mode, float speed = kWalkingSpeed);

  // A car for the player: tagged "Player", a CarController on a dynamic
  // body with a box collider round the model, and its CameraSettings.
  static eng::CarController* PlayerCar(eng::SceneObject* parent, const std::string& name, CarStyle style,
                                       const glm::vec4& paint, const glm::vec3& position, float yawDegrees);

  // The navigation line: a wide ribbon on the "Line" layer (Layer) that a
  // GpsHandler keeps on the route from `from` to `target`.
  static GpsHandler* RouteLine(eng::SceneObject* parent, const std::string& name);

  // A top-down camera `height` above the ground drawing into `texture`,
  // following its target with MapLookAtCamera (set the target later).
  static MapLookAtCamera* MapCamera(eng::SceneObject* parent, const std::string& name,
                                    std::shared_ptr<eng::RenderTexture> texture, float height = 120.f,
                                    float halfHeight = 45.f);
};

}  // namespace game
