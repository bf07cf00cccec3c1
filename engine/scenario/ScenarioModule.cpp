/*
 * Registers Time and the probe types with the ENG_REGISTER macro, one after another, then adds the
 * headless screenshot command and finally has EngineTestScenes register itself.
 */
#include "engine/scenario/ScenarioModule.h"

#include "engine/core/Reflection.h"
#include "engine/scenario/WindowedScenario.h"
#include "engine/scenario/testscenes/EngineTestScenes.h"

namespace eng {

void RegisterScenario() {
  ENG_REGISTER(Time);
  ENG_REGISTER(AsyncLoadProbe);
  ENG_REGISTER(ClickProbe);
  ENG_REGISTER(HookProbe);
  ENG_REGISTER(KeepAliveProbe);
  ENG_REGISTER(KeyProbe);
  ENG_REGISTER(LoadJobProbe);
  ENG_REGISTER(RoutineProbe);
  ENG_REGISTER(StoreProbe);
  ENG_REGISTER(SwitchProbe);
  AddHeadlessScreenshotCommand();
  EngineTestScenes::Register();
}

}  // namespace eng
