#pragma once

namespace eng {

// Registers every engine module's types, systems, scenes and scenario
// commands, in the order below (engine/EngineModules.cpp). Each module's own
// list is its Register<Module>() (engine/ui/UiModule.h, ...). The game calls
// this first from game::RegisterGame; the engine's test programs call it from
// their main. A second call does nothing.
void RegisterEngine();

}  // namespace eng
