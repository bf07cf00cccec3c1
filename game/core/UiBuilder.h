#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// Short hands for laying out screens with the engine UI, used by scene
// builders and by screens made at run time. Objects go into the scene being
// built, else the active one (or the parent's scene when one is given).
// Positions and sizes are canvas units (reference 1920 x 1080, y up);
// `anchor` is the point of the parent (0..1 each way) the element is placed
// from, and also its pivot.
class UiBuilder {
 public:
  // 0xRRGGBB (and an alpha) as a colour.
  static glm::vec4 Color(std::uint32_t rgb, float alpha = 1.f);

  // A root canvas at this sort order (higher draws and takes taps on top).
  static eng::SceneObject* Canvas(const std::string& name, int sortOrder, eng::SceneObject* parent = nullptr);
  // A rect `size` big at `position` from `anchor` of the parent.
  static eng::SceneObject* Rect(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size);
  // A rect filling the parent, less `inset` on every side.
  static eng::SceneObject* Stretch(const std::string& name, eng::SceneObject* parent, float inset = 0.f);
  // A coloured panel; `sprite` "rounded", "pill", "circle" or an icon name.
  static eng::Image* Panel(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec4 color, float cornerRadius = 0.f, const std::string& sprite = "");
  // A label; it never takes taps.
  static eng::Text* Label(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
                          eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, bool bold = false);
  // A rounded button with a centred label.
  static eng::Button* Button(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const std::string& label, glm::vec4 color, glm::vec4 labelColor);
  // A small car drawn from panels in a 400 x 220 rect (facing left): children
  // "Cabin" and "Body" carry the paint, so a caller may repaint them.
  static eng::SceneObject* Car(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                               glm::vec4 paint);
  // Makes every graphic below `o` (and its own) let taps through.
  static void PassTapsThrough(eng::SceneObject& o);
};

}  // namespace game
