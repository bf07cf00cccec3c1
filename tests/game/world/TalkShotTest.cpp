// Staging a conversation: where the player stands and where the camera goes,
// against a world described only by how far each sight line is clear.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/world/TalkShot.h"

namespace {

using game::TalkShot;

// A wall (a plane) everything beyond which is blocked; none: all clear.
struct Wall {
  bool present = false;
  glm::vec3 point{0.f}, normal{0.f, 0.f, 1.f};  // the clear side is where the normal points
  float Free(const glm::vec3& from, const glm::vec3& to) const {
    const float full = glm::length(to - from);
    if (!present) return full;
    const float a = glm::dot(from - point, normal), b = glm::dot(to - point, normal);
    if (b >= 0.f || a <= 0.f) return full;
    return full * a / (a - b);
  }
};

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct Case {
  const char* what;
  glm::vec3 player;  // where the player stood when the talk began
  Wall wall;
};

class TalkShots : public ::testing::TestWithParam<Case> {};

TEST_P(TalkShots, TwoFiguresAStepApartAndBothFacesInClearSight) {
  const Case& c = GetParam();
  const glm::vec3 other(0.f);
  const TalkShot::FreeLength free = [&c](const glm::vec3& a, const glm::vec3& b) { return c.wall.Free(a, b); };
  const TalkShot::Stage s = TalkShot::Plan(other, 0.f, c.player, free);

  // A step apart, never inside each other.
  EXPECT_NEAR(FlatDistance(s.playerMark, other), TalkShot::kStep, 1e-3f);
  // Turned to each other: each one's forward (-Z turned by its yaw) points at the other.
  auto forward = [](float yaw) {
    const float a = glm::radians(yaw);
    return glm::vec3(-std::sin(a), 0.f, -std::cos(a));
  };
  const glm::vec3 toPlayer = glm::normalize(s.playerMark - other);
  EXPECT_GT(glm::dot(forward(s.otherYaw), toPlayer), 0.99f);
  EXPECT_GT(glm::dot(forward(s.playerYaw), -toPlayer), 0.99f);

  // The camera is on the clear side, far enough back for a two-shot, and
  // sees both faces from the side (not over a shoulder).
  const glm::vec3 faceA = other + glm::vec3(0.f, TalkShot::kFaceHeight, 0.f);
  const glm::vec3 faceB = s.playerMark + glm::vec3(0.f, TalkShot::kFaceHeight, 0.f);
  EXPECT_GE(glm::length(s.eye - (faceA + faceB) * 0.5f), TalkShot::kShortest);
  EXPECT_NEAR(c.wall.Free(faceA, s.eye), glm::length(s.eye - faceA), 1e-3f);
  EXPECT_NEAR(c.wall.Free(faceB, s.eye), glm::length(s.eye - faceB), 1e-3f);
  const glm::vec3 line = glm::normalize(faceB - faceA), view = glm::normalize(s.look - s.eye);
  EXPECT_LT(std::fabs(glm::dot(line, view)), 0.7f) << "from the side";
}

const Case kCases[] = {
    // Standing on the other figure (walked into it): the mark is in front of it.
    {"OnTopOfTheOther", {0.f, 0.f, 0.f}, {}},
    {"ComingFromTheRight", {3.f, 0.f, 0.5f}, {}},
    // A wall 1.5 m to one side of the pair: the camera goes to the other side.
    {"WallOnOneSide", {0.f, 0.f, -3.f}, {true, {1.5f, 0.f, 0.f}, {-1.f, 0.f, 0.f}}},
    {"WallOnTheOtherSide", {0.f, 0.f, -3.f}, {true, {-1.5f, 0.f, 0.f}, {1.f, 0.f, 0.f}}},
    // The player came from behind a car-like block: the mark turns until clear.
    {"BlockedWhereThePlayerCameFrom", {0.f, 0.f, 3.f}, {true, {0.f, 0.f, 0.8f}, {0.f, 0.f, -1.f}}},
};

INSTANTIATE_TEST_SUITE_P(Stages, TalkShots, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
