#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// Keeps a corner control (the pause button) off the pages of its scene:
// while any of `pages` is shown and its rectangle meets the control's, the
// control is switched off, and switched back on when the last such page
// goes. It only ever turns back on what it turned off itself, so a control
// the scene hides for its own reasons stays hidden. Sits on an object of its
// own (a switched-off control runs no hooks).
class ClearOfPages : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> control;
  std::vector<eng::Ref<eng::SceneObject>> pages;

  // A ClearOfPages for `control` under `parent`.
  static ClearOfPages* Keep(eng::SceneObject* parent, eng::SceneObject* control, std::vector<eng::Ref<eng::SceneObject>> pages);

  bool hiding() const { return hiding_; }
  void LateUpdate() override;

 private:
  bool hiding_ = false;
};

}  // namespace game
