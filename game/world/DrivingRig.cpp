/*
 * Assembles the driving camera, its rescue watcher and the on-screen overlay, and passes them
 * round as plain pointers in a Rig. Build comes first, because Overlay hands the camera's view and
 * rescue to the controls. KeepInTown and OwnSpeedReadout adjust those parts afterwards and do
 * nothing when the part they need is missing. The camera and the overlay both end their building
 * switched off.
 */
#include "game/world/DrivingRig.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarRescue.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/DrivingControls.h"
#include "game/core/UiBuilder.h"
#include "game/world/MinimapView.h"
#include "game/world/SceneCameras.h"
#include "game/world/kit/TownEdge.h"

namespace game {

DrivingRig::Rig DrivingRig::Build(eng::Scene& scene) {
  Rig rig;
  rig.camera = scene.CreateObject("DrivingCamera");
  SceneCameras::View(rig.camera);
  rig.view = rig.camera->AddComponent<eng::DrivingCamera>();
  rig.rescue = rig.camera->AddComponent<eng::CarRescue>();
  rig.rescue->drivingCamera = rig.view;
  rig.camera->SetActive(false);
  return rig;
}

namespace {
// The top-left corner keeps the pause button; the map goes under it.
constexpr float kUnderPause = 120.f;
}  // namespace

void DrivingRig::OwnSpeedReadout(Rig& rig) {
  if (!rig.controls) return;
  // The dial's parent is switched off, not just the text, so everything under that parent goes
  // with it.
  if (eng::Text* dial = rig.controls->speedometer.get())
    if (eng::Transform* back = dial->transform().parent()) back->gameObject().SetActive(false);
  // With the reference cleared, a second call finds no dial and changes nothing.
  rig.controls->speedometer = {};
}

void DrivingRig::Overlay(Rig& rig, const std::string& canvasName) {
  rig.overlay = UiBuilder::Canvas(canvasName, -1);
  // No car is passed here; the next line makes the controls take theirs from the camera's target.
  rig.controls = eng::DrivingControls::Build(*rig.overlay, nullptr, rig.view);
  rig.controls->followCameraTarget = true;
  rig.controls->rescue = rig.rescue;
  rig.minimap = MinimapView::Frame(rig.overlay, "MiniMapDrivingFrame", "MiniMapDriving", {0.f, 1.f},
                                   MinimapView::CornerAt({0.f, 1.f}, kUnderPause));
  // Frame returns the inner map image. Its parent is the bordered panel, which is the object to
  // switch to show or hide both.
  rig.minimapFrame = &rig.minimap->gameObject().transform().parent()->gameObject();
  rig.overlay->SetActive(false);
}

void DrivingRig::KeepInTown(Rig& rig, const TownLayout& town) {
  if (!rig.rescue) return;
  // The limits and the road spots come from the same layout, so they must be replaced together
  // when the town differs.
  rig.rescue->rules = TownEdge::Rules(town);
  rig.rescue->roads = TownEdge::RoadSpots(town);
}

}  // namespace game
