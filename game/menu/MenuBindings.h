#pragma once
#include <string>

#include "engine/core/Value.h"
#include "engine/ui/Button.h"
#include "game/menu/MenuWidgets.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

class Main;

// What the menu's builders work on: the menu component, the object its
// bindings call, and the canvas the pages go on.
class MenuBindings {
 public:
  Main* main = nullptr;
  eng::SceneObject* object = nullptr;
  eng::SceneObject* canvas = nullptr;

  // `b` calls Main's operation `op` with `arg`.
  void Bind(eng::Button* b, const std::string& op, eng::Value arg = {}) const {
    MenuWidgets::Bind(b, object, "Main", op, std::move(arg));
  }
  // `b` plays the click sound (for operations that do not play it themselves).
  void Click(eng::Button* b) const { Bind(b, "ClickSound"); }
  // `b` closes `panel` after Main's delay (null: the advert panel, aimed once it exists).
  void Close(eng::Button* b, eng::SceneObject* panel) const {
    Bind(b, "CloseAfterDelay");
    b->onClick.bindings.back().argObject = panel;
  }
};

}  // namespace game
