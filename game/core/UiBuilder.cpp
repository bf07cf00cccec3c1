/*
 * Builds UI objects in layers: Rect creates a placed object, Panel and Label add a graphic to it,
 * and Button and Car are assembled from those. Each call creates a new object and returns it or
 * its main component, so callers can adjust it further. No state is kept between calls.
 */
#include "game/core/UiBuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Each channel is shifted down, masked to 8 bits and scaled to 0..1: 0xCFE8F7 gives 207, 232, 247,
// or about 0.81, 0.91, 0.97. Bits above the lowest 24 are ignored.
glm::vec4 UiBuilder::Color(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

eng::SceneObject* UiBuilder::Canvas(const std::string& name, int sortOrder, eng::SceneObject* parent) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  o->AddComponent<eng::Canvas>()->sortOrder = sortOrder;
  o->AddComponent<eng::RectTransform>();
  return o;
}

eng::SceneObject* UiBuilder::Rect(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  o->AddComponent<eng::RectTransform>()->Place(anchor, position, size);
  return o;
}

eng::SceneObject* UiBuilder::Stretch(const std::string& name, eng::SceneObject* parent, float inset) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  o->AddComponent<eng::RectTransform>()->StretchToParent(inset);
  return o;
}

eng::Image* UiBuilder::Panel(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, glm::vec4 color, float cornerRadius, const std::string& sprite) {
  eng::Image* img = Rect(name, parent, anchor, position, size)->AddComponent<eng::Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  img->sprite = sprite;
  return img;
}

eng::Text* UiBuilder::Label(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color,
                            eng::TextAnchor alignment, bool bold) {
  eng::Text* t = Rect(name, parent, anchor, position, size)->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->bold = bold;
  // Lets a tap on the text reach the graphic beneath it, such as the image of a Button.
  t->raycastTarget = false;
  return t;
}

eng::Button* UiBuilder::Button(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size, const std::string& label, glm::vec4 color, glm::vec4 labelColor) {
  // Radius and font follow the size: a 300 x 100 button gets a corner radius of 30 and a font size
  // of 42.
  eng::Image* img = Panel(name, parent, anchor, position, size, color, std::min(size.x, size.y) * 0.3f);
  eng::Button* b = img->gameObject().AddComponent<eng::Button>();
  // An empty label creates no text child at all, which suits a button that shows only an icon.
  if (!label.empty()) {
    eng::Text* t = Label("Label", &img->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, size, label, size.y * 0.42f, labelColor,
                         eng::TextAnchor::MiddleCenter, true);
    // Replaces the fixed placement Label gave it, so the text area follows the button if that is
    // resized later.
    eng::RectTransform::Of(t->gameObject())->StretchToParent();
  }
  return b;
}

eng::SceneObject* UiBuilder::Car(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec4 paint) {
  eng::SceneObject* car = Rect(name, parent, anchor, position, {400.f, 220.f});
  // Moves each channel a quarter of the way to white and keeps the alpha: 0.6 becomes 0.7.
  const glm::vec4 cabinPaint{glm::mix(glm::vec3(paint), glm::vec3(1.f), 0.25f), paint.a};
  // The anchor is also the pivot, so y is the bottom edge: the cabin spans 110 to 210 and the body
  // 20 to 130, overlapping by 20 units.
  eng::SceneObject* cabin = &Panel("Cabin", car, {0.5f, 0.f}, {-20.f, 110.f}, {230.f, 100.f}, cabinPaint, 34.f)->gameObject();
  for (float x : {-55.f, 55.f}) Panel("Window", cabin, {0.5f, 0.5f}, {x, 4.f}, {90.f, 58.f}, Color(0xCFE8F7), 14.f);
  eng::SceneObject* body = &Panel("Body", car, {0.5f, 0.f}, {0.f, 20.f}, {380.f, 110.f}, paint, 36.f)->gameObject();
  // The lights are children of the body, measured inward from its ends: left for the headlight,
  // right for the taillight.
  Panel("Headlight", body, {0.f, 0.5f}, {14.f, 10.f}, {40.f, 26.f}, Color(0xFFF4C2), 10.f);
  Panel("Taillight", body, {1.f, 0.5f}, {-10.f, 10.f}, {22.f, 26.f}, Color(0xE0474C), 8.f);
  for (float x : {-110.f, 110.f}) {
    eng::SceneObject* wheel = &Panel("Wheel", car, {0.5f, 0.f}, {x, 0.f}, {96.f, 96.f}, Color(0x22262B), 0.f, "circle")->gameObject();
    Panel("Hub", wheel, {0.5f, 0.5f}, {0.f, 0.f}, {42.f, 42.f}, Color(0xC9CED6), 0.f, "circle");
  }
  // Has to come after the last panel, since it changes only graphics that already exist. A part
  // added to the car later keeps its own raycastTarget.
  PassTapsThrough(*car);
  return car;
}

void UiBuilder::PassTapsThrough(eng::SceneObject& o) {
  for (eng::Graphic* g : o.GetComponentsInChildren<eng::Graphic>(true)) g->raycastTarget = false;
}

}  // namespace game
