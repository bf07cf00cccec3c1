/*
 * Turns each play event into one line of JSON in memory and appends the waiting lines to a file
 * when Flush is called. All calls share one static state: pending holds the lines not yet written,
 * while reported keeps the events themselves for later queries and is not emptied by a flush.
 * Flush clears pending only after the whole write has succeeded.
 */
#include "game/ads/AnalyticsManager.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace game {

ENG_REFLECTION(AnalyticsManager) {
  t.StaticOp("ReportGameEvent", &AnalyticsManager::ReportGameEvent).StaticOp("Flush", &AnalyticsManager::Flush);
}

namespace {

struct State {
  std::vector<std::string> pending;
  std::vector<AnalyticsManager::ReportedEvent> reported;
  bool failing = false;   // the last flush could not write: logged once until one works
  bool dropped = false;   // lines were dropped for room: logged once
};

State& S() {
  static State s;
  return s;
}

}  // namespace

const char* AnalyticsTypeName(AnalyticsType type) {
  switch (type) {
    case AnalyticsType::Extras: return "Extras";
    case AnalyticsType::GameData: return "GameData";
  }
  // Reached only by a value outside the enum.
  return "Extras";
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, std::vector<std::string> data) {
  State& s = S();
  nlohmann::ordered_json line;
  // 12.34567 becomes 12346 after scaling and rounding, then 12.346.
  line["time"] = std::round(static_cast<double>(eng::Time::realtimeSinceStartup) * 1000.0) / 1000.0;  // seconds, to the ms
  line["scene"] = eng::SceneManager::ActiveSceneName();
  line["type"] = AnalyticsTypeName(type);
  line["data"] = data;
  // Texts that are not valid UTF-8 are written with replacement characters, never refused.
  s.pending.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (s.pending.size() > kMaxPendingLines) {
    // The 10001st line pushes out the first, so memory stays bounded while no file can be written.
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(s.pending.size() - kMaxPendingLines));
    if (!s.dropped) eng::Debug::EngineLog("analytics: too many events waiting to be written; dropping the oldest");
    s.dropped = true;
  }
  // data is moved only here, after the JSON line has taken its copy.
  s.reported.push_back({type, std::move(data)});
  if (s.reported.size() > kMaxReported) s.reported.erase(s.reported.begin());
}

void AnalyticsManager::ReportGameEvent(const std::string& name) { ReportCustomEvent(AnalyticsType::GameData, {name}); }

std::string AnalyticsManager::FilePath() {
  if (eng::Application::dataPath.empty()) return "";
  return eng::Application::dataPath + "/" + kFileName;
}

bool AnalyticsManager::Flush() {
  State& s = S();
  if (s.pending.empty()) return true;
  const std::string path = FilePath();
  if (path.empty()) return false;  // no data directory (yet): the lines wait
  std::ofstream out(path, std::ios::app | std::ios::binary);
  std::string text;
  for (const std::string& line : s.pending) text += line + "\n";
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Pushes the buffered bytes out now, so a failure shows in the stream before pending is cleared.
  if (out) out.flush();
  if (!out) {
    if (!s.failing) eng::Debug::EngineLog("analytics: cannot append to \"" + path + "\"; the events wait for the next flush");
    s.failing = true;
    return false;
  }
  s.pending.clear();
  // A success lets the next failure be logged again.
  s.failing = false;
  return true;
}

std::size_t AnalyticsManager::pendingLines() { return S().pending.size(); }

const std::vector<AnalyticsManager::ReportedEvent>& AnalyticsManager::Reported() { return S().reported; }

void AnalyticsManager::ResetForTests() { S() = State(); }

}  // namespace game
