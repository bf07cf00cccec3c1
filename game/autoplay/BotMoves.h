#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"

namespace eng {
class CarController;
}

namespace game {

class AutoplayBot;

// The autoplay bot's own simple controllers, on a player's inputs
// (BotControls): walking the character along the navigation mesh's path to
// a target, and driving the car in hand along the route line (or straight at
// a target), aiming at a point a few metres ahead. Stuck on foot, it steps
// aside and asks for a fresh path; stuck in a car, it backs off steering one
// way, then the other, each try longer. Whatever pops up on the way (an
// advert, the challenge) is answered by `popups` before it goes on.
class BotMoves {
 public:
  using Where = std::function<std::optional<glm::vec3>()>;
  using Done = std::function<bool()>;
  struct Popups {
    std::function<bool()> shown;
    std::function<eng::Routine()> answer;
  };

  // How fast DriveTo goes: on the way, within `nearMetres` of the goal and
  // through a sharp turn (km/h).
  struct Pace {
    float cruiseKmh = 32.f;
    float nearKmh = 14.f;
    float nearMetres = 20.f;
    float turnKmh = 10.f;
  };

  BotMoves(AutoplayBot& bot, Popups popups) : bot_(bot), popups_(std::move(popups)) {}

  // Walks to `where` until `arrived` (or, without one, within `radius`), at
  // most `seconds` of clock. ok: it got there.
  eng::Routine WalkTo(const Where& where, const Done& arrived, float radius, float seconds);
  // Drives toward `where`, along the route line when `route`, until `done`,
  // at most `seconds`. ok: done held.
  eng::Routine DriveTo(const Where& where, const Done& done, bool route, float seconds);

  // The car the driving camera follows (else the last one bought).
  static eng::CarController* CarInHand();
  // The point `ahead` metres on along `route` (a polyline, heights ignored)
  // from the point of it nearest `from`; the route's end when it is shorter.
  static glm::vec3 LookAhead(const std::vector<glm::vec3>& route, glm::vec3 from, float ahead);

  bool ok = false;
  Pace pace;
  // DriveTo without the route line follows a path of the navigation mesh to
  // the goal (in a scene whose mesh is a driver's) instead of a straight line.
  bool navigate = false;

 private:
  AutoplayBot& bot_;
  Popups popups_;
};

}  // namespace game
