// Template members of SceneObject and Component (included by SceneObject.h).
#pragma once
#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/TypeIndex.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

template <class T>
T* TypeIndex::As(Component* c) {
  const std::int32_t kind = c->kind_;
  if (kind < 0) return dynamic_cast<T*>(c);  // not filed yet
  // Per kind: -1 not asked yet, 0 no, 1 yes. Never destroyed: components freed
  // by exit handlers still look each other up.
  static auto* verdict = new std::vector<std::int8_t>;
  if (verdict->size() <= static_cast<std::size_t>(kind)) verdict->resize(static_cast<std::size_t>(kind) + 1, -1);
  std::int8_t& v = (*verdict)[static_cast<std::size_t>(kind)];
  if (v == 0) return nullptr;
  T* t = dynamic_cast<T*>(c);
  if (v < 0) v = t ? 1 : 0;
  return t;
}

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T* raw = c.get();
  std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
  if constexpr (std::is_copy_constructible_v<T>)
    clone = [](const Component& src) -> std::unique_ptr<Component> { return std::make_unique<T>(static_cast<const T&>(src)); };
  AttachComponent(std::move(c), TypeRegistry::Of<T>(), HooksOf<T>(), clone);
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (T* t = TypeIndex::As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (T* t = TypeIndex::As<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().template GetComponent<T>()) return c;
  return nullptr;
}

// Both look through the TypeIndex (the components of matching types only) and
// answer as a walk of the loaded scenes would: scene order, objects pending
// destruction and destroyed components left out.
inline bool SceneObject::Findable(const Component& c, bool includeInactive) {
  const SceneObject& o = *c.object_;
  return !c.destroyed_ && !o.destroyPending_ && (includeInactive || o.activeInHierarchy_) &&
         SceneManager::IsLoaded(o.scene_);
}

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
  T* first = nullptr;
  TypeIndex::ForEach<T>([&](T* t) {
    if (Findable(*t, includeInactive) && (!first || SceneOrder::Before(*t, *first))) first = t;
  });
  return first;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  TypeIndex::ForEach<T>([&](T* t) {
    if (Findable(*t, includeInactive)) out.push_back(t);
  });
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return SceneOrder::Before(*a, *b); });
  return out;
}

template <class T>
T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return object_->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

}  // namespace eng
