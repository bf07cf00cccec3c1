/*
 * Converts reflected values into the vectors that UI fields hold. Both converters write the output
 * only on a match, so a value of the wrong shape returns false and leaves the field as it was.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/RichText.h"

namespace eng::detail {

bool ColorFromValue(const Value& v, glm::vec4& out) {
  if (v.IsList()) {
    const auto& l = v.AsList();
    if (l.size() != 3 && l.size() != 4) return false;
    out = {l[0].AsFloat(), l[1].AsFloat(), l[2].AsFloat(), l.size() == 4 ? l[3].AsFloat() : 1.f};
    return true;
  }
  if (const auto* p = std::get_if<glm::vec3>(&v.v)) {
    out = glm::vec4(*p, 1.f);
    return true;
  }
  if (v.IsString()) {
    if (auto c = RichText::ParseColor(v.AsString())) {
      out = *c;
      return true;
    }
  }
  return false;
}

// Z is dropped: (3, 4, 9) gives (3, 4), but a three-number list is refused.
bool Vec2FromValue(const Value& v, glm::vec2& out) {
  if (const auto* p = std::get_if<glm::vec3>(&v.v)) {
    out = glm::vec2(*p);
    return true;
  }
  if (v.IsList() && v.AsList().size() == 2) {
    out = {v.AsList()[0].AsFloat(), v.AsList()[1].AsFloat()};
    return true;
  }
  return false;
}

}  // namespace eng::detail
