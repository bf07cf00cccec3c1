#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "game/world/kit/RoadPiece.h"

namespace game {

// The sprint course as plain data: legs of road tiles heading east or north
// from the start, one bend turned into a roundabout, the finish line on the
// last leg's last tile and a run-off beyond it. From the plan it lays out
// the tiles (piece and turn of each), the racing line through them (centre
// of the road; round the island at the roundabout) and where the start and
// finish lines lie on it. North is -Z, east is +X, one tile is 20 m.
//
// Every leg heads east or north and the finish lies at the far north-east,
// so the straight-line distance to the finish falls all the way along the
// line: the place shown during a race (RacePlace) never counts a car as
// ahead because the road doubled back. Faults() checks exactly that.
class RaceCourse {
 public:
  static constexpr float kTile = 20.f;
  static constexpr float kMinLength = 1500.f;  // m from the start line to the finish line

  enum class Heading { East, North };
  struct Leg {
    Heading heading = Heading::East;
    int tiles = 1;  // tiles moved onwards
  };
  struct Plan {
    glm::vec3 origin{0.f};     // the centre of the first tile
    std::vector<Leg> legs;
    int roundaboutTurn = -1;   // which turn (0 = between the first two legs) is a roundabout
    int startTile = 2;         // the start line crosses this tile's centre
    int runOff = 3;            // straight tiles past the finish
  };
  struct Tile {
    glm::ivec2 cell{0};        // x east, y south (tile units from the first tile)
    glm::vec3 center{0.f};
    RoadPiece piece = RoadPiece::Straight;
    int rotation = 0;
    glm::vec2 in{0.f}, out{0.f};  // ground directions (x, z) in and out
    bool roundabout = false;
  };

  static RaceCourse Build(const Plan& plan);
  // Reads a plan: {"origin": [x,y,z], "legs": [["E", 14], ["N", 6], ...],
  // "roundaboutTurn": 3, "startTile": 2, "runOff": 3}. Unreadable entries are left out.
  static Plan ParsePlan(const nlohmann::json& j);

  // What is wrong with the course (empty when sound): too short, a stretch
  // that does not close on the finish, a roundabout on a left turn.
  std::vector<std::string> Faults() const;

  const std::vector<Tile>& tiles() const { return tiles_; }
  // The racing line, start of the first tile to the end of the run-off.
  const std::vector<glm::vec3>& line() const { return line_; }
  glm::vec3 start() const { return start_; }
  glm::vec3 finish() const { return finish_; }
  // Ground direction (x, z) of travel at the start and at the finish.
  glm::vec2 startHeading() const { return startHeading_; }
  glm::vec2 finishHeading() const { return finishHeading_; }
  // Metres along the line from the start line to the finish line.
  float length() const { return finishS_ - startS_; }
  // The line from just behind the start line to the end (what the computer drivers follow).
  std::vector<glm::vec3> RaceLine() const;
  // The far corners (x, z) of the tiles.
  glm::vec2 Min() const;
  glm::vec2 Max() const;

 private:
  std::vector<Tile> tiles_;
  std::vector<glm::vec3> line_;
  std::vector<float> along_;  // metres along the line at each point
  glm::vec3 start_{0.f}, finish_{0.f};
  glm::vec2 startHeading_{1.f, 0.f}, finishHeading_{1.f, 0.f};
  float startS_ = 0.f, finishS_ = 0.f;
  std::vector<int> leftRoundabouts_;
};

}  // namespace game
