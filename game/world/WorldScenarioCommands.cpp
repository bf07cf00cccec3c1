// The scenario line of the world's cameras:
//   axis "NAME" VALUE      holds an input axis ("Mouse X", "Mouse Y",
//                          "Horizontal"...) at VALUE, as a stick held there,
//                          until the next axis line for it (0 lets go)
#include <cstdlib>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "game/world/WorldModule.h"

namespace game {
namespace {

std::string Unquoted(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}

std::string HoldAxis(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  if (c.words.size() != 2) return "expected axis \"NAME\" VALUE";
  const std::string name = Unquoted(c.words[0]);
  char* end = nullptr;
  const float value = std::strtof(c.words[1].c_str(), &end);
  if (name.empty() || !end || *end != '\0') return "expected axis \"NAME\" VALUE, saw axis " + c.words[0] + " " + c.words[1];
  eng::Input::SetAxis(name, value);
  return "";
}
}  // namespace

void AddWorldScenarioCommands() {
  eng::ScenarioExtensions::AddCommand("axis", HoldAxis);
}

}  // namespace game
