// The navigation mesh of a scene: baked from its colliders when it loads,
// queried by game code, walked by agents.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 60.f;

// A 30 m yard with a 12 m wall across its middle (x = 0, z from -6 to 6)
// and a pond (a trigger: never an obstacle) to its side.
void BuildYard(Scene& s) {
  auto box = [&](const char* name, glm::vec3 pos, glm::vec3 size) {
    SceneObject* o = s.CreateObject(name);
    o->transform().SetPosition(pos);
    BoxCollider* b = o->AddComponent<BoxCollider>();
    b->size = size;
    return b;
  };
  box("Ground", {0.f, -0.5f, 0.f}, {30.f, 1.f, 30.f})->walkable = true;
  box("Wall", {0.f, 1.5f, 0.f}, {1.f, 3.f, 12.f})->navObstacle = true;
  BoxCollider* pond = box("Pond", {-8.f, 0.5f, 10.f}, {4.f, 1.f, 4.f});
  pond->isTrigger = true;
  pond->navObstacle = true;
  box("Crate", {8.f, 0.5f, 10.f}, glm::vec3(1.f));  // neither walkable nor an obstacle: not baked
  NavMesh::BakeScene(s);
}

bool SegmentCrossesWall(glm::vec3 a, glm::vec3 b) {
  // The wall's footprint and a little more (corners may cut the agent's
  // radius by the surface's simplification, never the wall).
  for (int i = 0; i <= 100; ++i) {
    const glm::vec3 p = glm::mix(a, b, i / 100.f);
    if (std::fabs(p.x) < 0.6f && std::fabs(p.z) < 6.1f) return true;
  }
  return false;
}

class NavSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::Register("NavYard", BuildYard);
  }
  void TearDown() override {
    Engine::Reset();
    SceneManager::SetDeterministicLoads(false);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(kFrame);
  }
};

TEST_F(NavSceneTest, PathGoesRoundTheObstacle) {
  // Loaded either way, the scene arrives with its surface baked.
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous load" : "load");
    Engine::Reset();
    if (async) {
      SceneManager::SetDeterministicLoads(true);
      auto op = SceneManager::LoadSceneAsync("NavYard");
      for (int i = 0; i < 20 && !op->isDone(); ++i) Frames(1);
      ASSERT_TRUE(op->isDone());
    } else {
      SceneManager::LoadScene("NavYard");
      Frames(1);
    }
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8.f, 0.f, 0.f}, {8.f, 0.f, 0.f}, path));
    ASSERT_GE(path.corners.size(), 3u);  // it has to turn at the wall's end
    EXPECT_NEAR(path.corners.front().x, -8.f, 0.3f);
    EXPECT_NEAR(path.corners.back().x, 8.f, 0.3f);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
      EXPECT_FALSE(SegmentCrossesWall(path.corners[i - 1], path.corners[i]))
          << "leg " << i << " " << path.corners[i - 1].x << "," << path.corners[i - 1].z << " -> " << path.corners[i].x << ","
          << path.corners[i].z;
    for (const glm::vec3& c : path.corners) EXPECT_NEAR(c.y, 0.f, 0.25f);  // on the ground
    // The trigger was no obstacle, and neither was the crate nobody flagged.
    std::vector<glm::vec3> straight;
    EXPECT_TRUE(NavMesh::CalculatePath({-8.f, 0.f, 7.f}, {-8.f, 0.f, 13.f}, straight));
    EXPECT_EQ(straight.size(), 2u);
    EXPECT_TRUE(NavMesh::CalculatePath({8.f, 0.f, 7.f}, {8.f, 0.f, 13.f}, straight));
    EXPECT_EQ(straight.size(), 2u);
  }
}

TEST_F(NavSceneTest, NoPathOffTheMeshLeavesNothing) {
  SceneManager::LoadScene("NavYard");
  Frames(1);
  const glm::vec3 from{-8.f, 0.f, 0.f};
  struct Case {
    const char* name;
    glm::vec3 to;
    bool found;
  };
  const Case cases[] = {
      {"far beyond the yard", {100.f, 0.f, 0.f}, false},
      {"high above it", {8.f, 20.f, 0.f}, false},
      {"just off the edge (snaps back on)", {15.8f, 0.f, 0.f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<glm::vec3> corners{glm::vec3(1.f)};
    EXPECT_EQ(NavMesh::CalculatePath(from, c.to, corners), c.found);
    EXPECT_EQ(corners.empty(), !c.found);
  }
  // After the scene goes, nothing is left to ask.
  Engine::Reset();
  std::vector<glm::vec3> corners;
  EXPECT_FALSE(NavMesh::CalculatePath(from, {8.f, 0.f, 0.f}, corners));
}

TEST_F(NavSceneTest, AgentWalksRoundTheWallAndStopsShort) {
  SceneManager::LoadScene("NavYard");
  Frames(1);
  SceneObject* walker = SceneObject::Create("Buyer");
  walker->transform().SetPosition({-8.f, 0.f, 0.f});
  NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
  agent->speed = 3.f;
  agent->angularSpeed = 360.f;
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->SetDestination({8.f, 0.f, 0.f}));
  EXPECT_TRUE(agent->hasPath());
  const float planned = agent->remainingDistance();
  EXPECT_GT(planned, 18.f);  // round the wall, not through it
  glm::vec3 last = walker->transform().position();
  bool crossed = false;
  for (int i = 0; i < 60 * 15 && !agent->arrived(); ++i) {
    Frames(1);
    const glm::vec3 p = walker->transform().position();
    crossed = crossed || SegmentCrossesWall(last, p);
    last = p;
  }
  ASSERT_TRUE(agent->arrived());
  EXPECT_FALSE(crossed);
  Frames(1);
  EXPECT_NEAR(glm::length(walker->transform().position() - glm::vec3(8.f, 0.f, 0.f)), 0.5f, 0.05f);
  EXPECT_LE(agent->remainingDistance(), 0.5f + 1e-3f);
  // It faces the way it walked in: towards +X on the last leg.
  EXPECT_GT(walker->transform().forward().x, 0.5f);
  // Arrived, it stands still.
  EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
}

TEST_F(NavSceneTest, DisabledAgentStopsWhereItIs) {
  SceneManager::LoadScene("NavYard");
  Frames(1);
  SceneObject* walker = SceneObject::Create("Buyer");
  walker->transform().SetPosition({-8.f, 0.f, 8.f});
  NavMeshAgent* agent = walker->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({8.f, 0.f, 8.f}));
  Frames(60);
  const glm::vec3 stopped = walker->transform().position();
  EXPECT_GT(stopped.x, -6.f);
  agent->SetEnabled(false);
  Frames(60);
  EXPECT_EQ(walker->transform().position(), stopped);
  EXPECT_FALSE(agent->hasPath());
  // Enabled again and sent on: it carries on from there.
  agent->SetEnabled(true);
  ASSERT_TRUE(agent->SetDestination({8.f, 0.f, 8.f}));
  Frames(60 * 8);
  EXPECT_TRUE(agent->arrived());
  // Stopped keeps the path but holds still.
  ASSERT_TRUE(agent->SetDestination({-8.f, 0.f, 8.f}));
  agent->isStopped = true;
  const glm::vec3 held = walker->transform().position();
  Frames(30);
  EXPECT_EQ(walker->transform().position(), held);
  EXPECT_TRUE(agent->hasPath());
}

}  // namespace
}  // namespace eng
