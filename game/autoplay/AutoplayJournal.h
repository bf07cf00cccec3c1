#pragma once
#include <cstdint>
#include <string>

namespace eng {
class PersistentStore;
}

namespace game {

// The journal of an autoplay run (--journal FILE), for a driver that kills
// the game and checks the store after a restart. One line per event, each
// written with one unbuffered write(2) (no fsync: a killed process's writes
// stay in the page cache):
//   S <pid>                  the run started (always the first line of a run)
//   P <frame> <json>         just before a commit: every store key -> value
//   C <frame>                that commit succeeded
// An existing file is appended to, never truncated. docs/RELIABILITY.md has
// the format and what a restart may find.
class AutoplayJournal {
 public:
  AutoplayJournal() = default;
  ~AutoplayJournal();
  AutoplayJournal(const AutoplayJournal&) = delete;
  AutoplayJournal& operator=(const AutoplayJournal&) = delete;

  // Opens `path` for appending (creating it) and writes the start line.
  // False with `error` when it cannot.
  bool Open(const std::string& path, std::string& error);
  // Journals the commits of `store` from now on (its commit observer).
  void Attach(eng::PersistentStore& store);
  // Stops journaling and closes the file.
  void Close();

  static std::string StartLine(long pid);
  static std::string PrepareLine(std::int64_t frame, const eng::PersistentStore& store);
  static std::string CommitLine(std::int64_t frame);

  int linesWritten() const { return lines_; }
  bool writeFailed() const { return writeFailed_; }

 private:
  void Write(const std::string& line);

  int fd_ = -1;
  eng::PersistentStore* store_ = nullptr;
  int lines_ = 0;
  bool writeFailed_ = false;
};

}  // namespace game
