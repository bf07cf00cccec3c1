#pragma once
#include <glm/glm.hpp>

namespace game {

// Colours that keep text readable, by the usual relative-luminance contrast
// ratio (1:1 for the same colour up to 21:1 for black on white). The house
// adverts take their card and accent colours from data; these keep white
// text on a light card, or an accent-coloured word on a white pill, from
// vanishing (cream on white).
class ReadableColour {
 public:
  static constexpr float kBodyText = 4.5f;  // ratio wanted for ordinary text

  // The contrast ratio of two colours (alpha ignored), 1 to 21.
  static float Contrast(const glm::vec4& a, const glm::vec4& b);

  // `colour` darkened (hue kept, alpha kept) just enough for `against` to
  // reach `ratio` with it; `colour` itself when it already does. Meant for
  // a light `against` (white text, a white pill).
  static glm::vec4 DarkenedFor(const glm::vec4& colour, const glm::vec4& against, float ratio = kBodyText);
};

}  // namespace game
