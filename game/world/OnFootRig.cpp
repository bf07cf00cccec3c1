/*
 * Assembles the walking player in two stages that share one Rig. Build fills in the character,
 * motor and camera; Overlay then adds the canvas, joystick and minimap to the same Rig. Build has
 * to come first, because the joystick is pointed at the motor it stored.
 */
#include "game/world/OnFootRig.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/vehicle/OnScreenJoystick.h"
#include "engine/vehicle/ThirdPersonFollowCamera.h"
#include "engine/ui/RawImage.h"
#include "game/core/UiBuilder.h"
#include "game/world/MinimapView.h"
#include "game/world/SceneCameras.h"
#include "game/world/kit/PersonModel.h"

namespace game {

OnFootRig::Rig OnFootRig::Build(eng::Scene& scene, const Options& options) {
  Rig rig;
  rig.character = PersonModel::Build(scene.CreateObject("Characters"), PersonModel::RandomLook(options.look),
                                          options.position, options.yaw, options.name);
  rig.character->SetTag("Player");
  rig.motor = rig.character->AddComponent<eng::CharacterMotor>();

  rig.camera = scene.CreateObject("DriverCamera");
  SceneCameras::View(rig.camera);
  rig.camera->AddComponent<eng::ThirdPersonFollowCamera>()->target = rig.character;
  // The offset is in world axes and ignores options.yaw, so it lies behind only a character facing
  // -Z.
  rig.camera->transform().SetPosition(options.position + glm::vec3(0.f, 2.2f, 4.5f));
  rig.motor->camera = rig.camera;
  return rig;
}

void OnFootRig::Overlay(Rig& rig, const Options& options) {
  rig.overlay = UiBuilder::Canvas(options.canvasName, -1);
  rig.stick = eng::OnScreenJoystick::Create(rig.overlay, {0.f, 0.f}, {220.f, 220.f});
  rig.stick->target = rig.motor;
  rig.minimap = MinimapView::Frame(rig.overlay, "MiniMapFrame", "MiniMap", {1.f, 1.f}, MinimapView::CornerAt({1.f, 1.f}));
  // Frame returns just the map image; the frame around it is reached as the image's parent.
  rig.minimapFrame = &rig.minimap->gameObject().transform().parent()->gameObject();
}

}  // namespace game
