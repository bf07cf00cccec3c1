/*
 * Turns the enable, disable and destroy events into paired QuietMoment calls, using one flag.
 */
#include "game/ads/QuietWhileShown.h"

#include "engine/core/Reflection.h"
#include "game/ads/AdsManager.h"

namespace game {

ENG_REFLECTION(QuietWhileShown) {
  t.Property("holding", [](QuietWhileShown& q) { return eng::Value(q.holding()); });
}

void QuietWhileShown::Hold(bool on) {
  // Being disabled and then destroyed asks for release twice; only the first gets through.
  if (holding_ == on) return;
  holding_ = on;
  AdsManager::QuietMoment(on);
}

void QuietWhileShown::OnEnable() { Hold(true); }
void QuietWhileShown::OnDisable() { Hold(false); }
void QuietWhileShown::OnDestroy() { Hold(false); }

}  // namespace game
