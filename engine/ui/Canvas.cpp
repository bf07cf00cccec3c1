#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECT(Canvas) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortOrder", &Canvas::sortOrder)
      .Property("scaleFactor", [](Canvas& c) { return Value(c.scaleFactor()); })
      .Property("size", [](Canvas& c) { return FieldTraits<glm::vec2>::Get(c.size()); });
}

// Out of line: keeps the vtable, and so the registration above, in this object file.
Canvas::~Canvas() = default;

namespace {
glm::ivec2 g_screen{1920, 1080};
}

float Canvas::ScaleFor(int w, int h) const {
  if (w <= 0 || h <= 0) return 1.f;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1.f;
  const glm::vec2 ref = (referenceResolution.x > 0.f && referenceResolution.y > 0.f) ? referenceResolution
                                                                                      : glm::vec2(1920.f, 1080.f);
  const float sx = static_cast<float>(w) / ref.x;
  const float sy = static_cast<float>(h) / ref.y;
  switch (scaleMode) {
    case CanvasScaleMode::Expand: return std::min(sx, sy);
    case CanvasScaleMode::Shrink: return std::max(sx, sy);
    case CanvasScaleMode::MatchWidthOrHeight: {
      const float m = std::clamp(std::isnan(matchWidthOrHeight) ? 0.5f : matchWidthOrHeight, 0.f, 1.f);
      return std::exp2(std::log2(sx) * (1.f - m) + std::log2(sy) * m);
    }
    case CanvasScaleMode::ConstantPixelSize: break;
  }
  return 1.f;
}

glm::vec2 Canvas::SizeFor(int w, int h) const {
  const float s = ScaleFor(w, h);
  return glm::vec2(static_cast<float>(std::max(w, 0)), static_cast<float>(std::max(h, 0))) / s;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 px) const {
  const float s = scaleFactor();
  return {px.x / s, (static_cast<float>(screenSize().y) - px.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 u) const {
  const float s = scaleFactor();
  return {u.x * s, static_cast<float>(screenSize().y) - u.y * s};
}

Canvas* Canvas::RootOf(const SceneObject& o) {
  Canvas* found = nullptr;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isRootCanvas() const { return RootOf(gameObject()) == this; }

void Canvas::SetScreenSize(glm::ivec2 px) { g_screen = px; }
glm::ivec2 Canvas::screenSize() { return g_screen; }

}  // namespace eng
