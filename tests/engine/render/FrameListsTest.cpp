// The lists the frame reads instead of walking the scenes: cameras, lights,
// lines, particles and canvases list themselves while enabled. What matters is
// that the frame sees exactly what a walk of the scenes would, in the same
// order, whatever happens to the objects between frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace eng;

namespace {

struct Fresh {
  Fresh() { Engine::Reset(); }
  ~Fresh() { Engine::Reset(); }
};

void Frame() { Engine::RunFrame(1.f / 60.f); }

// The cameras of the last drawn frame, by their clear colour's red (a tag for the test).
std::vector<int> DrawnCameras() {
  RenderSystem::Instance().Draw();
  std::vector<int> out;
  for (const RenderCamera& c : RenderSystem::Instance().lastFrame().cameras)
    out.push_back(static_cast<int>(c.clearColor.r * 10.f + 0.5f));
  return out;
}

Camera* MakeCamera(const std::string& name, int id, SceneObject* parent = nullptr) {
  auto* c = SceneObject::Create(name, parent)->AddComponent<Camera>();
  c->backgroundColor.r = static_cast<float>(id) / 10.f;
  return c;
}

LineRenderer* MakeLine(const std::string& name, float width) {
  auto* l = SceneObject::Create(name)->AddComponent<LineRenderer>();
  l->positions = {{0, 0, 0}, {0, 0, -5}};
  l->width = width;
  return l;
}

std::vector<float> DrawnLineWidths() {
  RenderSystem::Instance().Draw();
  std::vector<float> out;
  for (const LineRibbon& r : RenderSystem::Instance().lastFrame().lines) out.push_back(r.width);
  return out;
}

// Every kind the frame lists, on one object.
void AddListedKinds(SceneObject* o) {
  o->AddComponent<Camera>();
  o->AddComponent<Light>();
  o->AddComponent<LineRenderer>()->positions = {{0, 0, 0}, {1, 0, 0}};
  o->AddComponent<ParticleSystem>();
  o->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
  o->AddComponent<Canvas>();
}

}  // namespace

// Equal depths draw in scene order, not in the order cameras were switched on.
TEST(FrameLists, CamerasKeepSceneOrderThroughEnableDisableAndMoves) {
  Fresh f;
  Camera* a = MakeCamera("a", 1);
  MakeCamera("b", 2);
  Camera* c = MakeCamera("c", 3);
  c->depth = -1;
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{3, 1, 2}));

  a->SetEnabled(false);
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{3, 2}));
  a->SetEnabled(true);  // back in its place, not last
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{3, 1, 2}));
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{3, 1, 2}));

  // Kept alive: that scene comes first in scene order. Moving switches
  // nothing on or off; the order follows all the same.
  Camera* k = MakeCamera("keeper", 9);
  c->depth = 0;
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{1, 2, 3, 9}));
  SceneObject::DontDestroyOnLoad(&k->gameObject());
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{9, 1, 2, 3}));
  SceneObject::DontDestroyOnLoad(&c->gameObject());
  EXPECT_EQ(DrawnCameras(), (std::vector<int>{9, 3, 1, 2}));
  EXPECT_EQ(Camera::main(), k);  // the first window camera in scene order
}

TEST(FrameLists, SunIsTheFirstLightInSceneOrder) {
  Fresh f;
  auto* first = SceneObject::Create("first")->AddComponent<Light>();
  first->intensity = 1.f;
  SceneObject::Create("second")->AddComponent<Light>()->intensity = 2.f;
  RenderSystem& rs = RenderSystem::Instance();
  first->SetEnabled(false);
  rs.Draw();
  EXPECT_FLOAT_EQ(rs.lastFrame().sun.intensity, 2.f);
  first->SetEnabled(true);
  rs.Draw();
  EXPECT_FLOAT_EQ(rs.lastFrame().sun.intensity, 1.f);
}

// What happens to objects between frames: destroyed (queued and at once),
// re-parented under an inactive parent and back, copied, switched off by
// another component's hook, the scene unloaded.
TEST(FrameLists, FollowDestroyReparentCopyAndUnload) {
  Fresh f;
  LineRenderer* a = MakeLine("a", 1.f);
  LineRenderer* b = MakeLine("b", 2.f);
  MakeLine("c", 3.f);
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{1.f, 2.f, 3.f}));

  SceneObject::Destroy(&b->gameObject());
  EXPECT_EQ(DrawnLineWidths().size(), 3u);  // a queued destroy takes effect at the end of the frame
  Frame();
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{1.f, 3.f}));

  SceneObject* off = SceneObject::Create("off");
  off->SetActive(false);
  a->transform().SetParent(&off->transform(), false);
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{3.f}));
  a->transform().SetParent(nullptr, false);
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{1.f, 3.f}));

  // A copy starts outside the list and joins when live; the original stays listed.
  SceneObject* copy = SceneObject::Instantiate(a->gameObject());
  copy->GetComponent<LineRenderer>()->width = 4.f;
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{1.f, 3.f, 4.f}));
  SceneObject::Destroy(copy);
  Frame();
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{1.f, 3.f}));

  // A component's hook switches a line's object off in the middle of the frame.
  struct Switcher : Component {
    Ref<SceneObject> target;
    void Update() override {
      if (SceneObject* t = target.get()) t->SetActive(false);
    }
  };
  SceneObject::Create("switcher")->AddComponent<Switcher>()->target = &a->gameObject();
  Frame();
  EXPECT_EQ(DrawnLineWidths(), (std::vector<float>{3.f}));

  // Unloading a scene unlists everything in it.
  SceneManager::Register("FrameListsNext", [](Scene& s) { s.CreateObject("cam")->AddComponent<Camera>(); });
  SceneManager::LoadScene("FrameListsNext");
  Frame();
  EXPECT_TRUE(DrawnLineWidths().empty());
  EXPECT_EQ(DrawnCameras().size(), 1u);
  Engine::Reset();
  EXPECT_EQ(RenderSystem::ListedCount(), 0u);
  EXPECT_TRUE(Canvas::Enabled().empty());
}

// Canvases with equal sort orders draw (and take taps) in scene order; a
// canvas switched off and on keeps its place.
TEST(FrameLists, CanvasesDrawInSceneOrder) {
  Fresh f;
  UiSystem ui;
  auto canvas = [](const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<Canvas>();
    o->AddComponent<RectTransform>();
    return o;
  };
  SceneObject* first = canvas("first");
  canvas("second");
  auto roots = [&ui] {
    std::vector<std::string> out;
    for (const UiDrawItem& it : ui.PrepareFrame())
      if (it.depth == 0) out.push_back(it.object->name());
    return out;
  };
  EXPECT_EQ(roots(), (std::vector<std::string>{"first", "second"}));
  first->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(roots(), (std::vector<std::string>{"second"}));
  first->GetComponent<Canvas>()->SetEnabled(true);
  EXPECT_EQ(roots(), (std::vector<std::string>{"first", "second"}));
  // Nested under another canvas it is no root of its own.
  first->transform().SetParent(&SceneObject::Find("second")->transform(), false);
  EXPECT_EQ(roots(), (std::vector<std::string>{"second"}));
  SceneObject::Destroy(SceneObject::Find("second"));
  EXPECT_TRUE(roots().empty());  // pending destruction is not drawn
}

// The frame's work does not grow with inactive objects: ten thousand of them,
// each carrying every listed kind, add nothing to what the frame visits.
TEST(FrameLists, InactiveObjectsAddNoFrameWork) {
  Fresh f;
  AddListedKinds(SceneObject::Create("shown"));
  const std::size_t listed = RenderSystem::ListedCount();
  const std::size_t canvases = Canvas::Enabled().size();
  EXPECT_EQ(listed, 5u);

  SceneObject* hidden = SceneObject::Create("hidden");
  hidden->SetActive(false);
  for (int i = 0; i < 5000; ++i) AddListedKinds(SceneObject::Create("child", hidden));
  for (int i = 0; i < 5000; ++i) {
    SceneObject* o = SceneObject::Create("off");
    AddListedKinds(o);
    o->SetActive(false);
  }
  Frame();
  EXPECT_EQ(RenderSystem::ListedCount(), listed);
  EXPECT_EQ(Canvas::Enabled().size(), canvases);
  RenderSystem::Instance().Draw();
  EXPECT_EQ(RenderSystem::Instance().lastFrame().cameras.size(), 1u);
  EXPECT_EQ(RenderSystem::Instance().lastFrame().items.size(), 1u);
}
