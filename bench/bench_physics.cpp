// One physics step of a busy town scene: 40 loose dynamic props, 6 raycast
// cars lapping through them, 60 trigger zones. Three ways side by side: as
// scene objects with Rigidbody / collider components stepped by the frame
// loop (what the game runs), straight on the physics world, and in a bare
// Bullet world (no layers, no trigger/contact events, default wheel rays), so
// the ratios are what each layer costs on top of Bullet itself.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameModules.h"

namespace {

// At 0.02 s a step, the scenes' shared rule of bumping the props when step % 50 == 0 fires once
// per simulated second.
constexpr float kDt = 0.02f;
constexpr int kProps = 40, kCars = 6, kTriggers = 60;

// props and sphere run in parallel: sphere[i] picks the shape of props[i], so both must keep the
// same length and order.
struct Layout {
  std::vector<glm::vec3> props, triggers, cars;
  std::vector<bool> sphere;
};

// Props and triggers scattered over the ring the cars drive round.
Layout MakeLayout() {
  Layout l;
  // The fixed seed gives each scene the same layout, which the ratios between them depend on.
  // Adding or reordering draws below moves whatever is drawn afterwards.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> angle(0.f, 6.2831853f), jitter(-3.f, 3.f);
  // The jitter is drawn separately for x and z, so a point is not exactly on a circle, but neither
  // coordinate exceeds r + 3, which is 33 m here.
  auto onRing = [&](float r, float h) {
    float a = angle(rng);
    return glm::vec3(std::cos(a) * (r + jitter(rng)), h, std::sin(a) * (r + jitter(rng)));
  };
  for (int i = 0; i < kProps; ++i) l.props.push_back(onRing(30.f, 0.5f + (i % 3)));
  for (int i = 0; i < kProps; ++i) l.sphere.push_back(i % 2 == 0);
  for (int i = 0; i < kTriggers; ++i) l.triggers.push_back(onRing(30.f, 1.f));
  for (int i = 0; i < kCars; ++i) {
    float a = 6.2831853f * i / kCars;
    l.cars.push_back(glm::vec3(std::cos(a) * 30.f, 0.8f, std::sin(a) * 30.f));
  }
  return l;
}

// Lap steering: hold the ring of radius 30 m at ~40 km/h.
void CarControls(const glm::vec3& pos, const glm::vec3& fwd, float kmh, float& throttle, float& steer) {
  // Undefined at the centre of the ring, where the horizontal position has no length to normalise;
  // the cars start 30 m out.
  glm::vec3 radial = glm::normalize(glm::vec3(pos.x, 0.f, pos.z));
  glm::vec3 tangent(-radial.z, 0.f, radial.x);  // anticlockwise seen from above
  // The vertical part of the cross product is the signed heading error. At (30, 0, 0) the tangent
  // is +z, so a nose turned outward (+x) gives a negative side and hence a positive steer, back
  // inward.
  float side = glm::dot(glm::cross(fwd, tangent), glm::vec3(0, 1, 0));
  float drift = glm::length(glm::vec2(pos.x, pos.z)) - 30.f;
  // Both terms push the same way: a car 4 m outside the ring adds 0.2, and about as much comes
  // from a nose 0.1 rad outward. The clamp keeps the sum within full lock.
  steer = glm::clamp(-side * 2.f + drift * 0.05f, -1.f, 1.f);
  // Full throttle up to 35 km/h, fading to none at 40; 37.5 km/h gives 0.5. Above 40 the car just
  // coasts, as nothing here brakes.
  throttle = glm::clamp((40.f - kmh) * 0.2f, 0.f, 1.f);
}

// --- our world ------------------------------------------------------------------

struct EngineScene {
  eng::PhysicsWorld world;
  std::vector<eng::VehicleHandle> cars;
  std::vector<eng::BodyHandle> props;
  std::vector<eng::PhysicsEvent> events;
  std::size_t eventCount = 0;
  int step = 0;

  EngineScene() {
    Layout l = MakeLayout();
    eng::BodyDesc ground;
    eng::ShapeDesc slab;
    slab.halfExtents = {200.f, 1.f, 200.f};
    // A half height of 1 centred at -1 puts the top of the ground at y = 0.
    slab.center = {0.f, -1.f, 0.f};
    ground.shapes.push_back(slab);
    world.CreateBody(ground);
    for (int i = 0; i < kProps; ++i) {
      eng::BodyDesc d;
      eng::ShapeDesc s;
      s.type = l.sphere[i] ? eng::ShapeType::Sphere : eng::ShapeType::Box;
      s.radius = 0.4f;
      s.halfExtents = glm::vec3(0.4f);
      d.shapes.push_back(s);
      d.position = l.props[i];
      d.mass = 20.f;
      d.layer = 1;
      props.push_back(world.CreateBody(d));
    }
    for (int i = 0; i < kTriggers; ++i) {
      eng::BodyDesc d;
      eng::ShapeDesc s;
      s.halfExtents = glm::vec3(2.f, 1.f, 2.f);
      s.isTrigger = true;
      d.shapes.push_back(s);
      d.position = l.triggers[i];
      d.layer = 2;
      world.CreateBody(d);
    }
    for (int i = 0; i < kCars; ++i) {
      eng::BodyDesc d;
      eng::ShapeDesc s;
      s.halfExtents = {0.9f, 0.35f, 2.2f};
      s.center = {0.f, 0.2f, 0.f};
      d.shapes.push_back(s);
      d.position = l.cars[i];
      // Left at its length of 30, since atan2 below uses only the ratio of the components.
      glm::vec3 tangent(-l.cars[i].z, 0.f, l.cars[i].x);
      // Forward is -Z, and a yaw of a turns it to (-sin a, 0, -cos a), hence both minus signs. Car
      // 0 at (30, 0.8, 0) has tangent +z and so gets half a turn.
      d.rotation = glm::angleAxis(std::atan2(-tangent.x, -tangent.z), glm::vec3(0, 1, 0));
      d.mass = 1200.f;
      d.layer = 3;
      cars.push_back(world.CreateVehicle(world.CreateBody(d), eng::VehicleTuning{}));
    }
  }

  void Step() {
    // Inputs go in before world.Step so that each car is steered from its present pose in the very
    // step that follows.
    for (auto v : cars) {
      float throttle, steer;
      eng::BodyHandle b = world.VehicleBody(v);
      CarControls(world.Position(b), world.VehicleForward(v), world.VehicleSpeedKmh(v), throttle, steer);
      world.SetVehicleInput(v, eng::VehicleInput{throttle, 0.f, steer, false});
    }
    if (++step % 50 == 0)  // something bumps the props now and then: keeps them awake
      for (std::size_t i = 0; i < props.size(); ++i)
        world.AddForce(props[i], glm::vec3(0.f, 60.f, 0.f), eng::ForceMode::Impulse);
    world.Step(kDt);
    // Drained every step, so the timed figure includes the cost of handing the events over, and
    // eventCount gains just this step's share.
    world.DrainEvents(events);
    eventCount += events.size();
  }
};

// --- the same scene as scene objects and components -----------------------------

// Counts what its trigger zone hears, as a game component would.
class ZoneCounter : public eng::Component {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(eng::Collider&) override { ++enters; }
  void OnTriggerExit(eng::Collider&) override { ++exits; }
};

// Drives one car round the ring each physics step.
class RingDriver : public eng::Component {
 public:
  // Has to be set by whoever adds the component before the first physics step; ComponentScene does
  // so right after creating the vehicle.
  eng::VehicleHandle car;
  void FixedUpdate() override {
    eng::PhysicsWorld& w = eng::PhysicsSystem::Instance().world();
    float throttle, steer;
    CarControls(w.Position(w.VehicleBody(car)), w.VehicleForward(car), w.VehicleSpeedKmh(car), throttle, steer);
    w.SetVehicleInput(car, eng::VehicleInput{throttle, 0.f, steer, false});
  }
};

struct ComponentScene {
  // Borrowed pointers: the objects belong to the engine's scene, so these must not be used once
  // Engine::Reset has run.
  std::vector<eng::Rigidbody*> props;
  std::vector<ZoneCounter*> zones;
  int step = 0;

  // townBoxes houses fill rows of 48 at 8 m spacing from z = 60 outward. The nearest wall is at z
  // = 57, clear of the 33 m the props can reach.
  explicit ComponentScene(int townBoxes = 0) {
    // Starts from an empty engine, so nothing left by an earlier user of this global state is
    // stepped and timed along with the scene.
    eng::Engine::Reset();
    eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
    Layout l = MakeLayout();
    // Takes full sizes, where the shapes of EngineScene take half extents: the ground's 400 x 2 x
    // 400 here equals 200, 1, 200 there. Keep the two in step when changing either.
    auto box = [](const char* name, glm::vec3 pos, glm::vec3 size, eng::SceneObject* parent = nullptr) {
      eng::SceneObject* o = eng::SceneObject::Create(name, parent);
      o->transform().SetPosition(pos);
      o->AddComponent<eng::BoxCollider>()->size = size;
      return o;
    };
    box("Ground", {0.f, -1.f, 0.f}, {400.f, 2.f, 400.f});
    // Static town: houses and kerbs on a grid outside the ring, never touched.
    for (int i = 0; i < townBoxes; ++i)
      box("House", {-190.f + 8.f * (i % 48), 2.f, 60.f + 8.f * (i / 48)}, {6.f, 4.f, 6.f});
    for (int i = 0; i < kProps; ++i) {
      eng::SceneObject* o = eng::SceneObject::Create("Prop");
      o->transform().SetPosition(l.props[i]);
      o->SetLayer(1);
      if (l.sphere[i])
        o->AddComponent<eng::SphereCollider>()->radius = 0.4f;
      else
        o->AddComponent<eng::BoxCollider>()->size = glm::vec3(0.8f);
      eng::Rigidbody* rb = o->AddComponent<eng::Rigidbody>();
      rb->mass = 20.f;
      props.push_back(rb);
    }
    for (int i = 0; i < kTriggers; ++i) {
      eng::SceneObject* o = box("Zone", l.triggers[i], {4.f, 2.f, 4.f});
      o->SetLayer(2);
      o->GetComponent<eng::BoxCollider>()->isTrigger = true;
      zones.push_back(o->AddComponent<ZoneCounter>());
    }
    for (int i = 0; i < kCars; ++i) {
      eng::SceneObject* car = eng::SceneObject::Create("Car");
      car->SetLayer(3);
      glm::vec3 tangent(-l.cars[i].z, 0.f, l.cars[i].x);
      car->transform().SetPositionAndRotation(
          l.cars[i], glm::angleAxis(std::atan2(-tangent.x, -tangent.z), glm::vec3(0, 1, 0)));
      // The offset is turned into world space by the car's pose, which must therefore be set
      // first. It matches the shape centre of 0.2 in EngineScene.
      box("Body", car->transform().TransformPoint({0.f, 0.2f, 0.f}), {1.8f, 0.7f, 4.4f}, car);
      eng::Rigidbody* rb = car->AddComponent<eng::Rigidbody>();
      rb->mass = 1200.f;
      RingDriver* d = car->AddComponent<RingDriver>();
      // The vehicle is built on the rigid body's own handle, so the body has to be added to the
      // car before this.
      d->car = eng::PhysicsSystem::Instance().world().CreateVehicle(rb->handle(), eng::VehicleTuning{});
    }
  }
  ~ComponentScene() {
    // The scene is torn down while the physics system is still registered; removing the system
    // then balances the AddSystem of the constructor, so the next run can add it again.
    eng::Engine::Reset();
    eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
  }

  void Step() {
    if (++step % 50 == 0)
      for (eng::Rigidbody* p : props) p->AddForce(glm::vec3(0.f, 60.f, 0.f), eng::ForceMode::Impulse);
    eng::Engine::RunFrame(kDt);  // one frame of exactly one physics step
  }
  // A running total since construction, warm-up included; callers take the difference of two
  // readings.
  int Triggered() const {
    int n = 0;
    for (const ZoneCounter* z : zones) n += z->enters + z->exits;
    return n;
  }
};

// --- the same scene in bare Bullet ---------------------------------------------

struct BareScene {
  // Member order matters: the world is built from the four objects above it and the raycaster from
  // the world. Destruction runs in reverse, so the world goes before the parts it points to.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btDefaultVehicleRaycaster raycaster{&world};
  // Bullet bodies only point to their shapes, so one shape serves many bodies and has to outlive
  // them; being declared before the bodies ensures that.
  btBoxShape groundShape{btVector3(200.f, 1.f, 200.f)};
  btBoxShape propBox{btVector3(0.4f, 0.4f, 0.4f)};
  btSphereShape propSphere{0.4f};
  btBoxShape triggerShape{btVector3(2.f, 1.f, 2.f)};
  btBoxShape chassisBox{btVector3(0.9f, 0.35f, 2.2f)};
  btCompoundShape chassis;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btCollisionObject>> triggers;
  std::vector<std::unique_ptr<btRaycastVehicle>> cars;
  // Borrowed from bodies. The pointers survive growth of that vector because it holds unique_ptrs,
  // not the bodies themselves.
  std::vector<btRigidBody*> props;
  int step = 0;

  btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& t) {
    btVector3 inertia(0, 0, 0);
    // To Bullet a mass of 0 means a static body, whose inertia stays zero; only the ground is
    // added that way.
    if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(ci));
    // There is no motion state to supply the pose, so it is set directly, and before addRigidBody,
    // which computes the body's broadphase bounds from it.
    bodies.back()->setWorldTransform(t);
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  BareScene() {
    Layout l = MakeLayout();
    Add(&groundShape, 0.f, btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    for (int i = 0; i < kProps; ++i) {
      btVector3 p(l.props[i].x, l.props[i].y, l.props[i].z);
      props.push_back(Add(l.sphere[i] ? static_cast<btCollisionShape*>(&propSphere) : &propBox, 20.f,
                          btTransform(btQuaternion::getIdentity(), p)));
    }
    for (int i = 0; i < kTriggers; ++i) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(&triggerShape);
      // Overlaps with the zone are still detected, but the solver does not push anything out of
      // it.
      o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      o->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(l.triggers[i].x, l.triggers[i].y, l.triggers[i].z)));
      world.addCollisionObject(o.get());
      triggers.push_back(std::move(o));
    }
    // Bullet takes the body origin as the centre of mass, so it is lowered by 0.25 m while the
    // geometry stays put: the body starts at 0.55 instead of 0.8, and box and wheels are raised by
    // 0.25. The box centre is at 0.55 + 0.45 = 1.0, the same as 0.8 + 0.2 in EngineScene. All
    // three numbers must change together.
    chassis.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0)), &chassisBox);
    const eng::VehicleTuning t;
    btRaycastVehicle::btVehicleTuning bt;
    bt.m_suspensionStiffness = t.suspensionStiffness;
    bt.m_suspensionCompression = t.suspensionDampingCompression;
    bt.m_suspensionDamping = t.suspensionDampingRelaxation;
    // Bullet wants this one in centimetres, hence the factor of 100.
    bt.m_maxSuspensionTravelCm = t.suspensionTravel * 100.f;
    bt.m_frictionSlip = t.frictionSlip;
    for (int i = 0; i < kCars; ++i) {
      glm::vec3 tangent(-l.cars[i].z, 0.f, l.cars[i].x);
      btQuaternion q(btVector3(0, 1, 0), std::atan2(-tangent.x, -tangent.z));
      btRigidBody* body = Add(&chassis, t.mass, btTransform(q, btVector3(l.cars[i].x, 0.55f, l.cars[i].z)));
      // Applying engine force does not wake a sleeping body, so the cars are kept from ever
      // falling asleep.
      body->setActivationState(DISABLE_DEACTIVATION);
      auto car = std::make_unique<btRaycastVehicle>(bt, body, &raycaster);
      // Axis indices for right, up and forward: X, Y and Z.
      car->setCoordinateSystem(0, 1, 2);
      for (const auto& w : t.wheels)
        car->addWheel(btVector3(w.position.x, w.position.y + 0.25f, w.position.z), btVector3(0, -1, 0),
                      btVector3(1, 0, 0), t.suspensionRestLength, t.wheelRadius, bt, w.steerFactor != 0.f);
      // Registered as an action, so stepSimulation updates the wheels and suspension itself.
      world.addAction(car.get());
      cars.push_back(std::move(car));
    }
  }

  ~BareScene() {
    // Everything is taken out of the world by hand because the vectors, declared after it, are
    // destroyed first and would leave it with dangling pointers.
    for (auto& c : cars) world.removeAction(c.get());
    for (auto& o : triggers) world.removeCollisionObject(o.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  void Step() {
    for (auto& car : cars) {
      const btTransform& tr = car->getRigidBody()->getWorldTransform();
      btVector3 f = tr.getBasis() * btVector3(0, 0, -1);
      glm::vec3 pos(tr.getOrigin().x(), tr.getOrigin().y(), tr.getOrigin().z()), fwd(f.x(), f.y(), f.z());
      // Speed along the nose, from m/s to km/h; it is negative when the car rolls backwards.
      float kmh = car->getRigidBody()->getLinearVelocity().dot(f) * 3.6f;
      float throttle, steer;
      CarControls(pos, fwd, kmh, throttle, steer);
      for (int w = 0; w < 2; ++w) {
        car->applyEngineForce(throttle * 2800.f, w);
        // Negated because a positive steer from CarControls turns right, while a positive Bullet
        // angle turns left about the up axis. Full lock is 20 degrees.
        car->setSteeringValue(-steer * glm::radians(20.f), w);
      }
    }
    if (++step % 50 == 0)
      for (auto* p : props) {
        // An impulse alone does not wake a sleeping body, so it is activated first. 60 on 20 kg
        // then adds 3 m/s upwards.
        p->activate(true);
        p->applyCentralImpulse(btVector3(0, 60, 0));
      }
    // With zero substeps Bullet advances by exactly kDt in one step, without accumulating or
    // interpolating time, so each call costs one step.
    world.stepSimulation(kDt, 0, kDt);
  }
};

// Works for any scene with a default constructor and Step(). Building it and the 200 warm-up
// steps, 4 s of simulated time, stay outside the timed loop.
template <class Scene>
void RunScene(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 200; ++i) scene.Step();  // settle and get moving
  for (auto _ : state) scene.Step();
}

void BM_PhysicsWorldStep(benchmark::State& state) {
  EngineScene scene;
  for (int i = 0; i < 200; ++i) scene.Step();
  // Drops the warm-up's events, so the counter averages over the timed steps only.
  scene.eventCount = 0;
  int steps = 0;
  for (auto _ : state) scene.Step(), ++steps;
  state.counters["events/step"] = steps ? double(scene.eventCount) / steps : 0.0;
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ComponentStep(benchmark::State& state) {
  ComponentScene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 200; ++i) scene.Step();
  // The zones' counts cannot be cleared from here, so the warm-up's share is subtracted at the
  // end.
  const int before = scene.Triggered();
  int steps = 0;
  for (auto _ : state) scene.Step(), ++steps;
  state.counters["trigger events/step"] = steps ? double(scene.Triggered() - before) / steps : 0.0;
}
// 0: the scene alone; 2000: in a town of 2,000 static colliders.
BENCHMARK(BM_ComponentStep)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BareBulletStep(benchmark::State& state) { RunScene<BareScene>(state); }
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  // The reported time is in the run's own unit, and dividing by that unit's multiplier gives
  // seconds: 0.8 ms / 1000 = 0.0008. The normal console table is still printed afterwards.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

// How the default sedan drives, for the record (not timed).
void PrintCarFigures() {
  eng::PhysicsWorld w;
  eng::BodyDesc ground;
  eng::ShapeDesc slab;
  slab.halfExtents = {500.f, 1.f, 500.f};
  slab.center = {0.f, -1.f, 0.f};
  ground.shapes.push_back(slab);
  w.CreateBody(ground);
  eng::BodyDesc d;
  eng::ShapeDesc s;
  s.halfExtents = {0.9f, 0.35f, 2.2f};
  s.center = {0.f, 0.2f, 0.f};
  d.shapes.push_back(s);
  d.mass = 1200.f;
  // Starts near the +z end facing -Z, which leaves about 900 m of slab ahead for speeding up and
  // braking.
  d.position = {0.f, 0.8f, 400.f};
  eng::VehicleHandle car = w.CreateVehicle(w.CreateBody(d), eng::VehicleTuning{});
  // One simulated second to settle on the suspension before the clock starts.
  for (int i = 0; i < 50; ++i) w.Step(kDt);
  w.SetVehicleInput(car, {1.f, 0.f, 0.f, false});
  // Both loops stop after 30 s of simulated time, so a car that never reaches its speed cannot
  // hang the program; the time then reads about 30 s.
  float t = 0.f;
  while (w.VehicleSpeedKmh(car) < 100.f && t < 30.f) w.Step(kDt), t += kDt;
  // Taken at the moment braking starts; the distance below is the straight line from here, not the
  // path driven.
  glm::vec3 from = w.Position(w.VehicleBody(car));
  w.SetVehicleInput(car, {0.f, 1.f, 0.f, false});
  float braking = 0.f;
  while (w.VehicleSpeedKmh(car) > 0.5f && braking < 30.f) w.Step(kDt), braking += kDt;
  float distance = glm::length(w.Position(w.VehicleBody(car)) - from);
  std::printf("sedan 0-100 km/h: %.2f s (6-9 s); 100-0 braking: %.1f m in %.2f s (< 45 m)\n", t, distance, braking);
}

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGame();
  benchmark::Initialize(&argc, argv);
  Collect report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  // Matches by prefix, since the library appends settings such as the minimum time to a
  // benchmark's name. "BM_ComponentStep/0" cannot pick up the /2000 run, as they differ right
  // after the slash. A benchmark left out by a command-line filter yields 0.
  auto get = [&](const char* name) {
    for (const auto& [k, v] : report.seconds)
      if (k.rfind(name, 0) == 0) return v;
    return 0.0;
  };
  double comp = get("BM_ComponentStep/0"), town = get("BM_ComponentStep/2000"), ours = get("BM_PhysicsWorldStep"), bare = get("BM_BareBulletStep");
  std::printf("\n");
  std::printf("physics step, 40 bodies + 6 cars + 60 triggers, components: %.3f ms   (target <= 1 ms)\n", comp * 1e3);
  std::printf("the same in a town of 2,000 static colliders:               %.3f ms\n", town * 1e3);
  std::printf("the same on the physics world alone:                       %.3f ms\n", ours * 1e3);
  std::printf("bare Bullet, same scene:                                   %.3f ms\n", bare * 1e3);
  // A missing run leaves its time at 0, so each division is guarded and prints 0.00 instead.
  std::printf("ratios: components / world %.2f, world / bare Bullet %.2f\n", ours > 0 ? comp / ours : 0.0,
              bare > 0 ? ours / bare : 0.0);
  PrintCarFigures();
  // One line per figure for bench/run.
  std::printf("RESULT physics_step=%.3f ms\n", comp * 1e3);
  std::printf("RESULT physics_step_town=%.3f ms\n", town * 1e3);
  std::printf("RESULT physics_world=%.3f ms\n", ours * 1e3);
  std::printf("RESULT physics_bare=%.3f ms\n", bare * 1e3);
  return 0;
}
