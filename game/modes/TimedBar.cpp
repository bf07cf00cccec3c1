/*
 * Fills a bar over a fixed span of game time, asks for at most one advert on the way and then runs
 * an action.
 */
#include "game/modes/TimedBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"

namespace game {

float TimedBar::Fill(float elapsed, float seconds) {
  // A length of zero or less counts as full at once, which also avoids the division.
  return seconds > 0.f ? std::clamp(elapsed / seconds, 0.f, 1.f) : 1.f;
}

eng::Routine TimedBar::Run(Parts parts, Options options, std::function<void()> action) {
  float elapsed = 0.f, fill = 0.f;
  bool advertAsked = false;
  if (parts.bar) parts.bar->fillAmount = fill;
  if (parts.overlay) parts.overlay->SetActive(true);
  while (fill < 1.f) {
    // The fill uses the time from before this frame's step, so the bar starts at 0, and a full bar
    // stays up for one frame before the action runs.
    fill = Fill(elapsed, options.seconds);
    if (parts.bar) parts.bar->fillAmount = fill;
    if (parts.percent) parts.percent->text = LoadingScreen::PercentText(fill);
    elapsed += eng::Time::deltaTime;
    if (options.advertAfter >= 0.f && elapsed > options.advertAfter && !advertAsked) {
      advertAsked = true;
      if (!(options.skipAdvert && options.skipAdvert())) ModeAdverts::Interstitial(options.placement);
    }
    co_await eng::NextFrame();
  }
  if (options.hide == Hide::BeforeAction && parts.overlay) parts.overlay->SetActive(false);
  if (action) action();
  // Hiding last keeps the overlay up while the action runs.
  if (options.hide == Hide::AfterAction && parts.overlay) parts.overlay->SetActive(false);
}

}  // namespace game
