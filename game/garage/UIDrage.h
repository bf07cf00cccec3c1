#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace game {

class DragRotateObject;

// The drag area over the showroom: every drag event on it, and the end of a
// drag, spins the shown vehicle (and the turntable base, when set) by the
// event's horizontal movement. Keys do the same without a pointer: Q / E and
// the gamepad's shoulder buttons spin while held.
class UIDrage : public eng::UiBehaviour {
 public:
  eng::Ref<DragRotateObject> targetObject;  // the shown vehicle's spinner (the garage replaces it)
  eng::Ref<DragRotateObject> baseGround;    // the turntable base's spinner; optional
  float keySpinPixels = 14.f;               // a held key spins like a drag of this many pixels a frame

  bool WantsDrag() const override { return true; }
  void OnDrag(const eng::PointerEventData& e) override;
  void OnEndDrag(const eng::PointerEventData& e) override;
  void Update() override;

 private:
  void Forward(float dx);
};

}  // namespace game
