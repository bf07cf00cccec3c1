#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/world/kit/CarStyle.h"

namespace game {

// The parking lot as content, from data/parking.json (built into the game).
// Positions are x, z on the yard's ground in the yard's frame (its middle at
// the origin, -Z north); yaws are degrees about Y (0 looks down -Z).
struct ParkingLotData {
  struct Pose {
    glm::vec2 at{0.f};
    float yaw = 0.f;
  };
  // A row of painted bays opening towards the row's forward.
  struct Row {
    glm::vec2 center{0.f};
    float yaw = 0.f;
    int bays = 1;
  };
  struct Bay {
    int row = 0;
    int bay = 0;
  };
  struct Parked {
    Bay bay;
    CarStyle style = CarStyle::Sedan;
    int paint = 0;
  };

  glm::vec2 size{44.f, 34.f};   // the yard, x by z
  float gateHalfWidth = 4.5f;   // the gap in the west fence, either side of z = 0
  std::vector<Row> rows;
  std::vector<Parked> parked;   // cars standing in bays for the scenery
  std::vector<Pose> spawns;     // start poses of the player's car
  std::vector<Pose> obstaclePoints;
  std::vector<std::string> obstacleTemplates;  // "Cones", "Barrier" or a car style's name
  std::vector<Bay> spots;       // candidate target bays
  glm::vec3 finishSize{1.4f, 1.2f, 1.f};  // the "FinishPoint" volume
  float finishDepthIn = 2.f;    // m from the bay's middle towards its closed end
  float hardHitKmh = 20.f;
  float lowestY = -5.f;

  // Reads the file's text; entries that do not fit are left out with one
  // engine log line each (a text that is no object gives the defaults above
  // and empty lists).
  static ParkingLotData Parse(const std::string& text);
  // The built-in copy, read once.
  static const ParkingLotData& Embedded();

  // The middle of a bay on the ground (y = 0), and the yaw of a car parked
  // nose-in there. An unknown bay gives the yard's middle and 0.
  glm::vec3 BayCenter(Bay bay) const;
  float BayYaw(Bay bay) const;
  bool HasBay(Bay bay) const;
};

}  // namespace game
