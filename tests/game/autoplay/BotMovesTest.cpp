#include <gtest/gtest.h>

#include <vector>

#include "game/autoplay/BotMoves.h"

using game::BotMoves;

namespace {

// The car aims at a point on along the route line from where it is now.
TEST(BotMovesLookAhead, AimsAlongTheRouteFromItsNearestPoint) {
  // East 20 m, then north 20 m (-Z), on ground that climbs: heights do not count.
  const std::vector<glm::vec3> route{{0.f, 0.f, 0.f}, {20.f, 2.f, 0.f}, {20.f, 5.f, -20.f}};
  struct Case {
    const char* what;
    glm::vec3 from;
    float ahead;
    glm::vec2 aim;  // x, z
  } cases[] = {
      {"from the start", {0.f, 0.f, 0.f}, 5.f, {5.f, 0.f}},
      {"off to the side: from the nearest point", {8.f, 0.f, 3.f}, 5.f, {13.f, 0.f}},
      {"round the corner", {17.f, 0.f, 0.f}, 8.f, {20.f, -5.f}},
      {"behind the start", {-10.f, 0.f, 0.f}, 4.f, {4.f, 0.f}},
      {"past the end: the end", {19.f, 0.f, -15.f}, 30.f, {20.f, -20.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 aim = BotMoves::LookAhead(route, c.from, c.ahead);
    EXPECT_NEAR(aim.x, c.aim.x, 1e-3f);
    EXPECT_NEAR(aim.z, c.aim.y, 1e-3f);
  }
}

TEST(BotMovesLookAhead, ShortRoutes) {
  const glm::vec3 from{3.f, 0.f, 4.f};
  const glm::vec3 none = BotMoves::LookAhead({}, from, 5.f);
  EXPECT_EQ(none, from);
  const glm::vec3 one = BotMoves::LookAhead({{1.f, 0.f, 1.f}}, from, 5.f);
  EXPECT_EQ(one, glm::vec3(1.f, 0.f, 1.f));
  // Two corners at the same place (a route that begins where the car stands).
  const glm::vec3 same = BotMoves::LookAhead({from, from, {3.f, 0.f, -6.f}}, from, 4.f);
  EXPECT_NEAR(same.z, 0.f, 1e-3f);
}

}  // namespace
