/*
 * Converts the ad unit identifiers between JSON text and struct members; kMembers pairs each JSON
 * name with its field and serves the constructor, Parse and ToJson. The constructor reads the
 * compiled-in text, while Parse takes a caller's text and checks length, nesting, syntax and
 * member types in that order.
 */
#include "game/ads/AdmobAdUnits.h"

#include <nlohmann/json.hpp>

extern "C" const unsigned char admob_json[];
extern "C" const unsigned long admob_json_size;

namespace game {

namespace {

// Deepest bracket nesting outside strings, stopping once past `limit`.
int Depth(const std::string& text, int limit) {
  // Counts without matching bracket kinds: {"a":[1]} gives 2. Past the limit it returns limit + 1,
  // which is enough for the caller's comparison.
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

struct Member {
  const char* name;
  std::string AdmobAdUnits::*field;
};
constexpr Member kMembers[] = {{"BannerID", &AdmobAdUnits::BannerID},
                               {"MrecID", &AdmobAdUnits::MrecID},
                               {"InterstitialID", &AdmobAdUnits::InterstitialID},
                               {"RewardedID", &AdmobAdUnits::RewardedID},
                               {"AppOpenID", &AdmobAdUnits::AppOpenID}};

}  // namespace

const std::string& AdmobAdUnits::EmbeddedJson() {
  // The length comes from admob_json_size, so the bytes need no closing zero.
  static const std::string text(reinterpret_cast<const char*>(admob_json), admob_json_size);
  return text;
}

AdmobAdUnits::AdmobAdUnits() {
  // The compiled-in file is checked by a test; a broken copy leaves the identifiers empty.
  const nlohmann::json j = nlohmann::json::parse(EmbeddedJson(), nullptr, false);
  // The built-in form holds the identifiers inside "adUnits", while Parse expects them at the top
  // level.
  if (!j.is_object() || !j.contains("adUnits") || !j["adUnits"].is_object()) return;
  for (const Member& m : kMembers) {
    const auto it = j["adUnits"].find(m.name);
    if (it != j["adUnits"].end() && it->is_string()) this->*m.field = it->get<std::string>();
  }
}

std::optional<AdmobAdUnits> AdmobAdUnits::Parse(const std::string& text, std::string& error, std::string* note) {
  if (text.size() > kMaxText) {
    error = "too long (" + std::to_string(text.size()) + " bytes)";
    return std::nullopt;
  }
  if (Depth(text, kMaxDepth) > kMaxDepth) {
    error = "nested too deeply";
    return std::nullopt;
  }
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Starts out with the built-in defaults, so the loop clears each field first; otherwise a
  // missing member would keep its default instead of ending up empty.
  AdmobAdUnits units;
  std::string wrong;
  for (const Member& m : kMembers) {
    (units.*m.field).clear();
    const auto it = j.find(m.name);
    if (it == j.end()) continue;
    if (it->is_string()) units.*m.field = it->get<std::string>();
    else wrong += (wrong.empty() ? "" : ", ") + std::string(m.name);
  }
  if (note) *note = wrong.empty() ? "" : "not a string, left empty: " + wrong;
  return units;
}

std::string AdmobAdUnits::ToJson() const {
  // Written by hand so the members keep their order.
  std::string out = "{";
  bool first = true;
  for (const Member& m : kMembers) {
    // Invalid UTF-8 is replaced instead of causing a throw, so such an identifier does not read
    // back the same.
    out += (first ? "\"" : ",\"") + std::string(m.name) + "\":" + nlohmann::json(this->*m.field).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    first = false;
  }
  return out + "}";
}

}  // namespace game
