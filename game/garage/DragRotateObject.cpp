/*
 * Turns horizontal drag events into a spin and lets it run down after release. OnDrag sets the
 * spin and turns at once, while Update does the coasting and stays idle as long as _dragged is
 * set.
 */
#include "game/garage/DragRotateObject.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

ENG_REFLECTION(DragRotateObject) {
  t.Field("rotationSpeed", &DragRotateObject::rotationSpeed)
      .Field("rotationDamping", &DragRotateObject::rotationDamping)
      .Field("_rotationVelocity", &DragRotateObject::_rotationVelocity)
      .Field("_dragged", &DragRotateObject::_dragged)
      .Op("OnDrag", &DragRotateObject::OnDrag);
}

void DragRotateObject::OnBeginDrag() { _dragged = true; }

void DragRotateObject::OnDrag(float dx) {
  // A NaN would stick: it is neither zero nor below the loss in Update, so it would reach Rotate
  // every frame.
  if (!std::isfinite(dx)) return;
  _rotationVelocity = dx * rotationSpeed;
  Turn();
}

void DragRotateObject::OnEndDrag() { _dragged = false; }

void DragRotateObject::Update() {
  if (_dragged || _rotationVelocity == 0.f) return;
  const float loss = eng::Time::deltaTime * rotationDamping;
  // At 0.02 s a frame the default loss is 0.24: a spin of 10 drops to 9.76, while one of 0.1 ends
  // here instead of changing sign.
  if (std::abs(_rotationVelocity) <= loss) {
    _rotationVelocity = 0.f;
    return;
  }
  // copysign gives the loss the spin's own sign, so -10 becomes -9.76.
  _rotationVelocity -= std::copysign(loss, _rotationVelocity);
  Turn();
}

void DragRotateObject::Turn() { transform().Rotate({0.f, -_rotationVelocity, 0.f}); }

}  // namespace game
