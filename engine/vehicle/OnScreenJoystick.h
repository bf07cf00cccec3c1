#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

class CharacterMotor;
class RectTransform;
class SceneObject;

// A round touch pad for walking: one finger (or the mouse) pressed on it
// drags the knob; the knob's offset from the centre, over `radius`, is the
// value (x right, y up = forward, length at most 1). It feeds `target` every
// frame and lets go (value 0) when that finger lifts.
class OnScreenJoystick : public UiBehaviour {
 public:
  float radius = 110.f;      // canvas units the knob travels
  float deadZone = 0.12f;    // of the radius: a resting thumb does not walk
  Ref<RectTransform> knob;   // moved with the finger; optional
  Ref<CharacterMotor> target;

  glm::vec2 value() const { return value_; }
  bool held() const { return pointer_ != kNone; }

  // A pad with its knob, `size` across, placed like RectTransform::Place under a canvas object.
  static OnScreenJoystick* Create(SceneObject* parent, glm::vec2 anchor, glm::vec2 position, float size = 300.f);

  bool WantsPress() const override { return true; }
  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnDisable() override;
  void Update() override;

 private:
  static constexpr int kNone = -1000;
  void Track(glm::vec2 screenPx);
  void Release();

  int pointer_ = kNone;
  glm::vec2 value_{0.f};
};

}  // namespace eng
