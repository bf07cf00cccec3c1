#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// A control a player can press or focus (Button, InputField). It tints its
// target graphic by state; arrow keys and the d-pad move the focus between
// selectables (see UiSystem).
class Selectable : public UiBehaviour {
 public:
  Selectable() = default;
  Selectable(const Selectable& o);

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the Graphic on this object
  glm::vec4 normalColor{1.f, 1.f, 1.f, 1.f};
  glm::vec4 highlightedColor{0.92f, 0.92f, 0.92f, 1.f};
  glm::vec4 pressedColor{0.75f, 0.75f, 0.75f, 1.f};
  glm::vec4 selectedColor{0.92f, 0.92f, 0.92f, 1.f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, enabled and active in the hierarchy.
  bool IsInteractable() const;
  SelectionState state() const;
  Graphic* graphic() const;
  bool isPressed() const { return pressCount_ > 0; }
  bool isHovered() const { return hovered_; }
  bool isSelected() const { return selected_; }
  void SetSelected(bool on) { selected_ = on; }
  // Sets the target graphic's tint for the current state.
  void ApplyTint();

  bool WantsPress() const override { return true; }
  void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(const PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnDisable() override;

 private:
  bool hovered_ = false;
  bool selected_ = false;
  int pressCount_ = 0;
};

}  // namespace eng
