/*
 * Converts a reflected value to the kind a caller asks for, with a default where no conversion
 * fits. AsInt and the last step of AsBool build on AsNumber, while AsString calls itself for
 * vector parts and list elements.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng {

double Value::AsNumber() const {
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* s = std::get_if<std::string>(&v)) {
    char* end = nullptr;
    const double d = std::strtod(s->c_str(), &end);
    // strtod reads a leading number, so "12abc" gives 12; an end that hasn't moved means there was
    // none.
    return end == s->c_str() ? 0.0 : d;
  }
  if (auto* l = std::get_if<List>(&v)) return static_cast<double>(l->size());
  return 0.0;
}

int Value::AsInt() const {
  // A number out of int's range (a typed "99999999999") must not reach the
  // cast: that conversion is undefined.
  const double d = AsNumber();
  if (std::isnan(d)) return 0;
  // A double holds both int limits exactly, so these comparisons are precise and catch the
  // infinities too.
  if (d >= 2147483647.0) return std::numeric_limits<int>::max();
  if (d <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

bool Value::AsBool() const {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  // The match is exact: "TRUE" and "2" are false, although AsNumber reads the latter as 2.
  if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "True" || *s == "1";
  if (IsObject() || IsComponent()) return AsObject() != nullptr || AsComponent() != nullptr;
  // Through AsNumber a non-empty list is true, while a vector is false whatever it holds.
  return AsNumber() != 0.0;
}

std::string Value::AsString() const {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) {
    char buf[32];
    // Gives the shortest text that reads back as the same float, such as "0.1" or "3". It writes
    // no terminator, so the string is built from the end pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, *f);
    return std::string(buf, r.ptr);
  }
  if (auto* p = std::get_if<glm::vec3>(&v)) {
    Value x(p->x), y(p->y), z(p->z);
    return "(" + x.AsString() + ", " + y.AsString() + ", " + z.AsString() + ")";
  }
  if (auto* o = std::get_if<SceneObject*>(&v)) return *o ? (*o)->name() : "null";
  if (auto* c = std::get_if<Component*>(&v)) return *c ? (*c)->name() + " (" + (*c)->TypeName() + ")" : "null";
  if (auto* l = std::get_if<List>(&v)) {
    std::string out = "[";
    for (std::size_t i = 0; i < l->size(); ++i) out += (i ? ", " : "") + (*l)[i].AsString();
    return out + "]";
  }
  return "null";
}

SceneObject* Value::AsObject() const {
  if (auto* o = std::get_if<SceneObject*>(&v)) return *o;
  if (auto* c = std::get_if<Component*>(&v)) return *c ? &(*c)->gameObject() : nullptr;
  return nullptr;
}

Component* Value::AsComponent() const {
  if (auto* c = std::get_if<Component*>(&v)) return *c;
  return nullptr;
}

const Value::List& Value::AsList() const {
  // Static, so the returned reference stays valid after the call.
  static const List empty;
  if (auto* l = std::get_if<List>(&v)) return *l;
  return empty;
}

std::string Value::TypeName() const {
  // The numbers follow the order of the variant's alternatives in Value; reordering those means
  // renumbering here.
  switch (v.index()) {
    case 0: return "null";
    case 1: return "bool";
    case 2: return "int";
    case 3: return "float";
    case 4: return "string";
    case 5: return "vector";
    case 6: return "object";
    case 7: return "component";
    case 8: return "list";
  }
  return "?";
}

}  // namespace eng
