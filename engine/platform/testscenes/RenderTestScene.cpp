/*
 * Builds a fixed scene that puts lit meshes, shadows, particles, a line, a render texture and UI
 * on one screen. Register hands Build to the scene manager under the scene's name. Build makes the
 * world, then the cameras, then the canvas, since the canvas shows the texture that the minimap
 * camera draws into.
 */
#include "engine/platform/testscenes/RenderTestScene.h"

#include <cstdint>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// The town is the same on every run, whatever the game's random seed.
struct TownRandom {
  // Linear congruential generator; the unsigned arithmetic wraps at 2^32, which serves as its
  // modulus.
  std::uint32_t state = 12345u;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

MeshRenderer* Draw(SceneObject* o, std::shared_ptr<Mesh> mesh, glm::vec4 color, bool isStatic, bool shadows = true) {
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  r->isStatic = isStatic;
  r->castShadows = shadows;
  return r;
}

// A small hatchback: body, cabin, windows, four wheels, lamps; 4.0 m long
// along -Z (its forward), 1.8 m wide, 1.5 m high, standing on y = 0.
std::shared_ptr<Mesh> CarMesh() {
  // The colours are baked into the vertices, which is why BuildWorld draws the car with plain
  // white: the lit shader multiplies the two.
  const glm::vec4 paint{0.82f, 0.16f, 0.14f, 1.f};
  const glm::vec4 glass{0.20f, 0.26f, 0.34f, 1.f};
  const glm::vec4 tyre{0.08f, 0.08f, 0.09f, 1.f};
  // A quarter turn about Z lays the Y axis along X, the direction of the axles.
  const glm::quat wheelAxis = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  MeshBuilder b;
  b.Add(MeshFactory::RoundedBox({1.8f, 0.62f, 4.0f}, 0.12f, 2), {0.f, 0.62f, 0.f}, {1, 0, 0, 0}, glm::vec3(1.f), paint);
  // The cabin spans y from 0.925 to 1.475 and so starts just inside the body, whose top is at
  // 0.93.
  b.Add(MeshFactory::RoundedBox({1.6f, 0.55f, 2.1f}, 0.1f, 2), {0.f, 1.2f, 0.25f}, {1, 0, 0, 0}, glm::vec3(1.f), paint);
  // At 1.62 m the glass is 0.02 m wider than the cabin and shows at the sides; being shorter than
  // the cabin, it stays hidden at front and rear.
  b.Add(MeshFactory::Box({1.62f, 0.36f, 1.9f}), {0.f, 1.2f, 0.25f}, {1, 0, 0, 0}, glm::vec3(1.f), glass);
  // The wheel centres sit one radius, 0.34 m, above y = 0, so the tyres touch the ground.
  for (float x : {-0.82f, 0.82f})
    for (float z : {-1.25f, 1.25f})
      b.Add(MeshFactory::Cylinder(0.34f, 0.26f, 14), {x, 0.34f, z}, wheelAxis, glm::vec3(1.f), tyre);
  for (float x : {-0.6f, 0.6f}) {
    // Centred on the body's end at z = -2, the lamp stands out by half its depth, 0.03 m. Pale
    // lamps mark the front, red ones the rear.
    b.Add(MeshFactory::Box({0.36f, 0.14f, 0.06f}), {x, 0.72f, -2.0f}, {1, 0, 0, 0}, glm::vec3(1.f), {1.f, 0.95f, 0.7f, 1.f});
    b.Add(MeshFactory::Box({0.36f, 0.14f, 0.06f}), {x, 0.72f, 2.0f}, {1, 0, 0, 0}, glm::vec3(1.f), {0.7f, 0.05f, 0.05f, 1.f});
  }
  return std::make_shared<Mesh>(b.Build(), "TestCar");
}

// Because the anchor is the pivot too, positions are offsets from a corner of the parent: with
// anchor (1, 1), a position of (-40, -40) leaves 40 units to the right and top edges.
RectTransform* Rect(Scene& scene, const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
  SceneObject* o = scene.CreateObject(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, position, size);  // anchored and pivoted at `anchor`
  return rt;
}

void BuildWorld(Scene& scene) {
  SceneObject* sun = scene.CreateObject("Sun");
  // quatLookAt expects a unit vector, and kSunDirection is about 0.995 long.
  sun->transform().SetRotation(glm::quatLookAt(glm::normalize(RenderTestScene::kSunDirection), glm::vec3(0, 1, 0)));
  sun->AddComponent<Light>();

  // The ground receives shadows but casts none.
  Draw(scene.CreateObject("Ground"), std::make_shared<Mesh>(MeshFactory::Plane(1200.f, 1200.f), "Ground"),
       RenderTestScene::kGrass, true, false);
  SceneObject* road = scene.CreateObject("Road");
  // The road box is 0.02 thick and centred at 0.01, so its top lies 0.02 above the grass and the
  // two do not fight in the depth buffer. It runs from z = 30 to z = -430.
  road->transform().SetPosition({0.f, 0.01f, -200.f});
  road->transform().SetLocalScale({8.f, 0.02f, 460.f});
  Draw(road, Mesh::Box(), RenderTestScene::kRoad, true, false);

  // The town: blocks on a 9 m grid either side of the road, from 12 m ahead
  // of the camera's focus out past the fog.
  SceneObject* town = scene.CreateObject("Town");
  TownRandom rnd;
  for (int i = 0; i < RenderTestScene::kBoxes; ++i) {
    // 2,000 blocks in rows of 40 make 50 rows.
    const int gx = i % 40, gz = i / 40;
    const glm::vec3 size(3.f + 4.f * rnd.Next(), 2.f + 8.f * rnd.Next(), 3.f + 4.f * rnd.Next());
    // Opens a gap for the road: column 19 lands at x = -13.5 and column 20 at 13.5. The widest
    // block, just under 7 m, still stays about 10 m from the centre line.
    const float x = static_cast<float>(gx - 20) * 9.f + (gx >= 20 ? 13.5f : -4.5f);
    SceneObject* box = scene.CreateObject("Block" + std::to_string(i), town);
    // Raised by half its height so that the block stands on y = 0.
    box->transform().SetPosition({x, size.y * 0.5f, -14.f - static_cast<float>(gz) * 9.f});
    box->transform().SetLocalScale(size);
    Draw(box, Mesh::Box(), {0.6f + 0.4f * rnd.Next(), 0.5f + 0.4f * rnd.Next(), 0.4f + 0.4f * rnd.Next(), 1.f}, true);
  }

  // The car, parked on the grass left of the road; its shadow falls on the
  // grass between it and the road.
  SceneObject* car = scene.CreateObject("Car");
  // The car covers x from -7.9 to -6.1, which leaves 2.1 m of grass before the road's edge at -4.
  car->transform().SetPosition({-7.f, 0.f, 4.f});
  Draw(car, CarMesh(), glm::vec4(1.f), false);

  // Confetti over the grass right of the road, clear of the car and its shadow.
  SceneObject* confetti = scene.CreateObject("Confetti");
  confetti->transform().SetPosition({9.f, 3.f, -2.f});
  auto* ps = confetti->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->loopInterval = 0.8f;
  ps->burstCount = 40;
  ps->speed = 5.f;
  ps->playOnEnable = true;

  // The route: along the right lane, then a turn into a side street.
  auto* route = scene.CreateObject("Route")->AddComponent<LineRenderer>();
  route->width = 0.8f;
  route->color = RenderTestScene::kRoute;
  // The points lie level with the road's top at 0.02; the lift and polygon offset in the renderer
  // keep the ribbon visible.
  route->SetPositions({{2.f, 0.02f, 12.f}, {2.f, 0.02f, -40.f}, {4.f, 0.02f, -46.f}, {14.f, 0.02f, -50.f}});
}

std::shared_ptr<RenderTexture> BuildCameras(Scene& scene) {
  SceneObject* main = scene.CreateObject("Main Camera");
  main->SetTag("MainCamera");
  main->transform().SetPosition(RenderTestScene::kCameraPosition);
  main->transform().LookAt(RenderTestScene::kCameraTarget);
  main->AddComponent<Camera>()->fieldOfView = 60.f;

  auto map = std::make_shared<RenderTexture>(512, 512);
  SceneObject* mapObject = scene.CreateObject("Minimap Camera");
  mapObject->transform().SetPosition({0.f, 150.f, -20.f});
  // Looking straight down rules out Y as the up vector, since it would be parallel to the view.
  mapObject->transform().LookAt({0.f, 0.f, -20.f}, glm::vec3(0, 0, -1));  // north up
  auto* cam = mapObject->AddComponent<Camera>();
  cam->orthographic = true;
  // Half of 50 each way from z = -20 shows the road from z = 30 to z = -70.
  cam->orthographicSize = 50.f;
  // Below the main camera's default of 0, so the minimap is drawn first.
  cam->depth = -10.f;
  cam->fog = false;
  cam->backgroundColor = {0.05f, 0.07f, 0.10f, 1.f};
  cam->targetTexture = map;
  return map;
}

void BuildUi(Scene& scene, const std::shared_ptr<RenderTexture>& map) {
  SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  // Top left: the info panel with its two lines.
  RectTransform* panel = Rect(scene, "InfoPanel", canvas, {0.f, 1.f}, {40.f, -40.f}, {640.f, 200.f});
  auto* panelImage = panel->gameObject().AddComponent<Image>();
  panelImage->color = RenderTestScene::kPanel;
  panelImage->cornerRadius = 18.f;
  RectTransform* title = Rect(scene, "Title", &panel->gameObject(), {0.f, 1.f}, {32.f, -28.f}, {580.f, 60.f});
  auto* titleText = title->gameObject().AddComponent<Text>();
  titleText->text = "Render test";
  titleText->fontSize = 48.f;
  titleText->bold = true;
  titleText->color = {1.f, 1.f, 1.f, 1.f};
  RectTransform* line = Rect(scene, "Details", &panel->gameObject(), {0.f, 1.f}, {32.f, -100.f}, {580.f, 80.f});
  auto* lineText = line->gameObject().AddComponent<Text>();
  lineText->text = "<color=#ffd24a>2,000</color> boxes, shadows, route, minimap";
  lineText->fontSize = 30.f;
  lineText->color = {0.86f, 0.90f, 0.96f, 1.f};

  // Top right: a progress bar 60 % full.
  RectTransform* bar = Rect(scene, "ProgressBar", canvas, {1.f, 1.f}, {-40.f, -40.f}, {700.f, 56.f});
  bar->gameObject().AddComponent<Image>()->color = RenderTestScene::kBarBack;
  SceneObject* fill = scene.CreateObject("Fill", &bar->gameObject());
  fill->AddComponent<RectTransform>()->StretchToParent(6.f);
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = RenderTestScene::kBarFill;
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->fillOrigin = 0;
  fillImage->fillAmount = RenderTestScene::kBarAmount;

  // Bottom right: the minimap in a light frame.
  RectTransform* frame = Rect(scene, "MinimapFrame", canvas, {1.f, 0.f}, {-40.f, 40.f}, {380.f, 380.f});
  frame->gameObject().AddComponent<Image>()->color = {0.92f, 0.94f, 0.97f, 1.f};
  SceneObject* mapImage = scene.CreateObject("Minimap", &frame->gameObject());
  mapImage->AddComponent<RectTransform>()->StretchToParent(8.f);
  // Only the id is taken here. The camera's targetTexture reference keeps the render texture alive
  // after Build returns.
  mapImage->AddComponent<RawImage>()->texture = map->textureId();
}

}  // namespace

void RenderTestScene::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  SceneManager::Register(kName, &RenderTestScene::Build);
}

void RenderTestScene::Build(Scene& scene) {
  BuildWorld(scene);
  // BuildCameras runs while the argument is evaluated, so the texture exists before BuildUi
  // starts.
  BuildUi(scene, BuildCameras(scene));
}

}  // namespace eng
