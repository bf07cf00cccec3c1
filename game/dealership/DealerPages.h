#pragma once

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class Cafeteria;
class SkillsManager;

// Builds the skills page of the dealership computer and the food stand's
// panels with the engine UI, wiring them into the components' fields and the
// buttons' scene bindings. The 3D parts of the food stand (cameras, trays,
// dishes, cut scenes, the bartender) are the scene's own.
class DealerPages {
 public:
  // Seven level entries, the level and offers numbers and the unlock button,
  // under `parent` (the controller's _skillPage). Returns the page.
  static eng::SceneObject* SkillsPage(eng::SceneObject* parent, SkillsManager& skills);
  // The menu of three dishes, the after-meal panel, the free-cash offer, the
  // cash label and the black cover, under `canvas`.
  static void FoodStandPanels(eng::SceneObject* canvas, Cafeteria& stand);
};

}  // namespace game
