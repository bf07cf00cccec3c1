#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace game {

// A clean driver's pedals along a racing line: it aims at a point ahead on
// the line, runs flat out where the road is straight and brakes in time for
// each bend so it takes it within the tyres' grip. Pure: the scenario
// helper and the autoplay bot feed its pedals to a car like a player's.
class RaceDriver {
 public:
  struct Pace {
    float topKmh = 140.f;     // never asks for more
    float grip = 7.f;         // m/s² of sideways pull it takes a bend with
    float brake = 6.f;        // m/s² it plans to brake with
    float minKmh = 28.f;      // however sharp the bend
  };
  struct Pedals {
    float throttle = 0.f;  // 0..1
    float brake = 0.f;     // 0..1
    float steer = 0.f;     // -1 left .. 1 right
  };

  // Metres along `line` of the point of it nearest `p` (heights ignored).
  static float Along(const std::vector<glm::vec3>& line, glm::vec3 p);
  // The point `s` metres along `line` (its ends beyond).
  static glm::vec3 PointAt(const std::vector<glm::vec3>& line, float s);
  // The speed (km/h) to drive at `s` to take every bend ahead within `pace`.
  static float WantedKmh(const std::vector<glm::vec3>& line, float s, const Pace& pace);
  // Metres to the right of `line` at `s` of the point `p` (left negative).
  static float Aside(const std::vector<glm::vec3>& line, float s, glm::vec3 p);
  // The pedals for a car at `position` heading `forward` at `kmh`. A car of
  // `others` a little ahead in its path is passed on the side with more road.
  static Pedals Drive(const std::vector<glm::vec3>& line, glm::vec3 position, glm::vec3 forward, float kmh,
                      const Pace& pace, const std::vector<glm::vec3>& others = {});
};

}  // namespace game
