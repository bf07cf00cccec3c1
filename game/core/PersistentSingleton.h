#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

// Base of a component of which exactly one lives for the whole run, kept
// across scene loads and created on first use when no scene brings one:
//   class SettingHandler : public PersistentSingleton<SettingHandler> { ... };
// Each T has its own instance. A derived creation handler (Awake) calls the
// base first and then goes on with its own steps, even on a copy that the
// base has just marked for destruction.
template <class T>
class PersistentSingleton : public eng::Component {
 public:
  // The live instance: the one already taken, else the first T in the loaded
  // scenes, else a new object with a T (whose creation handler runs at once
  // when a scene is live).
  static T* Instance() {
    if (_instance) return _instance.get();
    if (T* found = eng::SceneObject::FindObjectOfType<T>(true)) {
      _instance = found;
      return found;
    }
    const eng::TypeInfo* info = eng::TypeRegistry::Of<T>();
    eng::SceneObject* object = eng::SceneObject::Create(info ? info->name : std::string("PersistentSingleton"));
    T* created = object->AddComponent<T>();
    // Taken at once, so a second call before its creation handler runs (a
    // scene still being built) finds it instead of making another.
    if (!_instance) _instance = created;
    return _instance.get();
  }

  // Keeps the first instance across scene loads; a later copy destroys its object.
  void Awake() override {
    if (!_instance || _instance.get() == this) {
      _instance = static_cast<T*>(this);
      eng::SceneObject::DontDestroyOnLoad(&transform().root()->gameObject());
    } else {
      eng::SceneObject::Destroy(&gameObject());
    }
  }

 protected:
  // True when this component is the one kept (its copies go at the end of the frame).
  bool IsTheInstance() const { return _instance.get() == this; }

  static inline eng::Ref<T> _instance;
};

}  // namespace game
