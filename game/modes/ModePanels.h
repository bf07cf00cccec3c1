#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Value.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace game {

// 0xRRGGBB as a colour (as UiBuilder::Color, but usable in constants).
constexpr glm::vec4 Rgb(std::uint32_t rgb, float alpha = 1.f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

// The colours every mode's screens share.
struct ModePalette {
  static constexpr glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
  static constexpr glm::vec4 kInk = Rgb(0x202830);
  static constexpr glm::vec4 kGreen = Rgb(0x2E9E5B);
  static constexpr glm::vec4 kRed = Rgb(0xC0392B);
  static constexpr glm::vec4 kBlue = Rgb(0x2F6FB5);
  static constexpr glm::vec4 kAmber = Rgb(0xE0A020);
  static constexpr glm::vec4 kShade = Rgb(0x101820, 0.88f);  // a dark veil over the scene
  static constexpr glm::vec4 kCard = Rgb(0x101820, 0.94f);   // a card over the scene
  static constexpr glm::vec4 kPill = Rgb(0x14232E, 0.88f);   // a read-out's backing on an overlay
  static constexpr glm::vec2 kCentre{0.5f, 0.5f};
};

// The two pieces a mode's screens are built of most.
class ModePanels {
 public:
  // A button labelled in white whose click calls `op` (with `arg`) on the
  // `component` of `controller`; without `op`, no binding.
  static eng::Button* ControllerButton(eng::SceneObject* controller, const std::string& component,
                                       eng::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                       glm::vec2 pos, glm::vec2 size, const std::string& label, glm::vec4 colour,
                                       const std::string& op, eng::Value arg = {});
  // A page covering the whole screen in `colour`, hidden until shown.
  static eng::SceneObject* Page(const std::string& name, eng::SceneObject* parent, glm::vec4 colour);
  // A centred card of `size` with its `title` in amber along the top, hidden until shown.
  static eng::SceneObject* Card(const std::string& name, eng::SceneObject* parent, const std::string& title,
                                glm::vec2 size = {1100.f, 700.f});
};

}  // namespace game
