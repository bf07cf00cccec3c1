#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class CarController;
class DrivingCamera;

// Why a car is put back on the road.
enum class RescueReason { None, Fell, OutOfBounds, Stuck, OnRoof, Asked };

// When a car needs putting back on the road: it has dropped below the
// ground, left the playable area, sat with the gas held and made no headway,
// or lain on its side or roof, each for long enough that it is no bump or
// a moment's wheelspin. Pure rules: the numbers in, a reason out.
struct RescueRules {
  float groundY = 0.f;             // m: the height of the ground
  float fallDepth = 3.f;           // m below the ground: fallen through or off the edge
  glm::vec2 boundsMin{-1e6f};      // the playable area on the ground (x, z), m
  glm::vec2 boundsMax{1e6f};
  float stuckSeconds = 4.f;        // s with the gas held and no headway
  float stuckSpeedKmh = 2.f;       // km/h: slower than this is no headway
  float tippedUpY = 0.35f;         // the car's up below this (world y): on its side or roof
  float tippedSeconds = 2.5f;      // s lying tipped
  float outOfBoundsSeconds = 1.f;  // s outside the area (a graze of the line is forgiven)
};

// One car's state as the rules read it, each step.
struct RescueSample {
  glm::vec3 position{0.f};
  float upY = 1.f;        // the car's up vector, world y
  float speedKmh = 0.f;
  bool gasHeld = false;   // the driver asks to move (gas or reverse)
};

// The timers of one car between steps.
class RescueWatch {
 public:
  // The reason to rescue now, or None. After a reason the timers start over.
  RescueReason Step(const RescueRules& rules, const RescueSample& s, float dt);
  void Reset() { stuck_ = tipped_ = outside_ = 0.f; }

 private:
  float stuck_ = 0.f, tipped_ = 0.f, outside_ = 0.f;
};

// A place on a road a rescued car is put: its centre and the road's direction.
struct RoadSpot {
  glm::vec3 position{0.f};
  glm::vec3 along{0.f, 0.f, -1.f};  // either way along the road
  bool oneWay = false;               // only ever faced along `along` (a race course)
};

// Where on `spots` a car at `from` heading `forward` goes: the nearest spot,
// facing the way along the road nearest its heading (a one-way spot: its
// own way), in the right-hand lane
// `laneOffset` m from the centre. False with no spots.
bool NearestRoadPlace(const std::vector<RoadSpot>& spots, glm::vec3 from, glm::vec3 forward, float laneOffset,
                      glm::vec3& position, glm::vec3& facing);

// Keeps the driven car in play: the car the driving camera follows (or
// `car`) is watched by the rules each physics step and put back on the
// nearest road spot when they say so; Rescue() does it on demand (the
// "reset car" button, R, the gamepad's Back). Without road spots it puts the
// car back where it last stood safely. The scene sets `rules` and `roads`.
class CarRescue : public Component {
 public:
  Ref<CarController> car;
  Ref<DrivingCamera> drivingCamera;  // when set, the car it follows is the one watched
  RescueRules rules;
  std::vector<RoadSpot> roads;
  float laneOffset = 2.5f;  // m right of a road's centre line
  float lift = 0.4f;        // m above the spot the car is dropped from
  int rescues = 0;          // how many times a car was put back
  RescueReason lastReason = RescueReason::None;

  // Puts the watched car back on the road now.
  void Rescue();

  void FixedUpdate() override;
  void Update() override;

 private:
  CarController* Watched();
  void PutBack(CarController& c, RescueReason why);
  RescueWatch watch_;
  Ref<CarController> watched_;
  glm::vec3 lastSafe_{0.f};
  glm::vec3 lastSafeForward_{0.f, 0.f, -1.f};
  bool haveSafe_ = false;
};

}  // namespace eng
