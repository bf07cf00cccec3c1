/*
 * Turns pointer drags and held keys into one horizontal distance, which Forward hands alike to the
 * shown vehicle's spinner and the turntable's, skipping whichever isn't set.
 */
#include "game/garage/UIDrage.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "game/garage/DragRotateObject.h"

namespace game {

ENG_REFLECTION(UIDrage) {
  t.Base<eng::UiBehaviour>()
      .Field("targetObject", &UIDrage::targetObject)
      .Field("baseGround", &UIDrage::baseGround)
      .Field("keySpinPixels", &UIDrage::keySpinPixels);
}

void UIDrage::OnDrag(const eng::PointerEventData& e) { Forward(e.delta.x); }

// The end of a drag passes its event on once more, as a drag would.
void UIDrage::OnEndDrag(const eng::PointerEventData& e) { Forward(e.delta.x); }

void UIDrage::Update() {
  using eng::Input;
  using eng::KeyCode;
  const bool left = Input::GetKey(KeyCode::Q) || Input::GetKey(KeyCode::JoystickLB);
  const bool right = Input::GetKey(KeyCode::E) || Input::GetKey(KeyCode::JoystickRB);
  // Both directions held cancel out. At 60 frames a second, a held key with the default 14 adds
  // 840 pixels a second.
  if (left != right) Forward(right ? keySpinPixels : -keySpinPixels);
}

void UIDrage::Forward(float dx) {
  if (targetObject) targetObject->OnDrag(dx);
  if (baseGround) baseGround->OnDrag(dx);
}

}  // namespace game
