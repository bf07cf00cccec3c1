#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
}

namespace game {

// The black fade over a whole screen. Start it as a routine of the scene's
// controller: `StartRoutine(ScreenFade::Run(_fadeImage, true))`.
class ScreenFade {
 public:
  static constexpr float kShortPeak = 1.f;  // the dealership's and auction's one-second cut to black

  // Switches `image` on; with `fadeAway` its black alpha starts at `peak`
  // and falls by the frame's game time each frame until below 0, otherwise
  // it rises from 0 until above `peak`; then the image is switched off.
  // Alphas above 1 show as full black, so the peak also sets how long the
  // screen stays black. Two fades on one image both write until each ends.
  static eng::Routine Run(eng::Ref<eng::Image> image, bool fadeAway, float peak = kShortPeak);
};

}  // namespace game
