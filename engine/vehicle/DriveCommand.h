#pragma once
#include <string>

namespace eng {

class ScenarioContext;
struct ScenarioCommand;

// The scenario line `drive REF throttle T steer S for SECONDS`: sets the car's
// throttle and steering inputs (REF is a CarController or an object with
// one), runs the game for SECONDS of game time, then lets go of the inputs.
// A computer driver on the same car keeps driving it (switch it off first).
// Registered with the scenario runner's extensions from a static initialiser.
class DriveCommand {
 public:
  static std::string Run(ScenarioContext& s, const ScenarioCommand& c);
};

}  // namespace eng
