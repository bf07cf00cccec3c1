#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class Canvas;

// One pointer's event: a mouse, a finger, or the pointer the UI system
// synthesises for a scripted click. Positions in window pixels (origin top-left).
struct PointerEventData {
  int pointerId = 0;            // -1 the mouse, finger ids >= 0, kSynthetic for scripted taps
  glm::vec2 position{0.f};
  glm::vec2 pressPosition{0.f};
  glm::vec2 delta{0.f};         // movement since the last event of this pointer
  glm::vec2 scrollDelta{0.f};   // wheel notches, y up
  bool dragging = false;

  static constexpr int kMouse = -1;
  static constexpr int kSynthetic = -100;
};

// A component that takes pointer events. The UI system hands each event to
// the first enabled UiBehaviour that wants it, starting at the topmost raycast
// target under the pointer and going up through its parents (a tap on a
// button's label reaches the button; a drag on a list item reaches the
// scroll view holding it).
class UiBehaviour : public Component {
 public:
  virtual bool WantsPress() const { return false; }   // enter/exit, down, up, click
  virtual bool WantsDrag() const { return false; }
  virtual bool WantsScroll() const { return false; }

  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual void OnScroll(const PointerEventData&) {}

  // A movement in window pixels as canvas units of this object's canvas (y up).
  glm::vec2 ScreenDeltaToCanvas(glm::vec2 px) const;
};

}  // namespace eng
