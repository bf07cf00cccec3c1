#pragma once
#include <glm/glm.hpp>

namespace game {

// Where the next passenger waits. A player's first five free rides use five
// fixed points in order; after that the town side nearest the vehicle (by its
// station; a tie goes south) and the ride type (0 high fare, otherwise low
// fare) pick a list, and an index 0..4 is drawn that never repeats the last
// draw of the visit. Career levels use the north side's high-fare list, one
// point per level index 0..9; from level 10 on a layout is drawn at random,
// never the one drawn for the previous level.
struct PickupChoice {
  enum class Side { North, South };

  static constexpr int kStarterRides = 5;   // fixed points of a player's first rides
  static constexpr int kSideChoices = 5;    // indices drawn on either side
  static constexpr int kCareerLayouts = 10; // career points, one per level index 0..9

  // South when the vehicle is at least as far from the north station as from the south one.
  static Side SideFor(const glm::vec3& vehicle, const glm::vec3& northStation, const glm::vec3& southStation);
  // Uniform in 0..count-1, drawn again while it equals `previous`
  // (a count of 1 or less gives 0 at once: there is nothing else to draw).
  static int DrawAvoiding(int previous, int count);
  // The career point or layout of level `levelNo`: the level itself below
  // 10; otherwise a draw 0..9 other than `previousCareerLevel`, which then
  // holds the draw.
  static int CareerIndex(int levelNo, int& previousCareerLevel);
  // The day timer's layout of a level: the same rule, without storing the draw.
  static int CareerTimeIndex(int levelNo, int previousCareerLevel);
};

}  // namespace game
