/*
 * Builds the menu's compound controls from UiBuilder's panels, labels and rectangles, so that
 * pages and panels share one look. A builder creates its objects under the given parent and
 * returns the part the caller will need: a button, a text to write to, a fill image or a root
 * object. The controls do nothing until Bind ties them to an operation by name. No state is kept
 * between calls. Anchors are fractions of the parent, and positions are offsets with Y upwards, so
 * a negative y leads down from a top edge.
 */
#include "game/menu/MenuWidgets.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"

namespace game {
namespace {

using C = MenuWidgets::Colors;

// Decides whether IconButton draws its icon as a picture or as text. The match is exact, so a
// misspelt or unlisted name appears on the button as a word; a new picture has to be listed here
// as well.
bool IsGeneratedIcon(const std::string& icon) {
  static const char* const kIcons[] = {"arrow_left", "arrow_right", "arrow_up", "arrow_down", "play", "close", "check", "plus", "minus", "menu", "star"};
  return std::any_of(std::begin(kIcons), std::end(kIcons), [&](const char* n) { return icon == n; });
}

void Shadow(eng::Image* img) {
  img->shadowColor = C::kShadow;
  img->shadowOffset = {0.f, -8.f};
}

}  // namespace

eng::Button* MenuWidgets::BigButton(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                    glm::vec2 size, const std::string& label, glm::vec4 color) {
  eng::Button* b = UiBuilder::Button(name, parent, anchor, position, size, label, color, C::kWhite);
  // Relies on UiBuilder::Button putting an Image on the button's own object, as the result is used
  // without a check.
  auto* img = b->gameObject().GetComponent<eng::Image>();
  img->cornerRadius = 28.f;
  img->outlineColor = {1.f, 1.f, 1.f, 0.35f};
  img->outlineWidth = 3.f;
  Shadow(img);
  b->disabledColor = {0.66f, 0.66f, 0.70f, 1.f};  // greyed, still solid
  // The text scales with the button up to a limit: a height of 120 gives size 48, and from 140
  // upwards it stays at 56.
  if (auto* text = b->gameObject().GetComponentInChildren<eng::Text>(true)) text->fontSize = std::min(size.y * 0.40f, 56.f);
  return b;
}

eng::Button* MenuWidgets::IconButton(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                     float diameter, const std::string& icon, glm::vec4 color, const std::string& caption) {
  eng::Image* plate = UiBuilder::Panel(name, parent, anchor, position, {diameter, diameter}, color, 0.f, "circle");
  plate->outlineColor = {1.f, 1.f, 1.f, 0.55f};
  plate->outlineWidth = 4.f;
  Shadow(plate);
  eng::Button* b = plate->gameObject().AddComponent<eng::Button>();
  b->disabledColor = {0.66f, 0.66f, 0.70f, 1.f};
  eng::SceneObject* o = &plate->gameObject();
  if (IsGeneratedIcon(icon)) {
    // The icon lets taps through to the plate, which carries the button. On a plate of 110 the
    // picture is 50.6 across.
    UiBuilder::Panel("Icon", o, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(diameter * 0.46f), C::kWhite, 0.f, icon)->raycastTarget = false;
  } else {
    // An icon drawn as text gets the whole plate as its box and half the diameter as font size,
    // which suits a character or two.
    UiBuilder::Label("Icon", o, {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(diameter), icon, diameter * 0.5f, C::kWhite,
                     eng::TextAnchor::MiddleCenter, true);
  }
  if (!caption.empty()) {
    // The caption is 40 high and set 44 below the plate's bottom edge, so it hangs outside the
    // button's own rectangle; callers must leave room under it.
    eng::Text* t = UiBuilder::Label("Caption", o, {0.5f, 0.f}, {0.f, -44.f}, {diameter + 90.f, 40.f}, caption, 28.f, C::kWhite,
                                    eng::TextAnchor::MiddleCenter, true);
    t->wrap = false;
  }
  return b;
}

eng::Text* MenuWidgets::CashBadge(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                  eng::Button** plusButton) {
  // A corner radius of 58 is half the height of 116, which gives fully round ends.
  eng::Image* badge = UiBuilder::Panel(name, parent, anchor, position, {440.f, 116.f}, C::kPanel, 58.f);
  badge->outlineColor = {1.f, 0.79f, 0.24f, 0.6f};
  badge->outlineWidth = 3.f;
  Shadow(badge);
  eng::SceneObject* o = &badge->gameObject();
  eng::Image* coin = UiBuilder::Panel("Coin", o, {0.f, 0.5f}, {14.f, 0.f}, {88.f, 88.f}, C::kGold, 0.f, "circle");
  coin->outlineColor = {0.85f, 0.55f, 0.05f, 1.f};
  coin->outlineWidth = 5.f;
  UiBuilder::Label("Dollar", &coin->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {88.f, 88.f}, "$", 56.f, {0.55f, 0.33f, 0.02f, 1.f},
                   eng::TextAnchor::MiddleCenter, true);
  // The badge's width of 440 is shared out closely: the coin ends at 14 + 88 = 102, the amount
  // runs from 118 to 318, and the plus button starts at 440 - 12 - 92 = 336.
  eng::Text* amount = UiBuilder::Label("Amount", o, {0.f, 0.5f}, {118.f, 0.f}, {200.f, 80.f}, "0", 54.f, C::kWhite,
                                       eng::TextAnchor::MiddleLeft, true);
  amount->wrap = false;
  // A caller that passes null gets a badge without the plus button.
  if (plusButton) *plusButton = IconButton("Plus", o, {1.f, 0.5f}, {-12.f, 0.f}, 92.f, "plus", C::kGreen);
  return amount;
}

eng::SceneObject* MenuWidgets::Modal(const std::string& name, eng::SceneObject* parent, glm::vec2 size, const std::string& title,
                                     eng::SceneObject** card) {
  // This full-size dimmer is the panel's root and the object returned. Callers show and hide it,
  // and the card goes with it.
  eng::SceneObject* dim = UiBuilder::Stretch(name, parent);
  dim->AddComponent<eng::Image>()->color = {0.02f, 0.04f, 0.09f, 0.72f};
  eng::Image* c = UiBuilder::Panel("Card", dim, {0.5f, 0.5f}, {0.f, 0.f}, size, {0.97f, 0.97f, 0.98f, 1.f}, 36.f);
  Shadow(c);
  // Replaces the smaller offset that Shadow has just set, so it has to come after that call.
  c->shadowOffset = {0.f, -14.f};
  eng::Image* head = UiBuilder::Panel("Header", &c->gameObject(), {0.5f, 1.f}, {0.f, 0.f}, {size.x, 130.f}, C::kBlue, 36.f);
  // At 40 high the strip is just taller than the header's corner radius of 36, enough to cover the
  // rounding.
  UiBuilder::Panel("HeaderBase", &head->gameObject(), {0.5f, 0.f}, {0.f, 0.f}, {size.x, 40.f}, C::kBlue);  // squares the lower corners
  UiBuilder::Label("Title", &head->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {size.x - 60.f, 110.f}, title, 58.f, C::kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  // Contents belong on the card, not on the returned root, hence the second result; null is
  // accepted if the caller does not need it.
  if (card) *card = &c->gameObject();
  return dim;
}

eng::Image* MenuWidgets::ProgressBar(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size, glm::vec4 fillColor) {
  eng::Image* track = UiBuilder::Panel(name, parent, anchor, position, size, {0.f, 0.f, 0.f, 0.35f}, size.y * 0.5f);
  track->outlineColor = {1.f, 1.f, 1.f, 0.5f};
  track->outlineWidth = 3.f;
  eng::SceneObject* fillObject = UiBuilder::Stretch("Fill", &track->gameObject(), 6.f);
  auto* fill = fillObject->AddComponent<eng::Image>();
  fill->color = fillColor;
  // The fill is inset by 6, and taking 6 off the radius keeps its ends parallel to the track's. A
  // bar 48 high has radii of 24 and 18. Heights of 12 or less would leave no radius.
  fill->cornerRadius = size.y * 0.5f - 6.f;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  // Starts empty; the returned image is what the caller moves forward.
  fill->fillAmount = 0.f;
  return fill;
}

eng::Text* MenuWidgets::PageTitle(eng::SceneObject* page, const std::string& title) {
  eng::Text* t = UiBuilder::Label("Title", page, {0.5f, 1.f}, {0.f, -46.f}, {900.f, 110.f}, title, 68.f, C::kWhite,
                                  eng::TextAnchor::MiddleCenter, true);
  // The plate is a sibling of the text, not its parent, so hiding the returned text alone leaves
  // the plate visible. Moved to index 0, it also goes under everything else already on the page.
  eng::Image* plate = UiBuilder::Panel("TitlePlate", page, {0.5f, 1.f}, {0.f, -46.f}, {760.f, 110.f}, C::kPanel, 55.f);
  Shadow(plate);
  // The plate goes under its text.
  plate->transform().SetSiblingIndex(0);
  return t;
}

eng::SceneObject* MenuWidgets::Ribbon(const std::string& name, eng::SceneObject* parent, const std::string& text, glm::vec4 color) {
  // The offset of 28 is half the ribbon's height, so it straddles the parent's top edge.
  eng::Image* tag = UiBuilder::Panel(name, parent, {0.5f, 1.f}, {0.f, 28.f}, {300.f, 56.f}, color, 28.f);
  tag->outlineColor = C::kInk;
  tag->outlineWidth = 3.f;
  tag->shadowColor = C::kShadow;
  eng::Text* label = UiBuilder::Label("Label", &tag->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 56.f}, text, 30.f, C::kInk,
                                      eng::TextAnchor::MiddleCenter, true);
  label->wrap = false;
  // The ribbon lies over its parent, and without this it could take the taps meant for the control
  // beneath.
  UiBuilder::PassTapsThrough(tag->gameObject());
  return &tag->gameObject();
}

eng::SceneObject* MenuWidgets::Padlock(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                       float size, glm::vec4 color) {
  eng::SceneObject* lock = UiBuilder::Rect(name, parent, anchor, position, {size * 0.8f, size});
  // Only the outline of this transparent circle shows, as the shackle. The body is added later and
  // covers its lower end: at size 100 the circle reaches down to 38 while the body rises to 58.
  eng::Image* shackle = UiBuilder::Panel("Shackle", lock, {0.5f, 1.f}, {0.f, 0.f}, {size * 0.56f, size * 0.62f}, {0.f, 0.f, 0.f, 0.f}, 0.f, "circle");
  shackle->outlineColor = color;
  shackle->outlineWidth = size * 0.11f;
  eng::Image* body = UiBuilder::Panel("Body", lock, {0.5f, 0.f}, {0.f, 0.f}, {size * 0.8f, size * 0.58f}, color, size * 0.12f);
  UiBuilder::Panel("Keyhole", &body->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {size * 0.12f, size * 0.2f}, {0.f, 0.f, 0.f, 0.45f}, size * 0.05f);
  UiBuilder::PassTapsThrough(*lock);
  return lock;
}

eng::SceneObject* MenuWidgets::CarGlyph(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                        float width, glm::vec4 paint) {
  // Every measure below is a share of the width or of this height, so the glyph scales as a whole.
  const float h = width * 0.5f;
  eng::SceneObject* car = UiBuilder::Rect(name, parent, anchor, position, {width, h});
  UiBuilder::Panel("Cabin", car, {0.5f, 1.f}, {width * 0.04f, -h * 0.06f}, {width * 0.52f, h * 0.42f}, paint, h * 0.16f);
  UiBuilder::Panel("Window", car, {0.5f, 1.f}, {width * 0.04f, -h * 0.13f}, {width * 0.42f, h * 0.26f}, {0.75f, 0.88f, 1.f, 1.f}, h * 0.08f);
  // In the car's own paint and made after the window, this strip splits it into two panes.
  UiBuilder::Panel("Pillar", car, {0.5f, 1.f}, {width * 0.04f, -h * 0.13f}, {width * 0.03f, h * 0.26f}, paint);
  // Overlaps the cabin a little so that no gap shows: at width 200 the body spans 20 to 56 in
  // height and the cabin's lower edge is at 52.
  UiBuilder::Panel("Body", car, {0.5f, 0.f}, {0.f, h * 0.2f}, {width, h * 0.36f}, paint, h * 0.14f);
  UiBuilder::Panel("Lamp", car, {0.f, 0.f}, {width * 0.02f, h * 0.36f}, {width * 0.07f, h * 0.08f}, {1.f, 0.95f, 0.7f, 1.f}, h * 0.03f);
  // Made last so that the wheels lie over the body's lower edge.
  for (float x : {0.22f, 0.78f}) {
    eng::Image* wheel = UiBuilder::Panel("Wheel", car, {x, 0.f}, {0.f, 0.f}, glm::vec2(h * 0.42f), C::kInk, 0.f, "circle");
    UiBuilder::Panel("Hub", &wheel->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, glm::vec2(h * 0.18f), {0.85f, 0.86f, 0.9f, 1.f}, 0.f, "circle");
  }
  UiBuilder::PassTapsThrough(*car);
  return car;
}

void MenuWidgets::Bind(eng::Button* button, eng::SceneObject* target, const std::string& component, const std::string& op,
                       eng::Value arg) {
  // A null button is skipped, so optional controls can be passed without a check. Each call adds a
  // binding and leaves earlier ones in place, which is how one button gets both a click sound and
  // an action.
  if (button) button->onClick.AddBinding(target, component, op, std::move(arg));
}

}  // namespace game
