#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
  std::unique_ptr<SceneObject> o(new SceneObject(name, this));
  SceneObject* raw = o.get();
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
  objects_.push_back(std::move(o));
}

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
