#include "game/ads/AnalyticsFlusher.h"

#include "engine/platform/AppSetup.h"
#include "game/ads/AnalyticsManager.h"

namespace game {

[[maybe_unused]] static const bool kAdded =
    eng::AppSetup::AddSystemFactory(AnalyticsFlusher::kSystemOrder, [] { return &AnalyticsFlusher::Instance(); });

AnalyticsFlusher& AnalyticsFlusher::Instance() {
  static AnalyticsFlusher system;
  return system;
}

void AnalyticsFlusher::Pause(bool paused) {
  if (paused) AnalyticsManager::Flush();
}

void AnalyticsFlusher::Quit() { AnalyticsManager::Flush(); }

}  // namespace game
