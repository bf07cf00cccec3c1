/*
 * Turns one pointer's offset from the centre of a pad into a stick value and feeds it to a
 * CharacterMotor. A pointer-down claims the stick by storing the pointer's id, Track converts
 * positions while it is held, and Release clears the claim, the value and the knob together.
 * Update polls the claimed pointer as well as the events, then sends the value on.
 */
#include "engine/vehicle/OnScreenJoystick.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REFLECTION(OnScreenJoystick) {
  t.Base<UiBehaviour>()
      .Field("radius", &OnScreenJoystick::radius)
      .Field("deadZone", &OnScreenJoystick::deadZone)
      .Field("knob", &OnScreenJoystick::knob)
      .Field("target", &OnScreenJoystick::target)
      .Property("value", [](OnScreenJoystick& j) { return Value(glm::vec3(j.value(), 0.f)); })
      .Property("held", [](OnScreenJoystick& j) { return Value(j.held()); });
}

OnScreenJoystick* OnScreenJoystick::Create(SceneObject* parent, glm::vec2 anchor, glm::vec2 position, float size) {
  SceneObject* pad = SceneObject::Create("Joystick", parent);
  pad->AddComponent<RectTransform>()->Place(anchor, position, glm::vec2(size));
  Image* ring = pad->AddComponent<Image>();
  ring->sprite = "circle";
  ring->color = glm::vec4(0.1f, 0.12f, 0.16f, 0.45f);
  ring->outlineColor = glm::vec4(1.f, 1.f, 1.f, 0.7f);
  ring->outlineWidth = 4.f;
  SceneObject* knob = SceneObject::Create("Knob", pad);
  RectTransform* kr = knob->AddComponent<RectTransform>();
  // For a pad of 200 the knob is 84 wide and its centre may travel 72 units.
  kr->Place({0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(size * 0.42f));
  Image* dot = knob->AddComponent<Image>();
  dot->sprite = "circle";
  dot->color = glm::vec4(1.f, 1.f, 1.f, 0.85f);
  // Presses on the knob have to reach the pad, which holds the joystick component.
  dot->raycastTarget = false;
  OnScreenJoystick* j = pad->AddComponent<OnScreenJoystick>();
  j->radius = size * 0.36f;
  j->knob = kr;
  return j;
}

void OnScreenJoystick::Track(glm::vec2 screenPx) {
  const RectTransform* rt = RectTransform::Of(gameObject());
  const Canvas* canvas = Canvas::RootOf(gameObject());
  // Written as a negated test so that a NaN radius is turned away along with zero and negative
  // ones, before the division below.
  if (!rt || !canvas || !(radius > 0.f)) return;
  glm::vec2 offset = canvas->ScreenToCanvas(screenPx) - rt->WorldCenter();
  const float len = glm::length(offset);
  // Past the rim the direction is kept and the length cut: with radius 72, a finger 108 units to
  // the right gives a value of 1, and one at 36 gives 0.5.
  if (len > radius) offset *= radius / len;
  glm::vec2 v = offset / radius;
  // The dead zone silences only the value; the knob still follows the finger. Beyond the zone the
  // value is not rescaled, so it starts at the zone's edge rather than at 0.
  value_ = glm::length(v) < deadZone ? glm::vec2(0.f) : v;
  if (RectTransform* k = knob.get()) k->anchoredPosition = offset;
}

void OnScreenJoystick::Release() {
  pointer_ = kNone;
  value_ = glm::vec2(0.f);
  if (RectTransform* k = knob.get()) k->anchoredPosition = glm::vec2(0.f);
  // Sent at once, because after OnDisable no Update follows to pass the zero on.
  if (CharacterMotor* m = target.get()) m->SetJoystick(value_);
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
  if (held()) return;  // one finger steers
  pointer_ = e.pointerId;
  Track(e.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& e) {
  if (e.pointerId == pointer_) Track(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
  // Another finger lifting off must not let go of the stick.
  if (e.pointerId == pointer_) Release();
}

void OnScreenJoystick::OnEndDrag(const PointerEventData& e) {
  // The end of a drag and the pointer-up can both arrive; the first clears the stored id, so the
  // second no longer matches.
  if (e.pointerId == pointer_) Release();
}

void OnScreenJoystick::OnDisable() { Release(); }

void OnScreenJoystick::Update() {
  // Follow the finger every frame (the UI sends drags only past its threshold)
  // and let go if it vanished without an up event.
  if (pointer_ == PointerEventData::kMouse) {
    if (Input::GetMouseButton(0))
      Track(Input::mousePosition());
    else
      Release();
  } else if (held() && pointer_ != PointerEventData::kSynthetic) {
    // A synthetic pointer never gets here: it has no touch to look up, so it holds until an event
    // or disabling releases it.
    bool found = false;
    for (const Touch& t : Input::touches()) {
      if (t.fingerId != pointer_) continue;
      found = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
      if (found) Track(t.position);
    }
    if (!found) Release();
  }
  // Sent every frame, including zero while nobody holds the stick.
  if (CharacterMotor* m = target.get()) m->SetJoystick(value_);
}

}  // namespace eng
