/*
 * Owns scene objects, moves them between scenes and defines their order. Each object gets a rising
 * number when it is created or adopted, and SceneOrder compares those numbers. A move goes through
 * Take and then Adopt, so exactly one holder owns the object at each step.
 */
#include "engine/core/Scene.h"

#include "engine/core/EnabledList.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {
std::uint64_t g_placed = 0;  // objects placed into a scene so far
std::uint64_t g_moves = 0;   // objects moved between scenes so far
}  // namespace

// Objects of the kept-alive scene come before all others, whatever their numbers; the numbers
// decide only within the same group.
bool SceneOrder::Before(const SceneObject& a, const SceneObject& b) {
  const bool ka = SceneManager::IsKeptAlive(a.scene()), kb = SceneManager::IsKeptAlive(b.scene());
  if (ka != kb) return ka;
  return a.order_ < b.order_;
}

bool SceneOrder::Before(const Component& a, const Component& b) {
  const SceneObject& oa = a.gameObject();
  const SceneObject& ob = b.gameObject();
  if (&oa != &ob) return Before(oa, ob);
  return a.order_ < b.order_;
}

// Changes when an object is adopted by a scene, not when one is created.
std::uint64_t SceneOrder::epoch() { return g_moves; }

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
  std::unique_ptr<SceneObject> o(new SceneObject(name, this));
  SceneObject* raw = o.get();
  raw->order_ = ++g_placed;
  objects_.push_back(std::move(o));
  if (parent) raw->transform().SetParent(&parent->transform(), false);
  return raw;
}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

void Scene::AddLoadJob(LoadJob job, std::function<void()> onReady) {
  jobs_.push_back({std::move(job), std::move(onReady)});
}

// Removes without disturbing the order of the rest. The object has no scene until Adopt sets one,
// and null comes back if it is not in this scene.
std::unique_ptr<SceneObject> Scene::Take(SceneObject* o) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it)
    if (it->get() == o) {
      std::unique_ptr<SceneObject> owned = std::move(*it);
      objects_.erase(it);
      owned->scene_ = nullptr;
      return owned;
    }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
  if (!o) return;
  o->scene_ = this;
  o->order_ = ++g_placed;  // appended: now last in this scene
  ++g_moves;
  objects_.push_back(std::move(o));
}

// Walks the tree with an explicit stack, so depth costs no recursion. Take and Adopt leave the
// transform links alone, which is why the children can still be read after their parent has moved.
// A parent is renumbered before its descendants.
void Scene::MoveSubtree(SceneObject* root, Scene* to) {
  if (!root || root->scene() == to) return;
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (Scene* from = o->scene()) to->Adopt(from->Take(o));
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
}

}  // namespace eng
