#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// A short in-scene bar that fills over a fixed time and then runs an action:
// the dealership's page overlay, the menu's advert panel, the rides' bar
// before the next ride. Game time: it stands still while paused. Start it as
// a routine of the scene's controller.
class TimedBar {
 public:
  struct Parts {
    eng::Ref<eng::SceneObject> overlay;
    eng::Ref<eng::Image> bar;
    eng::Ref<eng::Text> percent;  // optional: the fill as "50%"
  };

  enum class Hide { AfterAction, BeforeAction, Never };

  struct Options {
    float seconds = 1.f;
    Hide hide = Hide::AfterAction;
    float advertAfter = -1.f;  // seconds after which the one interstitial is asked for; below 0: none
    std::string placement;
    std::function<bool()> skipAdvert;  // asked once at the advert mark: true skips it
  };

  // The fill after `elapsed` seconds of a bar `seconds` long (0..1).
  static float Fill(float elapsed, float seconds);

  // Shows the overlay with an empty bar, fills it once per frame, then runs
  // `action` (hiding the overlay before or after it, or not at all).
  static eng::Routine Run(Parts parts, Options options, std::function<void()> action);
};

}  // namespace game
