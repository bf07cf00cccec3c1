#pragma once
#include "engine/core/Component.h"

namespace game {

// Spins its object about its own up axis by horizontal drags, then lets the
// spin coast to a stop: a shown vehicle, the turntable's base.
//
// A drag event of dx pixels sets the spin to dx × rotationSpeed degrees and
// turns the object by minus that much. Each frame while not dragged the spin
// loses rotationDamping × frame time (toward zero, never past it: it stops
// rather than rocking back and forth) and the object turns by it again.
class DragRotateObject : public eng::Component {
 public:
  float rotationSpeed = 0.25f;    // degrees per pixel of horizontal drag
  float rotationDamping = 12.f;   // degrees per frame lost per second of coasting
  float _rotationVelocity = 0.f;  // degrees turned per frame or per drag event
  bool _dragged = false;

  void OnBeginDrag();
  // One drag event: `dx` pixels of horizontal movement.
  void OnDrag(float dx);
  void OnEndDrag();

  void Update() override;

 private:
  void Turn();
};

}  // namespace game
