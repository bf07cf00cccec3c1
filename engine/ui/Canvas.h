#pragma once
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

// How a canvas maps its reference resolution onto the window.
enum class CanvasScaleMode {
  // The whole reference rect always fits: scale = min(w / refW, h / refH); the
  // canvas grows along the other axis (a wide phone gets a wider canvas, a
  // tablet a taller one). Safe for every aspect ratio: the default.
  Expand,
  // Blend between matching width (0) and height (1) in log space.
  MatchWidthOrHeight,
  // The reference rect always covers the window: scale = max(...). Parts may be cut off.
  Shrink,
  // One canvas unit is one window pixel.
  ConstantPixelSize,
};

// The root of a tree of UI objects drawn over the 3D view. Its rect is the
// whole window in canvas units; higher sort orders draw (and take taps) on top.
class Canvas : public Component {
 public:
  Canvas() = default;
  Canvas(const Canvas&) = default;
  ~Canvas() override;
  void OnEnable() final;
  void OnDisable() final;
  glm::vec2 referenceResolution{1920.f, 1080.f};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight only
  int sortOrder = 0;
  // Touch size floor. On a screen whose dpi is known (phones: the platform
  // calls SetScreenDpi) the scale is raised where needed so that a control
  // `touchUnits` canvas units tall is at least `touchMm` millimetres tall.
  // Small high-dpi screens then get a canvas with fewer units than the
  // reference: layouts anchored to the edges take up the difference.
  // 0 in either switches the floor off.
  float touchUnits = 110.f;
  float touchMm = 9.f;

  // Window pixels per canvas unit for a window of w x h pixels on a screen
  // of `dpi` (0: unknown, no touch floor); 1 for an empty window (minimised)
  // or a meaningless reference.
  float ScaleFor(int w, int h, float dpi) const;
  float ScaleFor(int w, int h) const { return ScaleFor(w, h, screenDpi()); }
  // How tall `canvasUnits` of this canvas are, in millimetres, in a window of
  // `windowPx` pixels on a screen of `dpi`.
  float PhysicalHeightMm(float canvasUnits, glm::ivec2 windowPx, float dpi) const;
  // The canvas size, in canvas units, for a window of w x h pixels.
  glm::vec2 SizeFor(int w, int h) const;

  // For the current window (see SetScreenSize).
  float scaleFactor() const { return ScaleFor(screenSize().x, screenSize().y); }
  glm::vec2 size() const { return SizeFor(screenSize().x, screenSize().y); }
  UiRect rect() const { return {0.f, 0.f, size().x, size().y}; }
  // Window pixels (origin top-left, y down) to canvas units (origin bottom-left, y up), and back.
  glm::vec2 ScreenToCanvas(glm::vec2 px) const;
  glm::vec2 CanvasToScreen(glm::vec2 units) const;

  // The canvas this object draws in: the outermost Canvas among it and its ancestors.
  static Canvas* RootOf(const SceneObject& o);
  bool isRootCanvas() const;

  // The window size in pixels, the same space as Input's pointer positions
  // (set by the platform through UiSystem; 1920 x 1080 until then).
  static void SetScreenSize(glm::ivec2 px);
  static glm::ivec2 screenSize();
  // The screen's pixels per inch; 0 (the default, desktops) when unknown.
  static void SetScreenDpi(float dpi);
  static float screenDpi();

  // The canvases switched on (each lists itself in OnEnable, leaves in
  // OnDisable or when freed), in scene order; root or not. Walk a copy if
  // what you do with them may switch canvases on or off.
  static const std::vector<Canvas*>& Enabled();

 private:
  // The reference rect fitted to the window by the scale mode alone.
  float FitScale(int w, int h) const;
  ListSlot listSlot_;
};

}  // namespace eng
