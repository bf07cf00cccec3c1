// The scenario language's `set` line, for what other scenes leave behind
// for the menu before they load it:
//   set GameConstants.BackToModeSelection true    (the garage's back button)
//   set GameConstants.ModeNumber 3                 (a ride scene)
// It writes one static field of a reflected record or class: a bool (true,
// false), a number, or a quoted text.
#include <cstdlib>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "game/menu/MenuModule.h"

namespace game {
namespace {

// The value a word stands for: bool, whole number, number or (quoted) text.
eng::Value ParseWord(const std::string& w) {
  if (w == "true") return eng::Value(true);
  if (w == "false") return eng::Value(false);
  if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return eng::Value(w.substr(1, w.size() - 2));
  char* end = nullptr;
  const long whole = std::strtol(w.c_str(), &end, 10);
  if (!w.empty() && end && *end == '\0') return eng::Value(static_cast<int>(whole));
  const float number = std::strtof(w.c_str(), &end);
  if (!w.empty() && end && *end == '\0') return eng::Value(number);
  return eng::Value(w);
}

std::string SetStatic(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  if (c.words.size() != 2) return "expected set Type.field VALUE";
  const std::string& target = c.words[0];
  const std::size_t dot = target.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) return "expected Type.field, saw " + target;
  const std::string typeName = target.substr(0, dot), fieldName = target.substr(dot + 1);
  const eng::TypeInfo* type = eng::TypeRegistry::FindByName(typeName);
  if (!type) return "no type " + typeName + " is registered";
  const eng::FieldInfo* field = type->FindField(fieldName);
  if (!field) return typeName + " has no field " + fieldName;
  if (!field->isStatic || !field->set) return typeName + "." + fieldName + " is not a static field that can be set";
  if (!field->set(nullptr, ParseWord(c.words[1]))) return typeName + "." + fieldName + " does not take " + c.words[1];
  return "";
}
}  // namespace

void AddMenuScenarioCommands() {
  eng::ScenarioExtensions::AddCommand("set", SetStatic);
}

}  // namespace game
