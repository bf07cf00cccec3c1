// The scenario line of the ride scenes:
//   autopilot on|off    drives the ride vehicle along the route line through
//                       the player's inputs (RideAutopilot) until switched off
#include <string>

#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "game/rides/RidesModule.h"
#include "game/rides/RideAutopilot.h"

namespace game {
namespace {

std::string Autopilot(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  if (c.words.size() != 1 || (c.words[0] != "on" && c.words[0] != "off")) return "expected autopilot on|off";
  const bool on = c.words[0] == "on";
  if (!RideAutopilot::SwitchOn(on) && on) return "autopilot: no ride scene is loaded";
  return "";
}
}  // namespace

void AddRideScenarioCommands() {
  eng::ScenarioExtensions::AddCommand("autopilot", Autopilot);
}

}  // namespace game
