#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {
class Component;
}

namespace game {

// Content numbers from data/ files onto a component's reflected fields:
//   JsonFields::Apply(*cafe, json["foodStand"], "data/dealership.json foodStand");
// Each key names a field; the value must match the field's kind (a number
// for numbers, whole for whole numbers, true/false, text, [x, y, z] for a
// position, a list for a list). A bad entry (unknown field, read-only, wrong
// kind) leaves that field as it was and writes one engine log line naming
// the source, the type and the key; the other entries still apply.
class JsonFields {
 public:
  // Returns the number of entries left out.
  static int Apply(eng::Component& component, const nlohmann::json& entries, const std::string& source);
};

}  // namespace game
