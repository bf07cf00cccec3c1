// One second of the vehicle test race: three computer drivers lapping the
// loop and the player's car idling, through the components (CarController,
// AiCarController, the physics system, 60 frames). Side by side: the same four
// cars as plain bodies of a PhysicsWorld, driven by the same steering and
// speed maths written inline, 50 steps. The ratio is what the scene graph and
// the components cost on top of the simulation itself.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/WaypointPath.h"
#include "engine/vehicle/testscenes/EngineTestDriving.h"
#include "game/GameModules.h"

namespace {

using eng::EngineTestDriving;

constexpr float kDt = 0.02f;

void BM_RaceThroughComponents(benchmark::State& state) {
  eng::Debug::SetEcho(false);
  eng::Engine::Reset();
  eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
  EngineTestDriving::Register();
  eng::SceneManager::LoadScene(EngineTestDriving::kName);
  eng::Engine::RunFrame(1.f / 60.f);
  for (auto _ : state)
    for (int f = 0; f < 60; ++f) eng::Engine::RunFrame(1.f / 60.f);
  int laps = 0;
  for (auto* ai : eng::SceneObject::FindObjectsOfType<eng::AiCarController>()) laps += ai->laps;
  state.counters["laps"] = laps;
  eng::Engine::Reset();
  eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
}
BENCHMARK(BM_RaceThroughComponents)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same race with no scene graph: bodies, vehicles and drivers by hand.
struct BareRace {
  struct Car {
    eng::BodyHandle body;
    eng::VehicleHandle vehicle;
    eng::WaypointPath line;
    float s = 0.f;
  };
  eng::PhysicsWorld world;
  std::vector<Car> cars;
  eng::VehicleTuning tuning;

  eng::BodyHandle Body(glm::vec3 at, float yawDegrees) {
    eng::BodyDesc d;
    eng::ShapeDesc box;
    box.halfExtents = {0.9f, 0.45f, 2.1f};
    box.center = {0.f, 0.78f, 0.f};
    d.shapes.push_back(box);
    d.mass = tuning.mass;
    d.position = at;
    d.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return world.CreateBody(d);
  }

  BareRace() {
    eng::BodyDesc ground;
    eng::ShapeDesc slab;
    slab.halfExtents = {160.f, 0.5f, 110.f};
    slab.center = {0.f, -0.5f, 0.f};
    ground.shapes.push_back(slab);
    world.CreateBody(ground);
    // The scene's car: wheels where its model draws them, centre of mass low in the body.
    tuning.centerOfMass = {0.f, 0.35f, 0.f};
    const float mount = 0.33f + tuning.suspensionRestLength - 9.81f / (4.f * tuning.suspensionStiffness);
    const glm::vec3 wheels[4] = {{-0.8f, mount, -1.32f}, {0.8f, mount, -1.32f}, {-0.8f, mount, 1.28f}, {0.8f, mount, 1.28f}};
    for (int i = 0; i < 4; ++i) tuning.wheels[static_cast<std::size_t>(i)].position = wheels[i];

    const eng::WaypointPath centre(EngineTestDriving::CenterLine(), true);
    for (int i = 0; i < EngineTestDriving::kOpponents; ++i) {
      Car c;
      c.line = centre.Offset(EngineTestDriving::kLaneOffsets[i]);
      const glm::vec3 at{-22.f - 7.f * static_cast<float>(i), 0.f, EngineTestDriving::kHalfDepth + EngineTestDriving::kLaneOffsets[i]};
      c.body = Body(at, -90.f);
      c.vehicle = world.CreateVehicle(c.body, tuning);
      c.s = c.line.Project(at).s;
      cars.push_back(c);
    }
    Car player;
    player.body = Body({-35.f, 0.f, 16.f}, -90.f);
    player.vehicle = world.CreateVehicle(player.body, tuning);
    cars.push_back(player);
  }

  // Pure pursuit and a speed hold, as the computer driver does it.
  void Drive(Car& c) {
    if (c.line.empty()) return;
    const glm::vec3 p = world.Position(c.body);
    c.s = c.line.ProjectNear(p, c.s, 25.f).s;
    const float kmh = world.VehicleSpeedKmh(c.vehicle);
    const float look = std::clamp(4.f + std::fabs(kmh) / 3.6f * 0.4f, 5.f, 15.f);
    glm::vec3 to = c.line.PointAt(c.s + look) - p, fwd = world.VehicleForward(c.vehicle);
    to.y = fwd.y = 0.f;
    const float alpha = std::atan2(fwd.z * to.x - fwd.x * to.z, glm::dot(fwd, to));
    const float wheel = std::atan2(2.f * 2.6f * std::sin(alpha), look);
    const float turn = std::acos(std::clamp(glm::dot(c.line.DirectionAt(c.s + 6.f), c.line.DirectionAt(c.s + 14.f)), -1.f, 1.f));
    const float target = turn > 0.03f ? std::min(55.f, std::sqrt(4.5f * 8.f / turn) * 3.6f) : 55.f;
    const float error = target - kmh;
    eng::VehicleInput in;
    in.steer = std::clamp(-wheel / glm::radians(30.f), -1.f, 1.f);
    if (error >= -4.f) in.throttle = std::clamp(0.15f + error * 0.1f, 0.f, 1.f);
    else in.brake = std::clamp(-error / 15.f, 0.1f, 1.f);
    world.SetVehicleInput(c.vehicle, in);
  }

  void Second() {
    for (int step = 0; step < 50; ++step) {
      for (Car& c : cars) Drive(c);
      world.Step(kDt);
    }
  }
};

void BM_RaceBareWorld(benchmark::State& state) {
  BareRace race;
  for (auto _ : state) race.Second();
}
BENCHMARK(BM_RaceBareWorld)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGame();
  benchmark::Initialize(&argc, argv);
  Collect report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  auto get = [&](const char* name) {
    for (const auto& [k, v] : report.seconds)
      if (k.rfind(name, 0) == 0) return v;
    return 0.0;
  };
  const double ours = get("BM_RaceThroughComponents"), bare = get("BM_RaceBareWorld");
  std::printf("\n");
  std::printf("one second of the test race, components (60 frames): %.3f ms\n", ours * 1e3);
  std::printf("the same cars in a bare PhysicsWorld (50 steps):     %.3f ms\n", bare * 1e3);
  std::printf("ratio components / bare world: %.2f\n", bare > 0 ? ours / bare : 0.0);
  // One line per figure for bench/run.
  std::printf("RESULT vehicle_race=%.3f ms\n", ours * 1e3);
  std::printf("RESULT vehicle_bare=%.3f ms\n", bare * 1e3);
  return 0;
}
