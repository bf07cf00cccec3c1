#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// Which per-frame hooks a component type overrides; the frame loop only walks
// the components that have the hook.
enum HookBits : std::uint8_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4 };

// A piece of behaviour or data attached to a scene object. The frame loop calls
// the hooks below in the order the engine contract gives.
class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledNow_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines: run at once until their first wait, then resumed by the frame loop.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Runs `fn` after `seconds` of game time (a routine of this component).
  RoutineHandle Invoke(std::function<void()> fn, float seconds);

  const TypeInfo* typeInfo() const { return type_; }
  std::string TypeName() const;

  // --- hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend struct SceneOrder;
  friend class TypeIndex;
  SceneObject* object_ = nullptr;
  std::uint64_t order_ = 0;  // when it was added (see SceneOrder)
  const TypeInfo* type_ = nullptr;
  std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
  std::uint8_t hooks_ = kHookUpdate | kHookLateUpdate | kHookFixedUpdate;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNow_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
  bool inStartQueue_ = false;
  std::int32_t slot_[3] = {-1, -1, -1};  // places in the frame loop's hook lists
  std::int32_t kind_ = -1, kindSlot_ = -1;  // place in the TypeIndex
};

// Hook detection: a member pointer to a hook the type does not override has
// the base class as its class type.
template <class T>
constexpr std::uint8_t HooksOf() {
  std::uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  return h;
}

}  // namespace eng
