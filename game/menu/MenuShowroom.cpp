/*
 * Composes the menu's 3D set from boxes, planes, cylinders and kit models, then adds the sun, fog
 * and camera. The constants below tie the parts together: walls, forecourt, road and podium are
 * placed from the same few numbers, so moving the back wall also moves the street behind it. Y is
 * up with the floor at 0, and the camera looks towards -Z through the back windows. Build returns
 * the display car, which is the only object given a Turntable.
 */
#include "game/menu/MenuShowroom.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/menu/Turntable.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/PropKit.h"

namespace game {
namespace {

// Where things stand: the display car a little right of the middle of the
// view, so the menu's buttons on the left keep clear of it.
constexpr glm::vec3 kPodium{1.9f, 0.f, -0.6f};
// The side walls run from z = -7 to 9 and there is no front wall; at 8.6 the camera stands just
// inside their open end.
constexpr glm::vec3 kCameraPosition{-1.4f, 2.1f, 8.6f};
// At the podium's depth but 1.3 to the left of its centre, which is what pushes the car to the
// right of the picture.
constexpr glm::vec3 kCameraTarget{0.6f, 0.85f, -0.6f};
constexpr float kBackWallZ = -7.f;
constexpr float kSideWallX = 11.f;
constexpr float kWallHeight = 5.2f;
constexpr float kSill = 0.7f;    // windows from here...
constexpr float kLintel = 4.3f;  // ...to here

eng::MeshRenderer* Draw(eng::SceneObject* o, std::shared_ptr<eng::Mesh> mesh, glm::vec4 color, bool isStatic = true,
                        bool shadows = true) {
  auto* r = o->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  r->isStatic = isStatic;
  r->castShadows = shadows;
  return r;
}

// A box `size` big centred at `center`.
eng::SceneObject* Block(eng::Scene& scene, const std::string& name, eng::SceneObject* parent, glm::vec3 center,
                        glm::vec3 size, glm::vec4 color, bool shadows = true) {
  eng::SceneObject* o = scene.CreateObject(name, parent);
  o->transform().SetPosition(center);
  // The size goes in directly as the scale, which relies on the box mesh being one unit on each
  // side. The parents used in this file keep their default transform, so positions read the same
  // in world and parent space.
  o->transform().SetLocalScale(size);
  Draw(o, eng::Mesh::Box(), color, true, shadows);
  return o;
}

// A wall along X (at z) or along Z (at x) from `from` to `to`, with a row of
// windows: solid below the sill and above the lintel, pillars between panes.
void WindowWall(eng::Scene& scene, eng::SceneObject* parent, const std::string& name, bool alongX, float at,
                float from, float to, int panes) {
  const float thick = 0.3f;
  // Turns a rectangle on the wall, u along it and y up, into a box, swapping X and Z for the side
  // walls. The back wall's base, u -11 to 11 and y 0 to 0.7, gets centre (0, 0.35, -7) and size
  // (22, 0.7, 0.3).
  auto place = [&](float u0, float u1, float y0, float y1, glm::vec4 color, const std::string& part, bool shadows = true) {
    const float mid = (u0 + u1) * 0.5f, len = u1 - u0, h = y1 - y0, y = (y0 + y1) * 0.5f;
    const glm::vec3 center = alongX ? glm::vec3(mid, y, at) : glm::vec3(at, y, mid);
    const glm::vec3 size = alongX ? glm::vec3(len, h, thick) : glm::vec3(thick, h, len);
    return Block(scene, name + part, parent, center, size, color, shadows);
  };
  const glm::vec4 wall = KitPalette::kWalls[6];
  place(from, to, 0.f, kSill, wall, "Base");
  place(from, to, kLintel, kWallHeight, wall, "Top");
  const float pillar = 0.45f;
  // A row of panes needs one pillar more than it has panes, and the rest is shared out. The back
  // wall gives (22 - 0.45 * 6) / 5 = 3.86 per pane. `panes` must be at least 1, as it is the
  // divisor.
  const float pane = (to - from - pillar * static_cast<float>(panes + 1)) / static_cast<float>(panes);
  // Runs up to and including `panes` for the closing pillar: on the back wall the last one starts
  // at 10.55 and ends at 11, flush with the wall's end.
  for (int i = 0; i <= panes; ++i) {
    const float u = from + static_cast<float>(i) * (pane + pillar);
    place(u, u + pillar, kSill, kLintel, KitPalette::kFrame, "Pillar" + std::to_string(i));
  }
  for (int i = 0; i < panes; ++i) {
    // Skips the pillar to the pane's left, so the first pane of the back wall spans -10.55 to
    // -6.69.
    const float u = from + pillar + static_cast<float>(i) * (pane + pillar);
    // A mullion across each pane, and the glass (let light through: no shadow).
    const float mullionY = kSill + (kLintel - kSill) * 0.62f;
    // The bar is 0.12 high and sits 62 percent of the way up the opening, centred at about y =
    // 2.93.
    place(u, u + pane, mullionY - 0.06f, mullionY + 0.06f, KitPalette::kFrame, "Mullion" + std::to_string(i));
    eng::SceneObject* glass = place(u, u + pane, kSill, kLintel, KitPalette::kShowroomGlass, "Glass" + std::to_string(i), false);
    // Thins the glass from 0.3 to 0.06 across the wall only. At full thickness its faces would lie
    // in the same planes as those of the mullion and cover it.
    glass->transform().SetLocalScale(glass->transform().localScale() * glm::vec3(alongX ? 1.f : 0.2f, 1.f, alongX ? 0.2f : 1.f));
  }
}

void BuildRoom(eng::Scene& scene) {
  eng::SceneObject* room = scene.CreateObject("Showroom");
  // A polished floor with a darker display area under the cars.
  eng::SceneObject* floor = scene.CreateObject("Floor", room);
  // Centred at z = -1 and 24 long, the floor reaches from -13 to 11, so it runs on under the
  // forecourt behind the back wall.
  floor->transform().SetPosition({0.f, 0.f, -1.f});
  Draw(floor, std::make_shared<eng::Mesh>(eng::MeshFactory::Plane(2.f * kSideWallX, 24.f), "ShowroomFloor"),
       {0.90f, 0.89f, 0.86f, 1.f}, true, false);
  for (int i = -5; i <= 5; ++i)  // tile joints
    Block(scene, "Joint" + std::to_string(i + 5), room, {static_cast<float>(i) * 2.f, 0.004f, -1.f}, {0.03f, 0.004f, 24.f},
          {0.80f, 0.79f, 0.76f, 1.f}, false);

  WindowWall(scene, room, "BackWall", true, kBackWallZ, -kSideWallX, kSideWallX, 5);
  WindowWall(scene, room, "LeftWall", false, -kSideWallX, kBackWallZ, 9.f, 4);
  WindowWall(scene, room, "RightWall", false, kSideWallX, kBackWallZ, 9.f, 4);

  // The dealership's colours on a band above the windows.
  Block(scene, "Band", room, {0.f, kLintel + 0.35f, kBackWallZ + 0.2f}, {2.f * kSideWallX, 0.28f, 0.1f}, KitPalette::kDealerOrange);
  // Both bands are centred 0.2 in front of the wall's centre, half the wall's 0.3 plus half their
  // own 0.1, so their backs rest exactly on its inner face at z = -6.85.
  Block(scene, "BandLow", room, {0.f, kLintel + 0.08f, kBackWallZ + 0.2f}, {2.f * kSideWallX, 0.1f, 0.1f}, KitPalette::kDealerBlue);

  // The podium the display car turns on, ringed by a light strip.
  eng::SceneObject* podium = scene.CreateObject("Podium", room);
  // Raised by half its height of 0.2 so that its top is at y = 0.2, the height BuildCars gives the
  // display car. Change these together.
  podium->transform().SetPosition(kPodium + glm::vec3(0.f, 0.1f, 0.f));
  Draw(podium, std::make_shared<eng::Mesh>(eng::MeshFactory::Cylinder(3.1f, 0.2f, 40), "Podium"), {0.95f, 0.95f, 0.96f, 1.f});
  eng::SceneObject* ring = scene.CreateObject("PodiumRing", room);
  // Slightly wider than the podium (3.2 against 3.1) and half as tall, so only a low rim of it
  // shows; the emissive colour makes that rim glow.
  ring->transform().SetPosition(kPodium + glm::vec3(0.f, 0.06f, 0.f));
  Draw(ring, std::make_shared<eng::Mesh>(eng::MeshFactory::Cylinder(3.2f, 0.1f, 40), "PodiumRing"), KitPalette::kDealerOrange)
      ->emissive = {0.5f, 0.25f, 0.f};
}

// The town past the windows: grass, the road, houses, shops and trees from
// the town kit, softened by the fog.
void BuildOutside(eng::Scene& scene) {
  eng::SceneObject* town = scene.CreateObject("Outside");
  eng::SceneObject* ground = scene.CreateObject("Ground", town);
  // The flat surfaces are stacked in small steps so that they do not flicker through each other:
  // ground at -0.02, road top at 0, lane marks at 0.01, forecourt top at 0.02.
  ground->transform().SetPosition({0.f, -0.02f, 0.f});
  Draw(ground, std::make_shared<eng::Mesh>(eng::MeshFactory::Plane(400.f, 400.f), "MenuGround"), KitPalette::kGrass, true, false);
  const float roadZ = kBackWallZ - 10.f;
  Block(scene, "Road", town, {0.f, -0.01f, roadZ}, {400.f, 0.02f, 9.f}, KitPalette::kAsphalt, false);
  Block(scene, "Forecourt", town, {0.f, 0.f, kBackWallZ - 3.f}, {2.f * kSideWallX + 6.f, 0.04f, 6.f}, KitPalette::kForecourt, false);
  for (int i = 0; i < 14; ++i)
    Block(scene, "Lane" + std::to_string(i), town, {-52.f + static_cast<float>(i) * 8.f, 0.005f, roadZ}, {3.f, 0.01f, 0.25f},
          KitPalette::kLaneWhite, false);
  // Across the road, facing the showroom (+Z).
  struct Plot {
    float x;
    bool shop;
    int style, wall, roof;
  };
  const Plot plots[] = {{-44.f, false, 0, 0, 0}, {-22.f, true, 1, 4, 1}, {0.f, true, 2, 1, 2}, {22.f, false, 2, 3, 1}, {44.f, false, 1, 5, 3}};
  for (const Plot& p : plots) {
    // With the road's centre at z = -17 the plots stand at z = -33, well behind its far edge at
    // -21.5.
    const glm::vec3 at{p.x, 0.f, roadZ - 16.f};
    if (p.shop) BuildingKit::Shop(town, at, 180.f, p.style, p.wall, p.roof);
    else BuildingKit::House(town, at, 180.f, p.style, p.wall, p.roof);
  }
  // Beside the showroom.
  BuildingKit::House(town, {-kSideWallX - 16.f, 0.f, -2.f}, 90.f, 1, 2, 0);
  BuildingKit::House(town, {kSideWallX + 16.f, 0.f, -2.f}, -90.f, 0, 6, 3);
  // The first four stand at z = -10.5 and the lamps below at -11.5, between the road's near edge
  // at -12.5 and the back wall at -7. The other four are outside the side walls.
  const glm::vec2 trees[] = {{-33.f, roadZ + 6.5f}, {-11.f, roadZ + 6.5f}, {11.f, roadZ + 6.5f}, {33.f, roadZ + 6.5f},
                             {-16.f, 12.f},         {18.f, 14.f},          {-14.f, -1.f},         {14.f, 3.f}};
  int n = 0;
  // The running count modulo kTreeKinds cycles through the kinds and keeps the index in range.
  for (glm::vec2 t : trees) PropKit::Tree(town, {t.x, 0.f, t.y}, n++ % PropKit::kTreeKinds, 1.1f);
  for (float x : {-20.f, 0.f, 20.f}) PropKit::StreetLamp(town, {x, 0.f, roadZ + 5.5f}, 180.f);
}

eng::SceneObject* BuildCars() {
  eng::SceneObject* display = CarModel::Build(nullptr, CarStyle::SportsCar, KitPalette::kPaints[0],
                                                   kPodium + glm::vec3(0.f, 0.2f, 0.f), 215.f, "DisplayCar");
  // One full turn takes 36 seconds.
  display->AddComponent<Turntable>()->degreesPerSecond = 10.f;

  struct Parked {
    glm::vec3 at;
    float yaw;
    CarStyle style;
    int paint;
  };
  // `paint` is an index into KitPalette::kPaints; 1 and 2 keep these cars off entry 0, which the
  // display car uses.
  const Parked parked[] = {{{-6.8f, 0.f, -3.6f}, 140.f, CarStyle::Suv, 1}, {{7.8f, 0.f, -4.4f}, 205.f, CarStyle::Sedan, 2}};
  int n = 0;
  for (const Parked& p : parked)
    CarModel::Build(nullptr, p.style, KitPalette::kPaints[static_cast<std::size_t>(p.paint)], p.at, p.yaw,
                         "ParkedCar" + std::to_string(n++));
  return display;
}

void BuildLightAndCamera(eng::Scene& scene) {
  eng::RenderSettings::ambientLight = {0.46f, 0.47f, 0.52f};
  eng::RenderSettings::fog = true;
  eng::RenderSettings::fogColor = {0.80f, 0.86f, 0.92f};
  // The back wall is 15.6 from the camera in depth and stays clear, while the plots across the
  // road, at 41.6, are just inside the fog.
  eng::RenderSettings::fogStartDistance = 30.f;
  eng::RenderSettings::fogEndDistance = 140.f;

  // Late-morning sun from behind the left side, through the windows.
  eng::SceneObject* sun = scene.CreateObject("Sun");
  // quatLookAt needs a normalised direction. The light travels towards +X, down and +Z, so it
  // enters by the left and back windows.
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(glm::vec3(0.55f, -0.62f, 0.56f)), glm::vec3(0.f, 1.f, 0.f)));
  auto* light = sun->AddComponent<eng::Light>();
  light->intensity = 1.05f;
  light->shadowDistance = 30.f;

  eng::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(kCameraPosition);
  // Comes after SetPosition, since the rotation depends on where the camera stands.
  cam->transform().LookAt(kCameraTarget);
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 50.f;
  camera->backgroundColor = {0.66f, 0.80f, 0.93f, 1.f};
}

}  // namespace

eng::SceneObject* MenuShowroom::Build(eng::Scene& scene) {
  BuildLightAndCamera(scene);
  BuildRoom(scene);
  BuildOutside(scene);
  return BuildCars();
}

}  // namespace game
