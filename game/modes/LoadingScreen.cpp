/*
 * Runs the loading overlay as a routine that moves a bar and a percentage once per frame. A timed
 * load fills the bar from game time and loads the scene at the end; the other kind starts the load
 * first and follows its progress. Both share one advert request, made at most once per load.
 */
#include "game/modes/LoadingScreen.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/ModeAdverts.h"

namespace game {

namespace {

void SetFill(const LoadingScreen::Parts& parts, float fill) {
  if (parts.bar) parts.bar->fillAmount = fill;
}

void SetPercent(const LoadingScreen::Parts& parts, float fraction) {
  if (parts.percent) parts.percent->text = LoadingScreen::PercentText(fraction);
}

}  // namespace

float LoadingScreen::Fill(float engineProgress) { return std::clamp(engineProgress / kEngineReadyProgress, 0.f, 1.f); }

std::string LoadingScreen::PercentText(float fraction) {
  // Rounding to even makes 0.125, or 12.5 percent, read "12%".
  return eng::Format::Plain(static_cast<long long>(eng::Format::RoundHalfEven(static_cast<double>(fraction) * 100.0))) + "%";
}

std::string LoadingScreen::Placement(const std::string& scene, const Options& options) {
  return options.placement.empty() ? "_Loading_" + scene : options.placement;
}

eng::Routine LoadingScreen::Load(Parts parts, std::string scene, Options options) {
  bool advertAsked = false;
  // The references point into the routine's own frame, where the by-value parameters live, so they
  // stay valid across the waits. The flag is set before the skip question, which makes a skip
  // final for this load.
  const auto advert = [&] {
    if (advertAsked) return;
    advertAsked = true;
    if (options.skipAdvert && options.skipAdvert()) return;
    ModeAdverts::Interstitial(Placement(scene, options));
  };

  if (options.bar == Bar::Timed) {
    float elapsed = 0.f, fill = 0.f;
    SetFill(parts, fill);
    if (parts.overlay) parts.overlay->SetActive(true);
    while (true) {
      // Tested before the fill is recomputed, so the fill that reaches the mark is on screen for a
      // frame before the load. The fill is clamped to 1, so loadAt must not exceed 1.
      if (fill >= options.loadAt) {
        eng::SceneManager::LoadScene(scene);
        co_return;
      }
      fill = std::clamp(options.seconds > 0.f ? elapsed / options.seconds : 1.f, 0.f, 1.f);
      SetFill(parts, fill);
      elapsed += eng::Time::deltaTime;
      // Elapsed time is not clamped: 1.02 seconds reads "102%" while the bar stands at full.
      SetPercent(parts, options.percentOfElapsed ? elapsed : fill);
      if (elapsed > options.advertAfter) advert();
      co_await eng::NextFrame();
    }
  }

  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(scene);
  if (parts.overlay) parts.overlay->SetActive(true);
  while (op && !op->isDone()) {
    const float fill = Fill(op->progress());
    SetFill(parts, fill);
    SetPercent(parts, fill);
    if (fill > options.advertAfter) advert();
    co_await eng::NextFrame();
  }
}

}  // namespace game
