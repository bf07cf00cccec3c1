/*
 * Builds the moving and navigation parts of a scene as ready-wired subtrees and hands back the
 * component the caller goes on to set up. A path has to exist first: traffic cars and pedestrians
 * are placed on one of its points, then their Movement is given the same path and the index to
 * head for. The route line and the map camera come back without the transforms they work from,
 * which the caller supplies. Yaw 0 faces -Z throughout, so whatever lies ahead of a car has a
 * negative local z.
 */
#include "game/world/WorldPieces.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/vehicle/CarController.h"
#include "game/world/CameraSettings.h"
#include "game/world/GpsHandler.h"
#include "game/world/Layer.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/Movement.h"
#include "game/world/PointColor.h"
#include "game/world/RotateTyre.h"
#include "game/world/StopAI.h"
#include "game/world/Waypoint.h"
#include "game/world/kit/CarBody.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PersonPose.h"
#include "game/world/kit/WheelVisual.h"

namespace game {
namespace {

// Yaw (degrees about +Y) that looks from `a` to `b` on the ground.
float YawFrom(const glm::vec3& a, const glm::vec3& b) {
  // Height is ignored. A step towards -Z gives 0 degrees and a step towards +X gives -90.
  const glm::vec3 d = b - a;
  // With no ground distance the negated zeros would make atan2 return -180 degrees, so this case
  // is settled as 0.
  if (d.x == 0.f && d.z == 0.f) return 0.f;
  return glm::degrees(std::atan2(-d.x, -d.z));
}

// Where a follower starts on `path`: on `start`, facing the point after it.
void PlaceOnPath(eng::SceneObject* o, const Waypoint& path, int start, int aim) {
  // Neither index is checked here; both callers bring them into range first.
  const glm::vec3 at = path.points[static_cast<std::size_t>(start)]->position();
  const glm::vec3 to = path.points[static_cast<std::size_t>(aim)]->position();
  o->transform().SetPositionAndRotation(at, eng::EulerToQuat(glm::vec3(0.f, YawFrom(at, to), 0.f)));
}

// A box collider round the car model, sitting on its wheels.
void BodyBox(eng::SceneObject* car, const CarModel::Dimensions& d) {
  auto* box = car->AddComponent<eng::BoxCollider>();
  // The box starts 0.6 of a wheel radius above the ground and ends at the roof. With radius 0.35
  // and height 1.45 the clearance is 0.21, the box is 1.24 high and its centre sits at 0.83.
  const float clearance = d.wheelRadius * 0.6f;
  box->size = glm::vec3(d.width, d.height - clearance, d.length);
  box->center = glm::vec3(0.f, clearance + box->size.y * 0.5f, 0.f);
}

}  // namespace

std::vector<glm::vec3> WorldPieces::Densify(const std::vector<glm::vec3>& loop, float spacing) {
  std::vector<glm::vec3> out;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const glm::vec3 a = loop[i], b = loop[(i + 1) % loop.size()];
    // Rounding up keeps each step within `spacing`: a 10 m side at spacing 4 gets 3 parts of 3.33
    // m. The minimum of 1 keeps a corner that coincides with the next one. `spacing` must be above
    // zero, as it is the divisor.
    const int parts = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / spacing)));
    // k stops short of `parts`, because b is added as the first point of the following side;
    // adding it here would double every corner.
    for (int k = 0; k < parts; ++k) out.push_back(glm::mix(a, b, static_cast<float>(k) / static_cast<float>(parts)));
  }
  return out;
}

Waypoint* WorldPieces::Path(eng::SceneObject* parent, const std::string& name, const std::vector<glm::vec3>& points,
                            const glm::vec4& markerColor) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  auto* path = o->AddComponent<Waypoint>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    eng::SceneObject* p = eng::SceneObject::Create("Point" + std::to_string(i), o);
    p->transform().SetPosition(points[i]);
    auto* marker = p->AddComponent<PointColor>();
    marker->color = markerColor;
    marker->radius = 0.35f;
    // The order of this list is the walking order, and its indices are what `startPoint` refers to
    // in TrafficCar and Pedestrian. An empty `points` gives a path that neither of them can use.
    path->points.emplace_back(&p->transform());
  }
  return path;
}

eng::CarController* WorldPieces::PlayerCar(eng::SceneObject* parent, const std::string& name, CarStyle style,
                                           const glm::vec4& paint, const glm::vec3& position, float yawDegrees) {
  eng::SceneObject* car = CarModel::Build(parent, style, paint, position, yawDegrees, name);
  car->SetTag("Player");
  auto* body = car->AddComponent<eng::Rigidbody>();
  body->mass = 1200.f;
  BodyBox(car, CarModel::DimensionsOf(style));
  auto* controller = car->AddComponent<eng::CarController>();
  auto* view = car->AddComponent<CameraSettings>();
  const CarModel::Dimensions d = CarModel::DimensionsOf(style);
  // Longer cars are viewed from further back: a 4.5 m car gives 5 + 1.8 = 6.8.
  view->distance = 5.f + d.length * 0.4f;
  view->height = d.height;
  view->angle = 12.f;
  return controller;
}

Movement* WorldPieces::TrafficCar(eng::SceneObject* parent, const std::string& name, CarStyle style,
                                  const glm::vec4& paint, Waypoint* path, int startPoint, float speed) {
  const int n = static_cast<int>(path->points.size());
  // Wraps any index onto the path, negative ones too: with 4 points, -1 becomes 3 and 5 becomes 1.
  // The path needs at least one point, or the modulo divides by zero.
  startPoint = ((startPoint % n) + n) % n;
  const int next = (startPoint + 1) % n;
  // Built at the origin and moved straight after, since PlaceOnPath needs the finished object.
  eng::SceneObject* car = CarModel::Build(parent, style, paint, glm::vec3(0.f), 0.f, name);
  PlaceOnPath(car, *path, startPoint, next);
  car->SetTag("TrafficCar");
  auto* body = car->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, so forces do not push the car off the path that Movement
  // follows.
  body->isKinematic = true;
  body->useGravity = false;
  const CarModel::Dimensions d = CarModel::DimensionsOf(style);
  BodyBox(car, d);

  auto* move = car->AddComponent<Movement>();
  // The wheel turn below is worked out once from this same speed: 8 m/s on a 0.4 m wheel is 20
  // rad/s, or about -1146 degrees per second. Changing `speed` on the returned Movement does not
  // go through that sum again.
  move->speed = speed;
  move->wayPoint = path;
  move->repeat = true;
  // The car already stands on `startPoint`, so its first target is the point it faces.
  move->currentPoint = next;
  car->AddComponent<StopAI>();

  // The volume covers the lane from a metre ahead of the bonnet, so a car
  // that stops for it keeps its distance.
  eng::SceneObject* ahead = eng::SceneObject::Create("StopVolume", car);
  constexpr float kGap = 1.f, kReach = 5.f;
  // The offset is to the middle of the volume. For a 4.5 m car it is -(2.25 + 1 + 2.5) = -5.75, so
  // the 5 m box spans -3.25 to -8.25, from 1 to 6 m ahead of the bonnet.
  ahead->transform().SetLocalPosition(glm::vec3(0.f, 0.9f, -(d.length * 0.5f + kGap + kReach * 0.5f)));
  auto* volume = ahead->AddComponent<eng::BoxCollider>();
  volume->isTrigger = true;
  volume->size = glm::vec3(std::max(1.6f, d.width - 0.2f), 1.4f, kReach);

  // Wheels roll forward (a negative turn about their axle) at the car's pace.
  if (auto* model = car->GetComponent<CarBody>())
    for (const auto& wheel : model->wheels)
      if (WheelVisual* w = wheel.get())
        w->gameObject().AddComponent<RotateTyre>()->rotation = glm::vec3(-glm::degrees(speed / std::max(0.1f, w->radius)), 0.f, 0.f);
  return move;
}

Movement* WorldPieces::Pedestrian(eng::SceneObject* parent, const std::string& name, std::uint32_t look, Waypoint* path,
                                  int startPoint, Mode mode, float speed) {
  const int n = static_cast<int>(path->points.size());
  startPoint = ((startPoint % n) + n) % n;
  // Unlike the car's index this one stops at the last point instead of wrapping, which the next
  // call uses to detect the end of the path.
  const int next = std::min(startPoint + 1, n - 1);
  eng::SceneObject* person = PersonModel::Build(parent, PersonModel::RandomLook(look), glm::vec3(0.f), 0.f, name);
  // On the last point the person faces the one before it: with 3 points and start 2, `next` is 2
  // and the aim is (2 + 3 - 1) % 3 = 1. On a path of one point both indices are 0 and the yaw is
  // 0.
  PlaceOnPath(person, *path, startPoint, next == startPoint ? (startPoint + n - 1) % n : next);
  if (auto* pose = person->GetComponent<PersonPose>()) {
    pose->move = true;
    pose->speed = speed;
  }
  auto* move = person->AddComponent<Movement>();
  move->speed = speed;
  move->wayPoint = path;
  // Exactly one of these three flags is true for each Mode.
  move->sequence = mode == Mode::BackAndForth;
  move->repeat = mode == Mode::Loop;
  move->random = mode == Mode::Random;
  move->currentPoint = startPoint;  // reached at once: the mode picks where to go
  return move;
}

GpsHandler* WorldPieces::RouteLine(eng::SceneObject* parent, const std::string& name) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  auto* line = o->AddComponent<eng::LineRenderer>();
  line->width = 2.4f;
  line->color = glm::vec4(0.16f, 0.62f, 1.f, 0.95f);
  o->AddComponent<Layer>();
  auto* gps = o->AddComponent<GpsHandler>();
  gps->lineRenderer = line;
  // Where the route ends: a ring the map shows round the goal.
  const auto ring = KitMeshes::Get("Map/RouteEnd", [] {
    return KitShapes::ArcSlab({0.f, 0.f}, 2.2f, 3.6f, 0.f, 360.f, 24, 0.f, 0.05f);
  });
  eng::SceneObject* end = eng::SceneObject::Create(name + "End", o);
  KitMeshes::Draw(end, ring, KitPalette::kGoal, false, false, glm::vec3(KitPalette::kGoal) * 0.9f);
  end->AddComponent<Layer>();
  // The ring starts hidden; the handler gets a reference to it through `endMark`.
  end->SetActive(false);
  gps->endMark = eng::Ref<eng::SceneObject>(end);
  return gps;
}

MapLookAtCamera* WorldPieces::MapCamera(eng::SceneObject* parent, const std::string& name,
                                        std::shared_ptr<eng::RenderTexture> texture, float height, float halfHeight) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  // A pitch of -90 turns the view from -Z to straight down, which puts -Z at the top of the map.
  o->transform().SetPositionAndRotation(glm::vec3(0.f, height, 0.f), eng::EulerToQuat(glm::vec3(-90.f, 0.f, 0.f)));
  auto* cam = o->AddComponent<eng::Camera>();
  cam->orthographic = true;
  // This is half the visible height, so the default 45 shows 90 m from top to bottom.
  cam->orthographicSize = halfHeight;
  cam->nearClipPlane = 1.f;
  // Reaches 50 m below ground level from the starting height: 170 for a camera at 120.
  cam->farClipPlane = height + 50.f;
  cam->depth = -10.f;  // before the main view
  cam->fog = false;
  cam->backgroundColor = glm::vec4(0.42f, 0.55f, 0.38f, 1.f);
  // The camera takes over this function's share of the texture; a caller that also shows the
  // picture must keep its own pointer, as WorldTestScene does for the minimap.
  cam->targetTexture = std::move(texture);
  auto* map = o->AddComponent<MapLookAtCamera>();
  // The player's arrow, a unit chevron pointing -Z that the map camera
  // places, turns and sizes; only the map camera draws its layer.
  const auto mesh = KitMeshes::Get("Map/PlayerArrow", [] {
    return KitShapes::Slab({{0.f, -0.5f}, {0.38f, 0.45f}, {0.f, 0.2f}, {-0.38f, 0.45f}}, {0.f, 0.f}, 0.f, 0.05f);
  });
  // The arrow is a sibling of the camera, not its child, so it does not inherit the downward
  // pitch.
  eng::SceneObject* arrow = eng::SceneObject::Create(name + "Arrow", parent);
  KitMeshes::Draw(arrow, mesh, glm::vec4(1.f), false, false, glm::vec3(0.95f));
  arrow->AddComponent<Layer>();
  arrow->SetActive(false);
  map->arrow = eng::Ref<eng::Transform>(&arrow->transform());
  return map;
}

}  // namespace game
