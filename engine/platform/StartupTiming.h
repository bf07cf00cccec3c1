#pragma once
#include <string>

namespace eng {

// Cold-start figures, printed to stderr when USEDCARS_STARTUP_TIMING is set:
// the time from process start to the first finished frame, and to the first
// finished frame of a given scene (the menu being interactive), with the peak
// resident memory at that moment.
class StartupTiming {
 public:
  // Call after every finished frame (drawn and, in a window, presented).
  static void FrameDone(const std::string& activeScene);
  static void SetTargetScene(std::string name);
  static bool enabled();
};

}  // namespace eng
