#pragma once
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace eng {

class Component;

// Every attached component filed under its most-derived type, so a look-up by
// type (SceneObject::FindObjectsOfType and FindObjectOfType) visits only the
// components of the types that match, never every object of every loaded
// scene: a frame that asks for its sellers pays for its sellers, not for the
// town or the thousands of switched-off objects beside it.
//
// A component is filed when it is attached and leaves in its destructor,
// whatever frees it (a destroy, a scene unload, a cancelled load's scene).
// Whether a type matches T is asked once per type (a dynamic_cast on one of
// its components) and remembered. Members of a type are in no order: callers
// sort what they collect by SceneOrder.
class TypeIndex {
 public:
  struct Kind {
    const std::type_info* type = nullptr;
    std::vector<Component*> members;
  };

  static void File(Component* c);
  static void Unfile(Component* c);
  // Every kind so far, in the order first met; kinds are never removed.
  static const std::vector<Kind>& Kinds();

  // dynamic_cast<T*>(c), with whether c's type converts to T remembered: a
  // cast that fails walks the whole class tree comparing type names, and most
  // components a GetComponent meets are not a T. (Defined in SceneObject.inl.)
  template <class T>
  static T* As(Component* c);

  // Calls fn(T*) for every filed component whose type converts to T. fn must
  // not attach or free components.
  template <class T, class Fn>
  static void ForEach(Fn&& fn) {
    static std::vector<std::int8_t> verdict;  // per kind: -1 not asked yet, 0 no, 1 yes
    const std::vector<Kind>& kinds = Kinds();
    if (verdict.size() < kinds.size()) verdict.resize(kinds.size(), -1);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const std::vector<Component*>& m = kinds[k].members;
      if (m.empty() || verdict[k] == 0) continue;
      if (verdict[k] < 0) verdict[k] = dynamic_cast<T*>(m.front()) ? 1 : 0;
      if (verdict[k] == 0) continue;
      for (Component* c : m) fn(dynamic_cast<T*>(c));
    }
  }
};

}  // namespace eng
