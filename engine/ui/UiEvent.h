#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

namespace eng {

class SceneObject;

// A call a scene builder wires to a control: an operation, by its registered
// name, on a component (by type name) of a target object, with a fixed
// argument. Without a component name the target object itself takes
// "SetActive". An empty argument passes the event's own value (the text of an
// end-edit) to operations that take one.
struct UiBinding {
  Ref<SceneObject> target;
  std::string component;
  std::string op;
  Value arg;  // bool, number or string; an object or component goes in argObject / argComponent
  Ref<SceneObject> argObject;
  Ref<Component> argComponent;

  Value Argument() const;
  // Calls it; a target, component or operation that cannot be found is
  // logged once (on the engine channel) and skipped.
  void Call(const std::vector<Value>& eventArgs) const;
  static UiBinding Make(SceneObject* target, std::string component, std::string op, Value arg = {});

  // Shared by copies, so a broken binding is reported once however it is copied.
  std::shared_ptr<bool> reported = std::make_shared<bool>(false);
};

// The listeners of a control's event (a button's click, a field's end-edit):
// scene bindings (part of the scene: copied with the object, remapped by
// Instantiate, listed by reflection) and listeners added by code at run time
// (not copied with the object, like any runtime state).
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  UiEvent() = default;
  UiEvent(const UiEvent& o) : bindings(o.bindings) {}
  UiEvent& operator=(const UiEvent& o) {
    bindings = o.bindings;
    listeners_.clear();
    return *this;
  }

  ListenerId AddListener(Listener fn) {
    listeners_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  // Runtime listeners only: the scene bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  void AddBinding(SceneObject* target, std::string component, std::string op, Value arg = {}) {
    bindings.push_back(UiBinding::Make(target, std::move(component), std::move(op), std::move(arg)));
  }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Bindings first, then listeners in the order added. Works on a snapshot:
  // a listener may add or remove listeners while it runs.
  void Invoke(Args... args) const {
    const std::vector<Value> values{Value(args)...};
    const auto bound = bindings;
    for (const UiBinding& b : bound) b.Call(values);
    const auto snapshot = listeners_;
    for (const auto& l : snapshot)
      if (l.second) l.second(args...);
  }

  std::vector<UiBinding> bindings;

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId next_ = 0;
};

namespace detail {
Value BindingToValue(const UiBinding& b);
bool BindingFromValue(const Value& v, UiBinding& b);
}  // namespace detail

// A binding reads as [target, component, op, arg]; an event as the list of its bindings.
template <>
struct FieldTraits<UiBinding> {
  static constexpr bool supported = true;
  static Value Get(const UiBinding& b) { return detail::BindingToValue(b); }
  static bool Set(UiBinding& b, const Value& v) { return detail::BindingFromValue(v, b); }
};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
  static constexpr bool supported = true;
  static Value Get(const UiEvent<Args...>& e) { return FieldTraits<std::vector<UiBinding>>::Get(e.bindings); }
  static bool Set(UiEvent<Args...>& e, const Value& v) { return FieldTraits<std::vector<UiBinding>>::Set(e.bindings, v); }
};

}  // namespace eng
