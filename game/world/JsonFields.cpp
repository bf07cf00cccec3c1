/*
 * Sets a component's reflected fields from a JSON object. Apply finds the component's type in the
 * registry, looks up each key's field and reads its present value; Converted then turns the JSON
 * into a value of that same kind, and the field's setter takes it. The present value thus tells
 * which kind is expected, so no separate schema is needed. A failed entry is logged and counted,
 * and the loop goes on.
 */
#include "game/world/JsonFields.h"

#include <cmath>
#include <optional>
#include <typeindex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

namespace game {

namespace {

// The json value as a Value of the same kind as `now`; empty when the kinds differ.
std::optional<eng::Value> Converted(const nlohmann::json& j, const eng::Value& now) {
  // The kind held now decides alone, with no crossing between kinds: a 1 for a true/false field is
  // refused.
  const auto& v = now.v;
  if (std::holds_alternative<bool>(v)) {
    if (j.is_boolean()) return eng::Value(j.get<bool>());
    return std::nullopt;
  }
  if (std::holds_alternative<int>(v)) {
    if (j.is_number_integer()) return eng::Value(j.get<int>());
    // A number written with a decimal point still fits a whole-number field when it has no
    // fraction: 3.0 gives 3, 3.5 is refused.
    if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>()) return eng::Value(static_cast<int>(j.get<double>()));
    return std::nullopt;
  }
  if (std::holds_alternative<float>(v)) {
    // Whole numbers are accepted here as well, so 2 and 2.0 both fit a float field.
    if (j.is_number() && std::isfinite(j.get<double>())) return eng::Value(j.get<double>());
    return std::nullopt;
  }
  if (std::holds_alternative<std::string>(v)) {
    if (j.is_string()) return eng::Value(j.get<std::string>());
    return std::nullopt;
  }
  if (std::holds_alternative<glm::vec3>(v)) {
    // The size is tested first, so the three elements exist when they are read.
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
      return eng::Value(glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    return std::nullopt;
  }
  if (std::holds_alternative<eng::Value::List>(v)) {
    if (!j.is_array()) return std::nullopt;
    const eng::Value::List& old = std::get<eng::Value::List>(v);
    if (old.empty()) return std::nullopt;  // no element to take the kind from
    eng::Value::List out;
    for (const auto& e : j) {
      // Each element must match the kind of the old list's first one, but the length may change:
      // over {1, 2}, [4, 5, 6] gives three elements, while [4, "a"] refuses the whole list.
      std::optional<eng::Value> c = Converted(e, old.front());
      if (!c) return std::nullopt;
      out.push_back(*c);
    }
    return eng::Value(std::move(out));
  }
  return std::nullopt;  // references and the rest are the builder's, not data's
}

}  // namespace

int JsonFields::Apply(eng::Component& component, const nlohmann::json& entries, const std::string& source) {
  // typeid on a reference to a polymorphic object gives its actual class, so a derived component's
  // own fields are found through the base reference.
  const eng::TypeInfo* type = eng::TypeRegistry::Find(std::type_index(typeid(component)));
  const std::string typeName = type ? type->name : "component";
  auto refuse = [&](const std::string& key, const std::string& why) {
    eng::Debug::EngineLog(source + ": " + typeName + "." + key + " " + why + "; that entry is left out");
  };
  if (!entries.is_object()) {
    eng::Debug::EngineLog(source + ": " + typeName + " needs an object of fields; nothing applied");
    // The wrong outer shape counts as one entry left out, so the caller still sees a result other
    // than 0.
    return 1;
  }
  int bad = 0;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    // For a type that is not registered, each key ends up refused as no field.
    const eng::FieldInfo* field = type ? type->FindField(it.key()) : nullptr;
    if (!field) {
      refuse(it.key(), "is no field");
      ++bad;
      continue;
    }
    if (!field->set) {
      refuse(it.key(), "is read-only");
      ++bad;
      continue;
    }
    std::optional<eng::Value> value = Converted(it.value(), field->get(&component));
    // The setter can refuse as well, and that counts the same as a value of the wrong kind.
    if (!value || !field->set(&component, *value)) {
      refuse(it.key(), "does not take " + it.value().dump());
      ++bad;
    }
  }
  return bad;
}

}  // namespace game
