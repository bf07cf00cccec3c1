#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Value.h"

namespace eng {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The menu's building blocks, in its own look: deep navy panels, an orange
// call to action, large rounded touch targets (at least 110 canvas units,
// about 9 mm on a phone), drop shadows. Positions follow UiBuilder: canvas
// units from `anchor` of the parent, which is also the element's pivot.
class MenuWidgets {
 public:
  struct Colors {
    static constexpr glm::vec4 kPanel{0.08f, 0.13f, 0.24f, 0.90f};
    static constexpr glm::vec4 kPanelLight{0.14f, 0.21f, 0.35f, 1.f};
    static constexpr glm::vec4 kOrange{1.00f, 0.55f, 0.10f, 1.f};
    static constexpr glm::vec4 kBlue{0.18f, 0.50f, 0.95f, 1.f};
    static constexpr glm::vec4 kGreen{0.17f, 0.70f, 0.45f, 1.f};
    static constexpr glm::vec4 kRed{0.90f, 0.28f, 0.30f, 1.f};
    static constexpr glm::vec4 kGold{1.00f, 0.79f, 0.24f, 1.f};
    static constexpr glm::vec4 kSlate{0.22f, 0.26f, 0.34f, 1.f};
    static constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 kDim{0.79f, 0.84f, 0.92f, 1.f};
    static constexpr glm::vec4 kInk{0.08f, 0.12f, 0.22f, 1.f};
    static constexpr glm::vec4 kShadow{0.f, 0.f, 0.f, 0.35f};
  };

  // A wide rounded button with a bold label.
  static eng::Button* BigButton(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size, const std::string& label, glm::vec4 color);
  // A round button `diameter` across with a generated icon ("arrow_left",
  // "star", "menu", "close", "play", "plus", "check") or, for any other
  // text, that text as its glyph; an optional caption under it.
  static eng::Button* IconButton(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                 float diameter, const std::string& icon, glm::vec4 color, const std::string& caption = "");
  // The cash badge: a coin, the amount (returned) and, when `plusButton` is
  // given, a "+" button whose Button goes there.
  static eng::Text* CashBadge(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                              eng::Button** plusButton = nullptr);
  // A modal: a full-screen dim that takes every tap, with a card `size` big
  // in the middle under `title`. Returns the dim (the object to show and
  // hide); the card is its child "Card".
  static eng::SceneObject* Modal(const std::string& name, eng::SceneObject* parent, glm::vec2 size, const std::string& title,
                                 eng::SceneObject** card);
  // A bar: its track and the fill image (horizontal fill, empty) returned.
  static eng::Image* ProgressBar(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size, glm::vec4 fillColor);
  // A page's top bar title.
  static eng::Text* PageTitle(eng::SceneObject* page, const std::string& title);
  // A tag on the middle of `parent`'s top edge reading `text` (a "coming soon" ribbon).
  static eng::SceneObject* Ribbon(const std::string& name, eng::SceneObject* parent, const std::string& text, glm::vec4 color);
  // A padlock drawn from two shapes, `size` high.
  static eng::SceneObject* Padlock(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                   float size, glm::vec4 color);
  // A little car seen from the side, `width` long: the mode icons.
  static eng::SceneObject* CarGlyph(const std::string& name, eng::SceneObject* parent, glm::vec2 anchor, glm::vec2 position,
                                    float width, glm::vec4 paint);

  // Adds a scene binding to `button`: `op` of component `component` on
  // `target` with `arg` (an empty component name: the target's SetActive).
  static void Bind(eng::Button* button, eng::SceneObject* target, const std::string& component, const std::string& op,
                   eng::Value arg = {});
};

}  // namespace game
