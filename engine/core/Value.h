#pragma once
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class SceneObject;
class Component;

// A reflected value: what a field reads as, what an operation takes, what the
// scenario runner compares. Scene references read as raw pointers that are
// valid for the current frame only.
struct Value {
  using List = std::vector<Value>;
  std::variant<std::monostate, bool, int, float, std::string, glm::vec3, SceneObject*, Component*, List> v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(i) {}
  Value(float f) : v(f) {}
  Value(double d) : v(static_cast<float>(d)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(glm::vec3 p) : v(p) {}
  Value(SceneObject* o) : v(o) {}
  Value(Component* c) : v(c) {}
  Value(List l) : v(std::move(l)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v); }
  bool IsNumber() const { return std::holds_alternative<int>(v) || std::holds_alternative<float>(v) || std::holds_alternative<bool>(v); }
  bool IsString() const { return std::holds_alternative<std::string>(v); }
  bool IsList() const { return std::holds_alternative<List>(v); }
  bool IsObject() const { return std::holds_alternative<SceneObject*>(v); }
  bool IsComponent() const { return std::holds_alternative<Component*>(v); }

  double AsNumber() const;          // bool → 0/1; string parsed; else 0
  bool AsBool() const;
  int AsInt() const;                // truncated, saturating at the int range; NaN → 0
  float AsFloat() const { return static_cast<float>(AsNumber()); }
  std::string AsString() const;     // readable form of any value
  SceneObject* AsObject() const;    // an object, or the object of a component
  Component* AsComponent() const;
  const List& AsList() const;
  std::string TypeName() const;
};

}  // namespace eng
