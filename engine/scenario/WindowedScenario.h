#pragma once
#include "engine/platform/AppOptions.h"
#include "engine/scenario/ScenarioParser.h"

namespace eng {

// A scenario played in the real window: the same script, the same fixed clock
// of `options.fps` frames per second, drawn and presented frame by frame, so
// a person can watch a flow and the script can take pictures of it:
//   screenshot "docs/screenshots/seller.png"
// saves the next frame drawn. Headless, `screenshot` does nothing (and says
// so once in the engine log), so one script serves both runs.
// Returns the exit code (AppOptions::kExit*), printing the outcome like the
// headless run does.
int PlayScenarioWindowed(const AppOptions& options, const ScenarioParser::Script& script);

// The headless `screenshot` line (RegisterScenario adds it).
void AddHeadlessScreenshotCommand();

}  // namespace eng
