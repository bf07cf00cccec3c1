// The player's cars of every body style on the kit's own ground: what a
// player does to them without thinking (full lock at top speed, a kerb).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/vehicle/CarController.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownBuilder.h"
#include "game/world/kit/TownEdge.h"
#include "engine/vehicle/CarRescue.h"
#include "game/world/kit/TownLayout.h"
#include "game/world/kit/KnockOver.h"
#include "game/world/kit/PropKit.h"

namespace {

using game::CarStyle;

class CarHandling : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset();
    eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
  }
  void TearDown() override {
    eng::Engine::Reset();
    eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::Input::BeginFrame();
      eng::Engine::RunFrame(1.f / 60.f);
    }
  }
  // A straight road running east-west through the origin on open grass, and
  // one car of `style` on it, facing `yaw`.
  static eng::CarController* CarOnRoad(CarStyle style, glm::vec3 at, float yaw) {
    static CarStyle s_style;
    static glm::vec3 s_at;
    static float s_yaw;
    s_style = style, s_at = at, s_yaw = yaw;
    eng::SceneManager::Register("CarHandling", [](eng::Scene& scene) {
      SceneObject* ground = scene.CreateObject("World");
      game::RoadKit::Ground(ground, glm::vec3(0.f), {2600.f, 2600.f});
      for (int i = -2; i <= 2; ++i) game::RoadKit::Straight(ground, {i * game::RoadKit::kTile, 0.f, 0.f}, 0);
      game::WorldPieces::PlayerCar(scene.CreateObject("Cars"), "Car", s_style, glm::vec4(1.f), s_at, s_yaw);
    });
    EXPECT_TRUE(eng::SceneManager::LoadScene("CarHandling"));
    Frames(60);
    return eng::SceneObject::FindObjectOfType<eng::CarController>();
  }
  using SceneObject = eng::SceneObject;
  static float Time() { return eng::Time::time; }
};

// Flat out west from the town's last street: the hedge stops the car (it
// never gets past, or below the ground), and a car left pressing into it is
// put back on one of the town's roads, facing along it.
TEST_F(CarHandling, TheTownsEdgeStopsTheCarAndSendsItBackToARoad) {
  static game::TownLayout* s_town = nullptr;
  game::TownLayout::Settings settings;
  settings.blocksX = 3;
  settings.blocksZ = 2;
  game::TownLayout town = game::TownLayout::Generate(11, settings);
  s_town = &town;
  eng::SceneManager::Register("EdgeOfTown", [](eng::Scene& scene) {
    game::TownBuilder::Build(*s_town, scene.CreateObject("World"));
    const glm::vec3 west(s_town->Min().x - 10.f, 0.5f, 0.f);
    game::WorldPieces::PlayerCar(scene.CreateObject("Cars"), "Car", CarStyle::Sedan, glm::vec4(1.f), west, 90.f);
    auto* rescue = scene.CreateObject("Rescue")->AddComponent<eng::CarRescue>();
    rescue->rules = game::TownEdge::Rules(*s_town);
    rescue->roads = game::TownEdge::RoadSpots(*s_town);
  });
  ASSERT_TRUE(eng::SceneManager::LoadScene("EdgeOfTown"));
  Frames(30);
  auto* car = eng::SceneObject::FindObjectOfType<eng::CarController>();
  auto* rescue = eng::SceneObject::FindObjectOfType<eng::CarRescue>();
  ASSERT_TRUE(car && rescue);
  rescue->car = car;
  ASSERT_LT(car->Forward().x, -0.9f) << "heading west";
  car->canControl = true;  // the player at the wheel
  const float hedge = game::TownEdge::BoundsMin(town).x;
  float westmost = 1e9f, lowest = 1e9f;
  car->throttleInput = 1.f;
  for (int i = 0; i < 60 * 25 && rescue->rescues == 0; ++i) {
    car->throttleInput = 1.f;
    Frames(1);
    westmost = std::min(westmost, car->transform().position().x);
    lowest = std::min(lowest, car->transform().position().y);
  }
  EXPECT_GT(westmost, hedge - 3.f) << "stopped at the hedge";
  EXPECT_GT(lowest, -1.f) << "never below the ground";
  ASSERT_EQ(rescue->rescues, 1);
  EXPECT_EQ(rescue->lastReason, eng::RescueReason::Stuck);
  Frames(120);
  const glm::vec3 at = car->transform().position();
  bool onRoad = false;
  for (const eng::RoadSpot& s : rescue->roads) onRoad |= glm::distance(glm::vec2(at.x, at.z), glm::vec2(s.position.x, s.position.z)) < 4.f;
  EXPECT_TRUE(onRoad) << "back at " << at.x << ", " << at.z;
  EXPECT_GT(at.x, town.Min().x);
  EXPECT_GT(car->transform().up().y, 0.95f);
}

// A sedan held at a speed down a north-south street into a lamp post (or a
// tree) standing in its lane, hit square on or clipped with a corner.
struct PropHit {
  const char* what;
  bool tree;
  float kmh;         // held up to the hit, the throttle kept on after
  float offset;      // m from the car's centre line to the post's
  bool knocked;      // the post goes over
  float minKept;     // least share of its speed the car has in the second after
};

class PropHits : public CarHandling, public ::testing::WithParamInterface<PropHit> {};

TEST_P(PropHits, ThinPropsNeverStopTheCarDeadAtSpeed) {
  const PropHit& hit = GetParam();
  static const PropHit* s_hit = nullptr;
  s_hit = &hit;
  eng::SceneManager::Register("PropHit", [](eng::Scene& scene) {
    SceneObject* ground = scene.CreateObject("World");
    game::RoadKit::Ground(ground, glm::vec3(0.f), {2600.f, 2600.f});
    for (int i = -6; i <= 2; ++i) game::RoadKit::Straight(ground, {0.f, 0.f, i * game::RoadKit::kTile}, 0);
    const glm::vec3 at(1.f + s_hit->offset, 0.f, -40.f);
    if (s_hit->tree)
      game::PropKit::Tree(ground, at, 0);
    else
      game::PropKit::StreetLamp(ground, at, 90.f);
    game::WorldPieces::PlayerCar(scene.CreateObject("Cars"), "Car", CarStyle::Sedan, glm::vec4(1.f), {1.f, 0.4f, 40.f}, 0.f);
  });
  ASSERT_TRUE(eng::SceneManager::LoadScene("PropHit"));
  Frames(60);
  auto* car = eng::SceneObject::FindObjectOfType<eng::CarController>();
  auto* prop = eng::SceneObject::FindObjectOfType<game::KnockOver>();
  ASSERT_TRUE(car && prop);
  car->canControl = true;
  const float postZ = -40.f;
  float before = 0.f, lowest = 1e9f, hitAt = -1.f;
  bool passed = false;
  for (int i = 0; i < 60 * 60; ++i) {
    car->throttleInput = car->speed < hit.kmh ? 1.f : 0.f;
    Frames(1);
    const float z = car->transform().position().z;
    if (hitAt < 0.f) {
      if (z > postZ + 3.5f) before = car->speed;
      else hitAt = Time();
    } else {
      lowest = std::min(lowest, car->speed);
      if (z < postZ - 3.f) passed = true;
      if (Time() > hitAt + 2.5f) break;
    }
  }
  ASSERT_GT(before, hit.kmh * 0.8f) << "got up to speed";
  ASSERT_GE(hitAt, 0.f) << "reached the post";
  EXPECT_EQ(prop->knocked(), hit.knocked);
  if (hit.minKept > 0.f) {
    EXPECT_TRUE(passed) << "got past the post";
    EXPECT_GE(lowest / before, hit.minKept) << "kept " << lowest << " of " << before << " km/h";
  } else {
    EXPECT_FALSE(passed) << "a tap leaves the post standing in the way";
  }
}

const PropHit kPropHits[] = {
    {"LampTappedAtWalkingPace", false, 8.f, 0.f, false, 0.f},
    {"LampHeadOnInTown", false, 40.f, 0.f, true, 0.85f},
    {"LampHeadOnFlatOut", false, 90.f, 0.f, true, 0.85f},
    {"LampClippedInTown", false, 40.f, 0.8f, true, 0.85f},
    {"LampGlancedSlowly", false, 15.f, 1.f, false, 0.65f},
    {"TreeHeadOnInTown", true, 40.f, 0.f, true, 0.75f},
};

INSTANTIATE_TEST_SUITE_P(Props, PropHits, ::testing::ValuesIn(kPropHits),
                         [](const ::testing::TestParamInfo<PropHit>& info) { return std::string(info.param.what); });

class EveryStyle : public CarHandling, public ::testing::WithParamInterface<CarStyle> {};

TEST_P(EveryStyle, FullLockAtTopSpeedNeverRollsIt) {
  eng::CarController* car = CarOnRoad(GetParam(), {0.f, 0.4f, 1100.f}, 0.f);
  ASSERT_NE(car, nullptr);
  // Flat out until it gains no more.
  car->throttleInput = 1.f;
  for (float last = -10.f; car->speed > last + 0.5f && Time() < 90.f;) {
    last = car->speed;
    Frames(120);
  }
  ASSERT_GT(car->speed, 120.f);
  float lowestUp = 1.f;
  for (float steer : {1.f, -1.f}) {
    car->steerInput = steer;
    for (int i = 0; i < 60 * 3; ++i) {
      Frames(1);
      lowestUp = std::min(lowestUp, car->transform().up().y);
    }
  }
  EXPECT_GT(lowestUp, 0.85f) << "leaned over by " << glm::degrees(std::acos(lowestUp)) << " degrees";
}

TEST_P(EveryStyle, ClimbsAKerbAtWalkingPace) {
  // On a north-south street, facing east, the kerb a few metres ahead.
  eng::CarController* car = CarOnRoad(GetParam(), {1.f, 0.4f, 0.f}, -90.f);
  ASSERT_NE(car, nullptr);
  // Up onto the pavement: the whole car, rear wheels too, above the road.
  const float settled = car->transform().position().y;
  float highest = -1.f;
  for (int i = 0; i < 60 * 8 && car->transform().position().x < game::RoadKit::kPavementInner + 3.f; ++i) {
    car->throttleInput = car->speed < 10.f ? 0.6f : 0.f;
    Frames(1);
  }
  for (int i = 0; i < 60 && car->transform().position().x < game::RoadKit::kPavementInner + 6.f; ++i) {
    car->throttleInput = car->speed < 10.f ? 0.6f : 0.f;
    Frames(1);
    highest = std::max(highest, car->transform().position().y);
  }
  EXPECT_GT(car->transform().position().x, game::RoadKit::kPavementInner + 3.f) << "got over the kerb";
  EXPECT_GT(highest, settled + game::RoadKit::kPavementTop - 0.05f) << "and stands on the pavement";
}

std::string StyleName(const ::testing::TestParamInfo<CarStyle>& info) {
  static const char* const names[] = {"Sedan", "Hatchback", "Suv", "Pickup", "SportsCar", "Taxi", "Bus", "SchoolBus"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Styles, EveryStyle,
                         ::testing::Values(CarStyle::Sedan, CarStyle::Hatchback, CarStyle::Suv, CarStyle::Pickup,
                                           CarStyle::SportsCar, CarStyle::Taxi, CarStyle::Bus, CarStyle::SchoolBus),
                         StyleName);

}  // namespace
