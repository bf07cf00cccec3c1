/*
 * Connects the player's car to the cameras, controls, map and route line, and switches between
 * goals and views. Start does the first binding, and Update tries again on each frame while
 * `player` is empty, so the car may appear later than this component. Keys and bound buttons lead
 * to the same NextGoal and NextView, which change `goal` and `view` and then pass the result on.
 * The references are tested before use, so a scene can leave some out.
 */
#include "game/world/WorldTestController.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/world/CameraFollow.h"
#include "game/world/CameraRotation.h"
#include "game/world/CameraSettings.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"
#include "game/world/OrbitalFollow.h"

namespace game {

// The "NextGoal" and "NextView" strings are the names the scene's buttons bind to, so renaming one
// here means changing the bindings too. `mapTexture` is not registered; the scene builder sets it
// directly.
ENG_REFLECTION(WorldTestController) {
  t.Field("drivingCamera", &WorldTestController::drivingCamera)
      .Field("followCamera", &WorldTestController::followCamera)
      .Field("orbitCamera", &WorldTestController::orbitCamera)
      .Field("dragControl", &WorldTestController::dragControl)
      .Field("mapCamera", &WorldTestController::mapCamera)
      .Field("gps", &WorldTestController::gps)
      .Field("controls", &WorldTestController::controls)
      .Field("minimap", &WorldTestController::minimap)
      .Field("goals", &WorldTestController::goals)
      .Field("goal", &WorldTestController::goal)
      .Field("view", &WorldTestController::view)
      .Field("player", &WorldTestController::player)
      .Op("NextGoal", &WorldTestController::NextGoal)
      .Op("NextView", &WorldTestController::NextView);
}

void WorldTestController::Start() {
  BindPlayer();
  ShowView();
  // The modulo brings a preset `goal` into range for this lookup only: 5 with 3 goals picks index
  // 2, while the field stays 5.
  if (GpsHandler* g = gps.get(); g && !goals.empty()) g->Target = goals[static_cast<std::size_t>(goal % static_cast<int>(goals.size()))];
}

void WorldTestController::BindPlayer() {
  eng::SceneObject* shown = eng::SceneObject::FindWithTag("Player");
  eng::CarController* car = shown ? shown->GetComponent<eng::CarController>() : nullptr;
  // Leaves `player` empty, which is what makes Update call this again.
  if (!car) return;
  player = car;
  eng::Transform* t = &car->transform();
  if (eng::DrivingCamera* cam = drivingCamera.get()) {
    cam->target = car;
    // The car's own settings go in before Snap, so that it acts on the new target and view
    // together.
    if (CameraSettings* view = car->GetComponent<CameraSettings>()) view->ApplyTo(*cam);
    cam->Snap();
  }
  if (eng::DrivingControls* c = controls.get()) c->car = car;
  if (GpsHandler* g = gps.get()) g->From = t;
  if (MapLookAtCamera* m = mapCamera.get()) m->target = t;
  if (CameraFollow* f = followCamera.get()) f->target = t;
  if (OrbitalFollow* o = orbitCamera.get()) o->target = t;
}

void WorldTestController::NextGoal() {
  if (goals.empty()) return;
  // Wraps after the last goal: with 3 goals, 2 goes back to 0. The empty list was ruled out above,
  // as it would make the divisor zero.
  goal = (goal + 1) % static_cast<int>(goals.size());
  if (GpsHandler* g = gps.get()) g->Target = goals[static_cast<std::size_t>(goal)];
}

void WorldTestController::NextView() {
  view = (view + 1) % 3;
  ShowView();
}

// The orbiting views draw over the driving view while they are chosen.
void WorldTestController::ShowView() {
  // Looks for the Camera on the same object as the rig component; a missing rig or camera is
  // skipped.
  auto show = [](eng::Component* rig, bool on) {
    if (eng::Camera* cam = rig ? rig->GetComponent<eng::Camera>() : nullptr) cam->SetEnabled(on);
  };
  // In view 0 both calls switch their camera off, leaving the driving view, which is never
  // disabled here.
  show(followCamera.get(), view == 1);
  show(orbitCamera.get(), view == 2);
  // Each time the touch-orbit view comes up it starts behind the car again.
  if (OrbitalFollow* o = orbitCamera.get(); o && view == 2) {
    o->orbitAngle = 0.f;
    o->recenterToTargetHeading = true;
  }
}

void WorldTestController::Update() {
  if (!player) BindPlayer();
  if (eng::Input::GetKeyDown(eng::KeyCode::E)) NextGoal();
  if (eng::Input::GetKeyDown(eng::KeyCode::F)) NextView();
  // The scene's drag control: a finger on the screen turns the touch-orbit view.
  if (CameraRotation* drag = dragControl.get()) drag->RotateCamera(view == 2 && eng::Input::touchCount() > 0);
  // The id is copied only while the image has none, so a texture that still reports 0 is simply
  // asked again on the next frame.
  if (eng::RawImage* map = minimap.get(); map && map->texture == 0 && mapTexture) map->texture = mapTexture->textureId();
}

}  // namespace game
