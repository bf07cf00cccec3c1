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

// The screen a mode scene is left through: a full-screen overlay with a fill
// bar and a percentage, and one interstitial once the bar is past its
// advert mark. Start it as a routine of the scene's controller (it ends when
// the next scene takes over):
//   co_await LoadingScreen::Load({loading, loadingBar, loadingPer}, "Main", {});
class LoadingScreen {
 public:
  struct Parts {
    eng::Ref<eng::SceneObject> overlay;  // shown when the load starts
    eng::Ref<eng::Image> bar;            // fill 0..1
    eng::Ref<eng::Text> percent;         // "50%"
  };

  enum class Bar {
    // The engine loads in the background; fill = its progress ÷ 0.9 (the
    // engine reports at most 0.9 until the scene activates), clamped 0..1.
    EngineProgress,
    // A bar of fixed length (the menu's and the garage's one second); the
    // scene loads at once when the fill reaches `loadAt`.
    Timed,
  };

  struct Options {
    Bar bar = Bar::EngineProgress;
    float seconds = 1.f;          // Timed: the bar's length (game time)
    float loadAt = 1.f;           // Timed: the fill that loads the scene (the garage's 0.99)
    // The advert mark: the fill past which (EngineProgress), or the seconds
    // after which (Timed), the one interstitial is asked for.
    float advertAfter = 0.5f;
    bool percentOfElapsed = false;  // Timed: the text shows elapsed seconds × 100 (the menu's), not the fill
    std::string placement;          // empty: "_Loading_" + the scene's name
    // Asked once at the advert mark: true skips that interstitial (a mode
    // that has just paid a rewarded advert).
    std::function<bool()> skipAdvert;
  };

  static constexpr float kEngineReadyProgress = 0.9f;

  // The fill for an engine progress: progress ÷ 0.9, clamped to 0..1.
  static float Fill(float engineProgress);
  // "50%": a fraction as a whole percentage, halves to the even neighbour.
  static std::string PercentText(float fraction);
  // The interstitial's placement for a load of `scene` under `options`.
  static std::string Placement(const std::string& scene, const Options& options);

  // Shows the overlay and loads `scene`, advancing the bar once per frame.
  // An EngineProgress load of a scene the engine refuses ends at once (the
  // overlay stays; the engine has logged the refusal).
  static eng::Routine Load(Parts parts, std::string scene, Options options);
};

}  // namespace game
