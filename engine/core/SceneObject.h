#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NameIndex.h"
#include "engine/core/Ref.h"

namespace eng {

class Scene;
class Transform;

// A named thing in a scene: a tag, a layer, an active flag, a transform and
// components. Created through a Scene (builders) or SceneObject::Create (play).
class SceneObject : public Tracked {
 public:
  ~SceneObject() override;

  // Creates an object in the scene being built, else in the active scene.
  static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
  // Clones a subtree with its components and field values. References inside
  // the subtree are remapped to the clones.
  static SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Takes effect at the end of the frame.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  static void DontDestroyOnLoad(SceneObject* object);

  // Look-ups among the loaded scenes (the active one and the kept-alive objects).
  static SceneObject* Find(const std::string& name);                 // active objects only
  static SceneObject* FindWithTag(const std::string& tag);           // active objects only
  static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);
  // Every object of the loaded scenes named `name`, shown or hidden, not
  // pending destruction, in scene order.
  static std::vector<SceneObject*> FindAllNamed(const std::string& name);
  // The same for the objects tagged `tag`.
  static std::vector<SceneObject*> FindAllTagged(const std::string& tag);
  // Every component of the loaded scenes whose registered type is, or derives
  // from, the type registered as `typeName`, on shown or hidden objects, in
  // scene order (destroyed ones and those of objects pending destruction left
  // out). For tools that name types by string: scenarios, the console.
  static std::vector<Component*> FindComponentsOfTypeName(const std::string& typeName);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  const std::string& name() const { return name_; }
  void SetName(std::string n);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t);
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* GetComponentByTypeName(const std::string& typeName) const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Lifecycle;
  friend struct SceneOrder;
  SceneObject(std::string name, Scene* scene);
  Component* AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type, std::uint8_t hooks,
                             std::unique_ptr<Component> (*clone)(const Component&));
  void RefreshActive();  // recomputes activeInHierarchy for this subtree and delivers hooks
  static bool Findable(const Component& c, bool includeInactive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  std::uint64_t order_ = 0;  // place in its scene's list (see SceneOrder)
  NameIndex::Slot nameSlot_, tagSlot_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng

#include "engine/core/SceneObject.inl"
