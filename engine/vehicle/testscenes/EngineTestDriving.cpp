/*
 * Builds a small driving scene in code: ground, road loop, cars, camera and on-screen controls.
 * CenterLine is the one source of the loop: Build hands its points both to TrackMesh, which paves
 * them, and to the RacingLine children the opponents follow, so road and path agree. MakeCar
 * assembles opponents and player alike; Build then adds the tags and gives the opponents their
 * AiCarController. Cars and road pieces share one convention: forward is -Z, and a positive yaw
 * turns anticlockwise seen from above. Register only files Build under the scene's name.
 */
#include "engine/vehicle/testscenes/EngineTestDriving.h"

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/CarWheels.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"

namespace eng {
namespace {

const glm::vec3 kUp{0.f, 1.f, 0.f};
constexpr float kStartX = -20.f;      // the start line on the south straight
constexpr float kPitZ = 16.f;         // the pit lane inside the loop
constexpr float kGridSpacing = 7.f;   // m between the opponents on the grid

// At 0 degrees forward is -Z; +90 faces -X and -90 faces +X, the way the cars on the south
// straight point.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

void Draw(SceneObject* o, std::shared_ptr<Mesh> mesh, glm::vec4 color, bool isStatic) {
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  r->isStatic = isStatic;
}

// The paint goes into the mesh itself, so each car gets its own mesh and MakeCar draws it in
// white. The glass box is 1.62 m wide against the cabin's 1.6 m, so it shows by 1 cm at the sides;
// it is shorter than the cabin, so the ends stay painted. Pale lamps mark the front at z = -2.1,
// red ones the rear. The rotation {1, 0, 0, 0} is w first, meaning no turn.
std::shared_ptr<Mesh> CarBodyMesh(glm::vec4 paint) {
  const glm::vec4 glass{0.20f, 0.26f, 0.34f, 1.f};
  MeshBuilder b;
  b.Add(MeshFactory::RoundedBox({1.8f, 0.62f, 4.2f}, 0.12f, 2), {0.f, 0.66f, 0.f}, {1, 0, 0, 0}, glm::vec3(1.f), paint);
  b.Add(MeshFactory::RoundedBox({1.6f, 0.55f, 2.1f}, 0.1f, 2), {0.f, 1.22f, 0.25f}, {1, 0, 0, 0}, glm::vec3(1.f), paint);
  b.Add(MeshFactory::Box({1.62f, 0.36f, 1.9f}), {0.f, 1.22f, 0.25f}, {1, 0, 0, 0}, glm::vec3(1.f), glass);
  for (float x : {-0.6f, 0.6f}) {
    b.Add(MeshFactory::Box({0.36f, 0.14f, 0.06f}), {x, 0.76f, -2.1f}, {1, 0, 0, 0}, glm::vec3(1.f), {1.f, 0.95f, 0.7f, 1.f});
    b.Add(MeshFactory::Box({0.36f, 0.14f, 0.06f}), {x, 0.76f, 2.1f}, {1, 0, 0, 0}, glm::vec3(1.f), {0.7f, 0.05f, 0.05f, 1.f});
  }
  return std::make_shared<Mesh>(b.Build(), "TestDrivingCar");
}

// A tyre with its axle along X and a lighter hub, so its turning shows.
std::shared_ptr<Mesh> WheelMesh() {
  // Built on the first call and then shared by the wheels of all cars. The hub is 0.28 m wide
  // against the tyre's 0.26 m, so it stands out 1 cm on each side.
  static std::shared_ptr<Mesh> mesh = [] {
    const glm::quat axle = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    MeshBuilder b;
    b.Add(MeshFactory::Cylinder(0.33f, 0.26f, 14), glm::vec3(0.f), axle, glm::vec3(1.f), {0.08f, 0.08f, 0.09f, 1.f});
    b.Add(MeshFactory::Box({0.28f, 0.1f, 0.42f}), glm::vec3(0.f), {1, 0, 0, 0}, glm::vec3(1.f), {0.75f, 0.75f, 0.78f, 1.f});
    return std::make_shared<Mesh>(b.Build(), "TestDrivingWheel");
  }();
  return mesh;
}

// The road: asphalt pieces along the centre line, a dashed centre mark, the
// start line and the pit lane, all one static mesh.
std::shared_ptr<Mesh> TrackMesh(const std::vector<glm::vec3>& line) {
  const glm::vec4 asphalt{0.22f, 0.22f, 0.24f, 1.f}, mark{0.95f, 0.95f, 0.9f, 1.f};
  MeshBuilder b;
  const std::size_t n = line.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The index wraps, so the last piece runs back to the first point and closes the loop; `line`
    // must not repeat that point at its end.
    const glm::vec3 a = line[i], c = line[(i + 1) % n];
    const glm::vec3 d = c - a;
    const float len = glm::length(d);
    if (len < 1e-3f) continue;
    // The boxes are long along Z, so the yaw has to turn -Z onto d: d = (10, 0, 0) gives -90
    // degrees, which faces +X.
    const glm::quat rot = Yaw(glm::degrees(std::atan2(-d.x, -d.z)));
    // A little longer than the piece so the joins at bends leave no gaps.
    b.Add(MeshFactory::Box({EngineTestDriving::kRoadWidth, 0.04f, len + 1.2f}), (a + c) * 0.5f + glm::vec3(0.f, 0.02f, 0.f),
          rot, glm::vec3(1.f), asphalt);
    if (i % 2 == 0)
      b.Add(MeshFactory::Box({0.2f, 0.05f, len * 0.5f}), (a + c) * 0.5f + glm::vec3(0.f, 0.03f, 0.f), rot, glm::vec3(1.f), mark);
  }
  b.Add(MeshFactory::Box({1.2f, 0.05f, EngineTestDriving::kRoadWidth}), {kStartX, 0.035f, EngineTestDriving::kHalfDepth},
        {1, 0, 0, 0}, glm::vec3(1.f), mark);
  // Covers x from -40 to 32 and z from 13 to 19, clear of the road, whose inner edge on this side
  // is at z = 24.
  b.Add(MeshFactory::Box({72.f, 0.04f, 6.f}), {-4.f, 0.02f, kPitZ}, {1, 0, 0, 0}, glm::vec3(1.f), {0.3f, 0.3f, 0.32f, 1.f});
  return std::make_shared<Mesh>(b.Build(), "TestDrivingTrack");
}

}  // namespace

std::vector<glm::vec3> EngineTestDriving::CenterLine() {
  // With the present constants a = 40 and b = 10, so the first corner is centred on (40, 0, 10),
  // starts at (40, 0, 30) and ends at (60, 0, 10).
  const float a = kHalfLength - kCornerRadius, b = kHalfDepth - kCornerRadius;
  // The four corners, each turning left by 90 degrees: centre and the point it starts from.
  const glm::vec3 centres[4] = {{a, 0.f, b}, {a, 0.f, -b}, {-a, 0.f, -b}, {-a, 0.f, b}};
  const glm::vec3 starts[4] = {{a, 0.f, kHalfDepth}, {kHalfLength, 0.f, -b}, {-a, 0.f, -kHalfDepth}, {-kHalfLength, 0.f, b}};
  // No point may come twice in a row. The south straight therefore stops just short of a: x runs
  // from -20 to 30, and (40, 0, 30) comes from the corner.
  std::vector<glm::vec3> line;
  // The south straight from the start line, then corner, straight, corner...
  for (float x = kStartX; x < a - 0.1f; x += 10.f) line.push_back({x, 0.f, kHalfDepth});
  for (int k = 0; k < 4; ++k) {
    const glm::vec3 from = starts[k] - centres[k];
    // Twelve steps of 7.5 degrees stop at 82.5; the 90-degree point is `end`, which opens the
    // straight that follows.
    for (int step = 0; step < 12; ++step) line.push_back(centres[k] + Yaw(7.5f * static_cast<float>(step)) * from);
    const glm::vec3 end = centres[k] + Yaw(90.f) * from;
    const glm::vec3 next = k < 3 ? starts[k + 1] : glm::vec3(kStartX, 0.f, kHalfDepth);
    const float len = glm::length(next - end);
    // Rounding up keeps the pieces at 10 m or less: 45 m would make five of 9 m. `next` itself is
    // left out, because the following corner, or the line's first point, supplies it.
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / 10.f)));
    for (int i = 0; i < pieces; ++i) line.push_back(glm::mix(end, next, static_cast<float>(i) / static_cast<float>(pieces)));
  }
  return line;
}

SceneObject* EngineTestDriving::MakeGround(glm::vec2 size) {
  SceneObject* ground = SceneObject::Create("Ground");
  // The box is 1 m high and centred half a metre down, which puts its top at y = 0, the level the
  // road and car heights count from.
  ground->transform().SetPosition({0.f, -0.5f, 0.f});
  ground->transform().SetLocalScale({size.x, 1.f, size.y});
  ground->AddComponent<BoxCollider>()->walkable = true;
  Draw(ground, Mesh::Box(), {0.45f, 0.62f, 0.36f, 1.f}, true);
  return ground;
}

SceneObject* EngineTestDriving::MakeCar(const std::string& name, glm::vec3 position, float yawDegrees, glm::vec4 color,
                                        SceneObject* parent) {
  SceneObject* car = SceneObject::Create(name, parent);
  car->transform().SetPositionAndRotation(position, Yaw(yawDegrees));
  auto* rb = car->AddComponent<Rigidbody>();
  rb->mass = 1200.f;
  auto* box = car->AddComponent<BoxCollider>();
  // Spans y from 0.33 to 1.23, so it hangs above the ground by the wheel radius and ends below the
  // roof at about 1.5.
  box->size = {1.8f, 0.9f, 4.2f};
  box->center = {0.f, 0.78f, 0.f};
  auto* cc = car->AddComponent<CarController>();
  // The model stands on its origin: the centre of mass sits low in the body.
  cc->tuning.centerOfMass = {0.f, 0.35f, 0.f};

  SceneObject* body = SceneObject::Create("Body", car);
  Draw(body, CarBodyMesh(color), glm::vec4(1.f), false);
  for (int i = 0; i < 4; ++i) {
    SceneObject* w = SceneObject::Create(CarWheels::kNames[i], car);
    // Even indices go left and the first two go to the front, so CarWheels::kNames must run front
    // left, front right, rear left, rear right. The height equals the tyre radius, which sets the
    // tyres on y = 0.
    w->transform().SetLocalPosition({i % 2 == 0 ? -0.8f : 0.8f, 0.33f, i < 2 ? -1.32f : 1.28f});
    Draw(w, WheelMesh(), glm::vec4(1.f), false);
  }
  return car;
}

void EngineTestDriving::Build(Scene& scene) {
  (void)scene;  // objects go into the scene being built
  SceneObject* sun = SceneObject::Create("Sun");
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(glm::vec3(-0.4f, -1.f, -0.3f)), kUp));
  sun->AddComponent<Light>();

  MakeGround({320.f, 220.f});
  const std::vector<glm::vec3> line = CenterLine();
  Draw(SceneObject::Create("Track"), TrackMesh(line), glm::vec4(1.f), true);

  // The path the opponents drive: one child per waypoint.
  SceneObject* path = SceneObject::Create("RacingLine");
  for (std::size_t i = 0; i < line.size(); ++i)
    SceneObject::Create("Waypoint" + std::to_string(i), path)->transform().SetPosition(line[i]);

  const glm::vec4 colors[kOpponents] = {{0.15f, 0.35f, 0.85f, 1.f}, {0.95f, 0.75f, 0.1f, 1.f}, {0.2f, 0.7f, 0.3f, 1.f}};
  // The cars stand at x = -22, -29 and -36 with z = 26.8, 30 and 33.2. The last is still on the
  // straight, which begins at x = -40, so a longer grid would run into the corner.
  for (int i = 0; i < kOpponents; ++i) {
    // Heading +X along the south straight; lanes to the right are outside (+Z).
    const glm::vec3 at{kStartX - 2.f - kGridSpacing * static_cast<float>(i), 0.f, kHalfDepth + kLaneOffsets[i]};
    SceneObject* car = MakeCar("Opponent" + std::to_string(i + 1), at, -90.f, colors[i]);
    car->SetTag("Opponent");
    auto* ai = car->AddComponent<AiCarController>();
    ai->path = path;
    ai->laneOffset = kLaneOffsets[i];
    ai->targetSpeed = 55.f;
  }

  SceneObject* player = MakeCar("PlayerCar", {-35.f, 0.f, kPitZ}, -90.f, {0.82f, 0.16f, 0.14f, 1.f});
  player->SetTag("Player");
  // MakeCar has added this component, so it is found here. The camera and the controls both take
  // it, hence the player's car is made before them.
  auto* playerCar = player->GetComponent<CarController>();

  SceneObject* cam = SceneObject::Create("MainCamera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  auto* driving = cam->AddComponent<DrivingCamera>();
  driving->target = playerCar;

  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  DrivingControls::Build(*canvas, playerCar, driving);
}

void EngineTestDriving::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  SceneManager::Register(kName, &EngineTestDriving::Build);
}

}  // namespace eng
