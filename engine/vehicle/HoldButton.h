#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

// An on-screen control that acts while a finger (or the mouse button) is on
// it: gas, brake, steering. It reads every touch itself rather than waiting
// for the UI's taps, so several can be held at once (steer and gas together),
// and a finger sliding from one onto another hands over as it goes. Sits on an
// object with a RectTransform under a Canvas; tints its Graphic while held.
class HoldButton : public Component {
 public:
  float hitPadding = 12.f;  // canvas units around the rect that still count (thumbs are wide)
  glm::vec4 heldTint{0.7f, 0.7f, 0.7f, 1.f};

  // A pointer is on it now (it is active and enabled).
  bool IsHeld() const;
  // The number of pointers on it (fingers, and the mouse button).
  int PointerCount() const;
  // Whether a window position (pixels, origin top left) lands on it: inside
  // its rect (padded) and not under another control or panel drawn on top
  // (as of the UI's last drawn frame).
  bool Contains(glm::vec2 screenPx) const;
  // Shows the held state on its Graphic.
  void ShowHeld(bool held);
};

}  // namespace eng
