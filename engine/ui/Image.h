#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A coloured shape: a plain or rounded panel, a generated sprite ("circle",
// "rounded", icon names the renderer knows), optionally only partly filled
// (progress bars, countdown rings), with an outline and a drop shadow.
class Image : public Graphic {
 public:
  std::string sprite;           // empty: a plain rect
  FillMethod fillMethod = FillMethod::None;
  Fraction fillAmount = 1.f;    // always 0..1
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: where the fill starts, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0.f;     // canvas units
  glm::vec4 outlineColor{0.f, 0.f, 0.f, 0.f};
  float outlineWidth = 0.f;
  glm::vec4 shadowColor{0.f, 0.f, 0.f, 0.f};
  glm::vec2 shadowOffset{0.f, -6.f};

  void SetFillAmount(float f) { fillAmount = f; }
};

}  // namespace eng
