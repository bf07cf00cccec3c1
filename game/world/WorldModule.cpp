/*
 * Registers the world components, the world test scene and the world scenario commands in one
 * call; the components are listed by hand, so a new one has to be added to the list.
 */
#include "game/world/WorldModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/world/WorldTestScene.h"

namespace game {

void RegisterWorld() {
  ENG_REGISTER(CameraFollow);
  ENG_REGISTER(CameraRotation);
  ENG_REGISTER(CameraSettings);
  ENG_REGISTER(ControlsTesting);
  ENG_REGISTER(GpsHandler);
  ENG_REGISTER(ImpactSound);
  ENG_REGISTER(Layer);
  ENG_REGISTER(MapLookAtCamera);
  ENG_REGISTER(MinimapView);
  ENG_REGISTER(Movement);
  ENG_REGISTER(NavFootprint);
  ENG_REGISTER(OrbitalFollow);
  ENG_REGISTER(PointColor);
  ENG_REGISTER(RotateTyre);
  ENG_REGISTER(SetAIPath);
  ENG_REGISTER(StopAI);
  ENG_REGISTER(TankTyres);
  ENG_REGISTER(Waypoint);
  ENG_REGISTER(WorldMarker);
  ENG_REGISTER(WorldTestController);
  // The scene is handed over as a builder under its name, with default options for Build.
  eng::SceneManager::Register(WorldTestScene::kName, [](eng::Scene& s) { WorldTestScene::Build(s, {}); });
  AddWorldScenarioCommands();
}

}  // namespace game
