/*
 * Runs the registration function of each engine module in a fixed order, once per process.
 */
#include "engine/EngineModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/CoreModule.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderModule.h"
#include "engine/scenario/ScenarioModule.h"
#include "engine/ui/UiModule.h"
#include "engine/vehicle/VehicleModule.h"

namespace eng {

void RegisterEngine() {
  static bool done = false;
  if (done) return;
  // Set before the modules run, so a call made from inside one of them returns at once instead of
  // starting over.
  done = true;
  // Lower modules first; the store has nothing to register.
  RegisterCore();
  RegisterUi();
  RegisterAnim();
  RegisterAudio();
  RegisterRender();
  RegisterPhysics();
  RegisterNav();
  RegisterVehicle();
  RegisterPlatform();
  RegisterScenario();
}

}  // namespace eng
