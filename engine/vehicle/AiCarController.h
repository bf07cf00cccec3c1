#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/WaypointPath.h"

namespace eng {

class CarController;
class SceneObject;

// A computer driver: drives its car along a waypoint path by the car's own
// control inputs, nothing else. It steers for a point a little ahead on the
// line, holds `targetSpeed` on the straights and brakes in time for corners
// (how sharp they are from the angles between the next waypoints), and when
// the car is stuck it backs off, steering the other way, and tries again.
// On a loop it counts laps past the first waypoint (the start line). While
// it drives, the car takes no player input; switched off, it lets go of the
// pedals and holds the brake.
class AiCarController : public Component {
 public:
  Ref<CarController> car;            // empty: the CarController on this object
  std::vector<glm::vec3> waypoints;  // world points in driving order...
  Ref<SceneObject> path;             // ...or the children of this object, in sibling order
  bool loop = true;
  float targetSpeed = 50.f;          // km/h where the road is straight
  float minCornerSpeed = 18.f;       // km/h, however sharp the corner
  float cornerGrip = 4.5f;           // m/s² of sideways pull it takes a corner with
  float brakeDeceleration = 5.f;     // m/s² it plans to brake with
  float cornerLookAhead = 45.f;      // m of road ahead checked for corners
  float laneOffset = 0.f;            // m to the right of the path
  float stuckSeconds = 2.f;          // pressing on without moving this long = stuck
  float reverseSeconds = 1.2f;       // how long it backs off
  int currentWaypoint = 0;           // the next waypoint ahead
  int laps = 0;                      // times past the start line after a whole lap
  bool finished = false;             // an open path: reached its end
  bool recovering = false;           // backing off after getting stuck

  void SetWaypoints(const std::vector<glm::vec3>& points);
  // Back to the start: the path re-read, laps and progress cleared.
  void Restart();
  // The line it drives (the path with its lane offset).
  const WaypointPath& line() const { return rt_.line; }
  // Distance along the line of the car's place.
  float progress() const { return rt_.s; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void BuildLine();
  void Track(glm::vec3 position);
  float PlannedSpeedKmh() const;
  float SteerFor(const CarController& c, glm::vec3 position, float kmh) const;
  CarController* Car() const;

  struct Runtime {
    WaypointPath line;
    bool built = false;
    float s = 0.f;            // distance along the line
    float driven = 0.f;       // along the line since the start (unwrapped)
    float lastLapAt = 0.f;    // `driven` when the last lap was counted
    float stuckFor = 0.f;
    float reverseFor = 0.f;
    float reverseSteer = 0.f;
    bool hadControl = true;   // the car's canControl before this driver took it
    bool tookControl = false;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime rt_;
};

}  // namespace eng
