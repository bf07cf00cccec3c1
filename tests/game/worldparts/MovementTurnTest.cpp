// The follower's turn rule: at most (seconds since the game started) x
// smoothRotationSpeed degrees a step, the wanted rotation itself once the
// allowance covers the turn or the two agree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/world/Movement.h"

namespace {

glm::quat Yaw(float degrees) { return eng::EulerToQuat(glm::vec3(0.f, degrees, 0.f)); }

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

struct TurnCase {
  const char* what;
  float from, to;      // yaw, degrees
  float seconds;       // since the game started
  float smooth;        // smoothRotationSpeed
  float turned;        // degrees the step turns
};

class MovementTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(MovementTurn, TurnsByTheAllowance) {
  const TurnCase& c = GetParam();
  const glm::quat start = Yaw(c.from), wanted = Yaw(c.to);
  const glm::quat after = game::Movement::Turn(start, wanted, c.seconds, c.smooth);
  EXPECT_NEAR(AngleBetween(start, after), c.turned, 0.05f) << c.what;
  // Always along the short way towards the wanted rotation.
  EXPECT_NEAR(AngleBetween(after, wanted), AngleBetween(start, wanted) - c.turned, 0.05f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Allowance, MovementTurn,
    ::testing::Values(TurnCase{"at the very start the follower cannot turn", 0.f, 90.f, 0.f, 0.5f, 0.f},
                      TurnCase{"ten seconds in, half a degree per second: 5 degrees", 0.f, 90.f, 10.f, 0.5f, 5.f},
                      TurnCase{"the allowance grows with time, not per step", 0.f, 90.f, 60.f, 0.5f, 30.f},
                      TurnCase{"a faster turner", 0.f, 90.f, 10.f, 2.f, 20.f},
                      TurnCase{"an allowance larger than the turn lands on it", 0.f, 40.f, 100.f, 0.5f, 40.f},
                      TurnCase{"turning to the right uses the short way too", 0.f, -60.f, 20.f, 0.5f, 10.f},
                      TurnCase{"across the 180 degree seam: 350 to 10 is 20 degrees", 350.f, 10.f, 20.f, 0.5f, 10.f},
                      TurnCase{"a negative speed never turns away", 0.f, 90.f, 10.f, -1.f, 0.f}));

TEST(MovementTurnExact, AgreeingRotationsGiveTheWantedOneExactly) {
  const glm::quat wanted = Yaw(33.f);
  // The same rotation written with the opposite sign agrees too.
  const glm::quat same = -wanted;
  const glm::quat after = game::Movement::Turn(same, wanted, 0.f, 0.5f);
  EXPECT_EQ(after, wanted);
}

}  // namespace
