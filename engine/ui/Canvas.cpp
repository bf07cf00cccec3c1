/*
 * Works out how many window pixels one canvas unit covers, and converts sizes and points with it.
 * ScaleFor takes the scale mode's fit and raises it to the touch floor; the size, height and point
 * conversions all go through it. Window size and dpi are globals shared by every canvas, and no
 * scale is cached, so a change shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(Canvas) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("touchUnits", &Canvas::touchUnits)
      .Field("touchMm", &Canvas::touchMm)
      .Property("scaleFactor", [](Canvas& c) { return Value(c.scaleFactor()); })
      .Property("size", [](Canvas& c) { return FieldTraits<glm::vec2>::Get(c.size()); });
}

namespace {
// Never destroyed: scenes torn down by exit handlers still unlist their canvases.
EnabledList<Canvas>& Listed() {
  static auto* l = new EnabledList<Canvas>;
  return *l;
}

glm::ivec2 g_screen{1920, 1080};
float g_dpi = 0.f;
constexpr float kMmPerInch = 25.4f;

bool Usable(float v) { return std::isfinite(v) && v > 0.f; }
}  // namespace

// Out of line: keeps the vtable, and so the registration above, in this object file.
Canvas::~Canvas() { Listed().Remove(listSlot_); }
void Canvas::OnEnable() { Listed().Add(this, listSlot_); }
void Canvas::OnDisable() { Listed().Remove(listSlot_); }
const std::vector<Canvas*>& Canvas::Enabled() { return Listed().InSceneOrder(); }

float Canvas::ScaleFor(int w, int h, float dpi) const {
  if (w <= 0 || h <= 0) return 1.f;
  // Returns before the touch floor, so this mode stays at one unit per pixel on any dpi.
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1.f;
  const float fit = FitScale(w, h);
  if (!Usable(dpi) || !Usable(touchUnits) || !Usable(touchMm)) return fit;
  // Pixels needed for touchMm, divided by the units that must span them. At 400 dpi the defaults
  // give 9 / 25.4 * 400 / 110, about 1.29, so a fit of 1 is raised to 1.29.
  const float floor = touchMm / kMmPerInch * dpi / touchUnits;
  return std::max(fit, floor);
}

float Canvas::PhysicalHeightMm(float canvasUnits, glm::ivec2 windowPx, float dpi) const {
  if (!Usable(dpi)) return 0.f;
  return canvasUnits * ScaleFor(windowPx.x, windowPx.y, dpi) / dpi * kMmPerInch;
}

float Canvas::FitScale(int w, int h) const {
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
      // std::clamp would pass NaN through, so NaN is first replaced by an even blend.
      const float m = std::clamp(std::isnan(matchWidthOrHeight) ? 0.5f : matchWidthOrHeight, 0.f, 1.f);
      // Blending the logs makes opposite ratios cancel: sx 2 and sy 0.5 at m 0.5 give 1, where a
      // plain average would give 1.25.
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
  // y flips before scaling: in a window 1080 pixels high at scale 2, pixel y 80 becomes unit y
  // 500.
  return {px.x / s, (static_cast<float>(screenSize().y) - px.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 u) const {
  const float s = scaleFactor();
  return {u.x * s, static_cast<float>(screenSize().y) - u.y * s};
}

Canvas* Canvas::RootOf(const SceneObject& o) {
  Canvas* found = nullptr;
  // Overwrites found on the way up, so the outermost canvas wins; the result is null when there is
  // none.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isRootCanvas() const { return RootOf(gameObject()) == this; }

void Canvas::SetScreenSize(glm::ivec2 px) { g_screen = px; }
void Canvas::SetScreenDpi(float dpi) { g_dpi = Usable(dpi) ? dpi : 0.f; }
float Canvas::screenDpi() { return g_dpi; }
glm::ivec2 Canvas::screenSize() { return g_screen; }

}  // namespace eng
