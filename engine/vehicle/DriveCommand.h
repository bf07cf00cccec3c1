#pragma once
#include <string>

namespace eng {

class ScenarioContext;
struct ScenarioCommand;

// The scenario line `drive REF throttle T steer S for SECONDS`: sets the car's
// throttle and steering inputs (REF is a CarController or an object with
// one), runs the game for SECONDS of game time, then lets go of the inputs.
// A computer driver on the same car keeps driving it (switch it off first).
// Added to the scenario runner's extensions by RegisterVehicle.
class DriveCommand {
 public:
  static std::string Run(ScenarioContext& s, const ScenarioCommand& c);
};

}  // namespace eng
