/*
 * Flushes the waiting analytics lines on pausing and on quitting; coming back from a pause writes
 * nothing.
 */
#include "game/ads/AnalyticsFlusher.h"

#include "game/ads/AnalyticsManager.h"

namespace game {

AnalyticsFlusher& AnalyticsFlusher::Instance() {
  static AnalyticsFlusher system;
  return system;
}

void AnalyticsFlusher::Pause(bool paused) {
  if (paused) AnalyticsManager::Flush();
}

void AnalyticsFlusher::Quit() { AnalyticsManager::Flush(); }

}  // namespace game
