#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "game/ads/AnalyticsType.h"

namespace game {

// The one entry point for play events. Each event becomes one JSON line
// ({"time":…,"scene":…,"type":"GameData","data":[…]}) held in memory and
// appended to analytics.jsonl in the data directory when the game is paused
// or quits (AnalyticsFlusher), never during a frame.
class AnalyticsManager {
 public:
  // Lines kept in memory at most while they cannot be written; older ones go first.
  static constexpr std::size_t kMaxPendingLines = 10000;
  // Events remembered for `expect event` and tests.
  static constexpr std::size_t kMaxReported = 10000;
  static inline const std::string kFileName = "analytics.jsonl";

  struct ReportedEvent {
    AnalyticsType type = AnalyticsType::GameData;
    std::vector<std::string> data;
  };

  static void ReportCustomEvent(AnalyticsType type, std::vector<std::string> data);
  // GameData with one text, the event name (bindable from a scene).
  static void ReportGameEvent(const std::string& name);

  // Appends the lines not yet written to FilePath(). True when none is left
  // unwritten; a failure is logged once and the lines wait for the next flush.
  static bool Flush();
  // <data directory>/analytics.jsonl; empty while there is no data directory.
  static std::string FilePath();

  static std::size_t pendingLines();
  static const std::vector<ReportedEvent>& Reported();
  static void ResetForTests();
};

}  // namespace game
