/*
 * Bakes small hand-made scenes into a NavSurface, checks the paths and snapped points it returns,
 * then steers a NavAgentMotor over it. The Add helpers append triangles to a NavBuildInput, while
 * solid obstacles can also go in as boxes. Yard and the fixtures derived from it query one
 * surface, baked before each suite and deleted after it; the other tests bake their own. Paths
 * come back as lists of corners, empty when there is no way, so the tests check the size before
 * they touch front() or back().
 */
#include "engine/nav/NavSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/nav/NavAgentMotor.h"

namespace eng {
namespace {

// Takes the corners in order round the quad and splits it along a-c into two triangles.
void AddQuad(NavBuildInput& in, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, bool walkable = true) {
  // Read before the vertices go in, so the indices point at this quad's own corners: a second quad
  // starts at 4 and adds 4, 6, 5 and 4, 7, 6.
  auto base = static_cast<std::uint32_t>(in.vertices.size());
  in.vertices.insert(in.vertices.end(), {a, b, c, d});
  // Counter-clockwise seen from above (Recast's up faces).
  in.indices.insert(in.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  // One flag per triangle, not per quad or vertex; Bake rejects a list of another length (see the
  // FlagsMismatch case).
  in.walkable.insert(in.walkable.end(), {std::uint8_t(walkable), std::uint8_t(walkable)});
}

// Needs x0 < x1 and z0 < z1: swapping one pair would turn the winding over and the ground would
// face down.
void AddGround(NavBuildInput& in, float x0, float z0, float x1, float z1, float y = 0.f) {
  AddQuad(in, {x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1});
}

// A closed box standing on the ground; its top is not walkable.
void AddBlock(NavBuildInput& in, glm::vec3 lo, glm::vec3 hi) {
  // The top, then the four sides, with the corners ordered so that each one faces outwards.
  AddQuad(in, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, false);
  AddQuad(in, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, false);
  AddQuad(in, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, false);
  AddQuad(in, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, false);
  AddQuad(in, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, false);
}

// Sums the straight legs between corners; an empty path or a single point gives 0.
float PathLength(const std::vector<glm::vec3>& p) {
  float d = 0.f;
  for (std::size_t i = 1; i < p.size(); ++i) d += glm::length(p[i] - p[i - 1]);
  return d;
}

// A 40 m square yard with a 10 m building in the middle and, apart from it,
// a raised platform nobody can climb onto.
class Yard : public ::testing::Test {
 protected:
  // Runs once for each suite, derived ones included, as baking is the slow part and the tests only
  // query the result.
  static void SetUpTestSuite() {
    NavBuildInput in;
    AddGround(in, -20, -20, 20, 20);
    // Centre and half extents: the building spans -5 to 5 in x and z and 0 to 4 in y.
    in.boxes.push_back(NavBox{{0, 2, 0}, {5, 2, 5}});
    AddGround(in, 30, -5, 40, 5, 3.f);  // island 3 m up, 10 m off the yard
    in.settings.tileSize = 48;
    mesh = new NavSurface();
    ASSERT_TRUE(mesh->Bake(in));
  }
  static void TearDownTestSuite() {
    delete mesh;
    mesh = nullptr;
  }
  static NavSurface* mesh;
};
NavSurface* Yard::mesh = nullptr;

// The straight line from start to goal runs through the middle of the building, so a valid path
// has at least one corner between its ends.
TEST_F(Yard, PathGoesAroundTheBuilding) {
  glm::vec3 from(-15, 0, 0), to(15, 0, 0);
  auto path = mesh->CalculatePath(from, to);
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the building";
  EXPECT_NEAR(glm::length(path.front() - from), 0.f, 0.3f);
  EXPECT_NEAR(glm::length(path.back() - to), 0.f, 0.3f);
  // No leg may cut through the footprint (grown by the agent's radius, less a little).
  for (std::size_t i = 1; i < path.size(); ++i) {
    // Samples the leg every fiftieth of its length, since both ends can lie outside the footprint
    // while the middle cuts through it.
    for (float t = 0.f; t <= 1.f; t += 0.02f) {
      glm::vec3 p = glm::mix(path[i - 1], path[i], t);
      EXPECT_FALSE(std::abs(p.x) < 5.2f && std::abs(p.z) < 5.2f) << "leg " << i << " at " << p.x << "," << p.z;
    }
  }
  // Straight through would be 30 m. Round the bare corners it is 11.2 + 10 + 11.2, about 32.4 m,
  // so 36 leaves room for the agent's radius but not for a wide detour.
  EXPECT_GT(PathLength(path), 30.f);
  EXPECT_LT(PathLength(path), 36.f) << "hugs the corners";
}

struct TargetCase {
  const char* name;
  glm::vec3 target;
  bool reachable;
  glm::vec3 expectedEnd;  // where the path ends when reachable
};

class OffMeshTargets : public Yard, public ::testing::WithParamInterface<TargetCase> {};

// A target off the mesh is moved to the nearest surface if that is close enough, and the path ends
// there instead of at the point asked for.
TEST_P(OffMeshTargets, SnapWithinRangeElseNoPath) {
  const TargetCase& c = GetParam();
  auto path = mesh->CalculatePath({-15, 0, -15}, c.target);
  if (!c.reachable) {
    EXPECT_TRUE(path.empty());
    return;
  }
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, c.expectedEnd.x, 0.35f);
  EXPECT_NEAR(path.back().y, c.expectedEnd.y, 0.25f);
  EXPECT_NEAR(path.back().z, c.expectedEnd.z, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OffMeshTargets,
    ::testing::Values(TargetCase{"OnTheGround", {10, 0, 10}, true, {10, 0, 10}},
                      TargetCase{"AboveTheGround", {10, 2.5f, 10}, true, {10, 0, 10}},
                      TargetCase{"JustPastTheEdge", {21.f, 0, 0}, true, {19.3f, 0, 0}},
                      TargetCase{"FarPastTheEdge", {26, 0, 0}, false, {}},
                      TargetCase{"HighAboveTheGround", {0, 12, 15}, false, {}},
                      TargetCase{"OnTheBuildingRoof", {0, 4, 0}, false, {}},
                      TargetCase{"OnTheUnreachableIsland", {35, 3, 0}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The start snaps by the same rule as the target: 1 m past the edge is pulled back in, 10 m past
// it gives no path.
TEST_F(Yard, StartOffTheMeshSnapsToo) {
  auto path = mesh->CalculatePath({-15, 1.5f, -21}, {15, 0, 15});
  ASSERT_FALSE(path.empty());
  EXPECT_GT(path.front().z, -20.f);
  EXPECT_LT(path.front().z, -18.8f) << "on the yard's edge";
  EXPECT_TRUE(mesh->CalculatePath({-15, 0, -30}, {15, 0, 15}).empty());
}

// The range is measured from the asked point to the surface, and no connection to anywhere else is
// needed.
TEST_F(Yard, SamplePositionHonoursTheRange) {
  glm::vec3 out;
  ASSERT_TRUE(mesh->SamplePosition({0, 1, 10}, 1.5f, out));
  EXPECT_NEAR(out.y, 0.f, 0.2f);
  EXPECT_NEAR(out.x, 0.f, 1e-3f);
  EXPECT_FALSE(mesh->SamplePosition({0, 1, 10}, 0.5f, out)) << "one metre up is outside half a metre";
  // The nearest floor is over 5 m away, beyond the walls, so a range of 3 m finds nothing.
  EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 3.f, out)) << "the building is solid: no floor inside";
  EXPECT_TRUE(mesh->SamplePosition({35, 3.2f, 0}, 1.f, out)) << "the island is a surface, just unreachable";
}

TEST(NavSurface, BakesOnAWorkerThreadReportingProgress) {
  NavBuildInput in;
  AddGround(in, 0, 0, 120, 120);
  // 25 blocks, each 14 m wide and 22 m apart, leave 8 m alleys and a free margin round the
  // outside.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) AddBlock(in, {10.f + i * 22, 0, 10.f + j * 22}, {24.f + i * 22, 8, 24.f + j * 22});
  in.settings.tileSize = 64;
  std::vector<float> seen;
  std::thread::id caller;
  bool wrongThread = false;
  std::mutex lock;
  // The callback runs inside Bake. The lock covers the list and the thread id, which the worker
  // writes as well.
  in.progress = [&](float p) {
    std::lock_guard<std::mutex> g(lock);
    seen.push_back(p);
    wrongThread |= std::this_thread::get_id() != caller;
  };
  NavSurface mesh;
  bool ok = false;
  std::thread worker([&] {
    {
      std::lock_guard<std::mutex> g(lock);
      // Stored before Bake starts, because the first report already compares against it.
      caller = std::this_thread::get_id();
    }
    ok = mesh.Bake(in);
  });
  // After the join nothing else touches the results, so they are read below without the lock.
  worker.join();
  ASSERT_TRUE(ok);
  EXPECT_FALSE(wrongThread) << "progress is reported on the baking thread";
  ASSERT_GE(seen.size(), 5u) << "one report per tile";
  // Progress never goes back, starts above zero and ends at exactly 1.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.front(), 0.f);
  EXPECT_LT(seen.front(), 0.5f);
  EXPECT_FLOAT_EQ(seen.back(), 1.f);
  EXPECT_GT(mesh.LastBake().tiles, 1);
  // From one corner of the margin to the opposite one, which only works if the separately built
  // tiles are joined.
  EXPECT_FALSE(mesh.CalculatePath({2, 0, 2}, {118, 0, 118}).empty());
}

// The block spans z = 10 to 50 and the path runs along z = 30, so both ways round are equally
// long. Even that tie must break the same way for 1 and 3 threads.
TEST(NavSurface, SameSurfaceWhateverTheNumberOfWorkers) {
  NavBuildInput in;
  AddGround(in, 0, 0, 60, 60);
  AddBlock(in, {20, 0, 10}, {40, 5, 50});
  in.settings.tileSize = 32;
  std::vector<std::vector<glm::vec3>> paths;
  for (int threads : {1, 3}) {
    in.settings.threads = threads;
    NavSurface mesh;
    ASSERT_TRUE(mesh.Bake(in));
    paths.push_back(mesh.CalculatePath({5, 0, 30}, {55, 0, 30}));
  }
  // Without this, two failed queries would compare as equal.
  ASSERT_FALSE(paths[0].empty());
  EXPECT_EQ(paths[0], paths[1]);
}

struct PartitionCase {
  const char* name;
  NavPartition partition;
  float yawDeg;  // of the solid box in the way
};

class Partitions : public ::testing::TestWithParam<PartitionCase> {};

// The box is 16 m long and 4 m thick, and each way of partitioning must leave a way round it, also
// when it isn't aligned with the axes.
TEST_P(Partitions, PathAvoidsASolidBox) {
  const PartitionCase& c = GetParam();
  NavBuildInput in;
  AddGround(in, -20, -20, 20, 20);
  glm::quat yaw = glm::angleAxis(glm::radians(c.yawDeg), glm::vec3(0, 1, 0));
  in.boxes.push_back(NavBox{{0, 1.5f, 0}, {8, 1.5f, 2}, yaw});
  in.settings.partition = c.partition;
  in.settings.tileSize = 48;
  NavSurface mesh;
  ASSERT_TRUE(mesh.Bake(in));
  // From one side of the wall to the other, across its long axis.
  glm::vec3 across = yaw * glm::vec3(0, 0, 1);
  // Both ends turn with the box: at 120 degrees the goal is about (5.2, 0, -3), still 4 m clear of
  // the long face.
  auto path = mesh.CalculatePath(-across * 6.f, across * 6.f);
  ASSERT_GE(path.size(), 3u);
  // The conjugate undoes a unit rotation. In the box's own axes the footprint test is a plain
  // comparison with its half extents plus 0.2, whatever the yaw.
  const glm::quat toLocal = glm::conjugate(yaw);
  for (std::size_t i = 1; i < path.size(); ++i) {
    for (float t = 0.f; t <= 1.f; t += 0.02f) {
      glm::vec3 p = toLocal * glm::mix(path[i - 1], path[i], t);
      EXPECT_FALSE(std::abs(p.x) < 8.2f && std::abs(p.z) < 2.2f) << "leg " << i << " crosses the box";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Partitions,
                         ::testing::Values(PartitionCase{"Watershed", NavPartition::Watershed, 0.f},
                                           PartitionCase{"Monotone", NavPartition::Monotone, 0.f},
                                           PartitionCase{"Layers", NavPartition::Layers, 0.f},
                                           PartitionCase{"LayersTurnedBox", NavPartition::Layers, 35.f},
                                           PartitionCase{"WatershedTurnedBox", NavPartition::Watershed, 120.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case damages one thing in an input that would otherwise bake, so the failure can be put
// down to that change.
struct BadInputCase {
  const char* name;
  std::function<void(NavBuildInput&)> spoil;
};

class BadBakeInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadBakeInput, FailsCleanlyAndLeavesNoMesh) {
  NavBuildInput in;
  AddGround(in, 0, 0, 10, 10);
  GetParam().spoil(in);
  // Drops messages of earlier tests, so the one found below comes from this bake.
  Debug::ClearCaptured();
  NavSurface mesh;
  EXPECT_FALSE(mesh.Bake(in));
  EXPECT_FALSE(mesh.IsBaked());
  EXPECT_TRUE(Debug::EngineLogContains("NavSurface: bake failed"));
  EXPECT_TRUE(mesh.CalculatePath({1, 0, 1}, {9, 0, 9}).empty());
}

// The untouched input has 4 vertices, 6 indices and 2 flags: index 99 has no vertex, and a third
// flag has no triangle.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadBakeInput,
    ::testing::Values(BadInputCase{"Empty", [](NavBuildInput& in) { in = NavBuildInput{}; }},
                      BadInputCase{"IndexOutOfRange", [](NavBuildInput& in) { in.indices[2] = 99; }},
                      BadInputCase{"FlagsMismatch", [](NavBuildInput& in) { in.walkable.push_back(1); }},
                      BadInputCase{"NothingWalkable", [](NavBuildInput& in) { in.walkable.assign(2, 0); }},
                      BadInputCase{"ZeroCellSize", [](NavBuildInput& in) { in.settings.cellSize = 0.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the agent motor -------------------------------------------------------------

struct ArrivalCase {
  float stoppingDistance;
  float speed;
};

class AgentArrival : public Yard, public ::testing::WithParamInterface<ArrivalCase> {};

// Steps the motor at 50 steps a second until it arrives, recording its top speed and sharpest turn
// on the way.
TEST_P(AgentArrival, StopsWithinTheStoppingDistance) {
  NavAgentMotor agent;
  agent.stoppingDistance = GetParam().stoppingDistance;
  agent.speed = GetParam().speed;
  glm::vec3 pos(-15, 0, 0), dest(15, 0, 0);
  glm::quat rot(1, 0, 0, 0);
  ASSERT_TRUE(agent.SetDestination(*mesh, pos, dest));
  ASSERT_TRUE(agent.HasPath());
  const float pathLength = agent.RemainingDistance();
  float t = 0.f, fastest = 0.f, prevYaw = 0.f, maxTurn = 0.f;
  // The time limit ends the loop if the agent never arrives; the assertion after it then fails.
  while (!agent.Arrived() && t < 60.f) {
    agent.Step(0.02f, pos, rot);
    t += 0.02f;
    fastest = std::max(fastest, glm::length(agent.Velocity()));
    glm::vec3 f = rot * glm::vec3(0, 0, -1);
    // Forward is -Z, so the starting rotation has yaw 0, which matches the initial prevYaw.
    float yaw = std::atan2(-f.x, -f.z);
    float d = std::abs(yaw - prevYaw);
    // Takes the short way round the circle: from 3.1 to -3.1 the raw difference is 6.2, but the
    // turn is only about 0.08.
    maxTurn = std::max(maxTurn, std::min(d, 6.2831853f - d));
    prevYaw = yaw;
  }
  ASSERT_TRUE(agent.Arrived());
  EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance + 0.01f);
  EXPECT_GE(agent.RemainingDistance(), agent.stoppingDistance - 0.05f) << "brakes to stop at, not before";
  EXPECT_LE(fastest, agent.speed + 1e-3f);
  // Time for the distance at full speed, plus an allowance for speeding up and braking, plus half
  // a second.
  EXPECT_LT(t, (pathLength - agent.stoppingDistance) / agent.speed + 2.f * agent.speed / agent.acceleration + 0.5f);
  EXPECT_LE(maxTurn, glm::radians(agent.angularSpeed) * 0.02f + 1e-4f) << "turns smoothly";
  EXPECT_NEAR(pos.y, 0.f, 0.2f) << "follows the surface";
  // Once arrived it stays put.
  glm::vec3 stopped = pos;
  agent.Step(0.02f, pos, rot);
  EXPECT_EQ(pos, stopped);
}

INSTANTIATE_TEST_SUITE_P(Distances, AgentArrival,
                         ::testing::Values(ArrivalCase{0.f, 3.5f}, ArrivalCase{1.f, 3.5f}, ArrivalCase{2.5f, 6.f}));

// The first destination gives the agent a path to lose: a failed request must drop the old one, or
// the next step would walk on to (10, 0, 10).
TEST_F(Yard, AgentWithUnreachableDestinationHasNoPath) {
  NavAgentMotor agent;
  glm::vec3 pos(-15, 0, 0);
  glm::quat rot(1, 0, 0, 0);
  ASSERT_TRUE(agent.SetDestination(*mesh, pos, {10, 0, 10}));
  EXPECT_FALSE(agent.SetDestination(*mesh, pos, {35, 3, 0}));
  EXPECT_FALSE(agent.HasPath());
  agent.Step(0.02f, pos, rot);
  EXPECT_EQ(pos, glm::vec3(-15, 0, 0));
}

}  // namespace
}  // namespace eng
