#pragma once
#include <string>
#include <vector>

#include "tests/reliability/StoreSnapshot.h"

namespace reliability {

// The autoplay journal: lines the game appends while it plays,
//   S <pid>                 a run started
//   P <frame> <json>        every store key -> value, just before the frame's commit
//   C <frame>               that commit succeeded
// A run killed mid-line leaves a torn last line; it is skipped and noted.
class Journal {
 public:
  struct Frame {
    int run = 0;  // 0: before any S line
    long long frame = 0;
    StoreSnapshot values;
    bool committed = false;
  };

  std::vector<Frame> frames;  // every P line, in order
  int runs = 0;
  std::vector<std::string> problems;  // malformed lines other than a torn last one
  std::vector<std::string> notes;

  static Journal Parse(const std::string& text);
  static bool ReadFile(const std::string& path, Journal& out, std::string& error);

  // The last P line whose C followed it; -1 when no frame was committed.
  int LastCommitted() const;
};

}  // namespace reliability
