#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class ScrollRect;
}  // namespace eng

namespace game {

// Keeps the control that has the keyboard or gamepad focus in view when it
// sits in a scroll view's content, with `lookAhead` more canvas units around
// it, so that the next row is on screen for the focus to move to.
class ScrollToFocus : public eng::Component {
 public:
  eng::Ref<eng::ScrollRect> scrollRect;  // empty: the one on this object
  float lookAhead = 230.f;

  void LateUpdate() override;
};

}  // namespace game
