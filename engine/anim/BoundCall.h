#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

namespace eng {

class SceneObject;

// A call that scene data makes: an operation, by its registered name, on a
// component (by type name) of a target object, with a fixed argument. The
// target is a scene object, or, without one, the object at `path` below the
// animated object ("" is that object itself), so a clip shared by many
// objects calls each one's own components. Without a component name the
// object itself takes "SetActive". A target, component or operation that
// cannot be found is logged once (engine channel) and skipped.
struct BoundCall {
  Ref<SceneObject> target;
  bool targeted = false;  // a target was given (once it is destroyed the call is skipped)
  std::string path;
  std::string component;
  std::string op;
  Value arg;  // bool, number or string (null: no argument); objects go in argObject / argComponent
  Ref<SceneObject> argObject;
  Ref<Component> argComponent;

  static BoundCall Make(SceneObject* target, std::string component, std::string op, Value arg = {});
  // The same, on the object at `path` below the animated one.
  static BoundCall OnPath(std::string path, std::string component, std::string op, Value arg = {});

  bool empty() const { return op.empty(); }
  Value Argument() const;
  // Calls it with `root` as the animated object; false when it could not.
  bool Call(SceneObject* root) const;
  // "Component.Op" for logs.
  std::string Describe() const;

  // Shared by copies, so a broken call is reported once however it is copied.
  std::shared_ptr<bool> reported = std::make_shared<bool>(false);
};

namespace detail {
Value BoundCallToValue(const BoundCall& c);
bool BoundCallFromValue(const Value& v, BoundCall& c);
}  // namespace detail

// Reads as [target, path, component, op, arg], so Instantiate points a
// target inside the copied subtree at its clone.
template <>
struct FieldTraits<BoundCall> {
  static constexpr bool supported = true;
  static Value Get(const BoundCall& c) { return detail::BoundCallToValue(c); }
  static bool Set(BoundCall& c, const Value& v) { return detail::BoundCallFromValue(v, c); }
};

}  // namespace eng
