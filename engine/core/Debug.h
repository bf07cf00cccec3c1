#pragma once
#include <string>
#include <vector>

namespace eng {

// Two log channels: the game's own fixed texts (`Debug::Log`) and the engine's
// diagnostics (`Debug::EngineLog`). Both go to stderr and to the log file of
// the data directory; tests and scenarios read them back.
class Debug {
 public:
  static void Log(const std::string& text);
  static void EngineLog(const std::string& text);

  // Where the log file lives (set by the app once the data directory is known).
  static void SetLogFile(const std::string& path);
  static void SetEcho(bool toStderr);

  static const std::vector<std::string>& GameLines();
  static const std::vector<std::string>& EngineLines();
  static void ClearCaptured();
  static bool EngineLogContains(const std::string& fragment);
};

}  // namespace eng
