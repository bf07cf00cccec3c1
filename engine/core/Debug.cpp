/*
 * Collects log lines in two in-memory lists, game and engine, and mirrors each line to stderr and
 * an optional file. Both channels go through Write, which holds one mutex across all three
 * outputs, so lines reach them in the same order.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::string> game, engine;
  std::FILE* file = nullptr;
  bool echo = true;
};
LogState& State() {
  static LogState s;
  return s;
}
void Write(std::vector<std::string>& into, const char* channel, const std::string& text) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The text is captured without its channel prefix, whatever the echo and file settings are.
  into.push_back(text);
  if (s.echo) std::fprintf(stderr, "[%s] %s\n", channel, text.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", channel, text.c_str());
    // Flushing per line hands it to the system at once, so it is not lost if the process crashes
    // later.
    std::fflush(s.file);
  }
}
}  // namespace

void Debug::Log(const std::string& text) { Write(State().game, "game", text); }
void Debug::EngineLog(const std::string& text) { Write(State().engine, "engine", text); }

void Debug::SetLogFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // Append mode keeps earlier content. An empty path or a failed open leaves null, which makes
  // Write skip the file.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Debug::SetEcho(bool toStderr) { State().echo = toStderr; }
const std::vector<std::string>& Debug::GameLines() { return State().game; }
const std::vector<std::string>& Debug::EngineLines() { return State().engine; }
void Debug::ClearCaptured() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.game.clear();
  s.engine.clear();
}
bool Debug::EngineLogContains(const std::string& fragment) {
  for (const auto& l : State().engine)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng
