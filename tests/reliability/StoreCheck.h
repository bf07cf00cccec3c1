#pragma once
#include <string>
#include <vector>

#include "tests/reliability/StoreSnapshot.h"

namespace reliability {

// Checks a data directory's store after the game stopped (or was killed):
//  - the file is an intact store (SQLite's integrity check, our schema, every
//    row readable) and nothing was moved aside as broken;
//  - every key has the type and values the key table gives it; a key the
//    table lacks is noted when the game writes it (the journal shows it),
//    and a failure otherwise;
//  - no counter went down since the previous check;
//  - with a journal: the store holds the last frame whose commit was
//    confirmed, or a later one; no committed frame was lost.
class StoreCheck {
 public:
  static constexpr const char* kStoreFile = "store.db";

  struct Options {
    std::string dataDir;
    std::string journal;                // empty: no journal
    const StoreSnapshot* previous = nullptr;  // the store at the previous check
    bool allowMovedAside = false;       // a broken file moved aside is expected
  };

  struct Report {
    std::vector<std::string> failures;
    std::vector<std::string> notes;
    StoreSnapshot store;
    bool ok() const { return failures.empty(); }
    std::string Text() const;
  };

  static Report Run(const Options& options);
};

}  // namespace reliability
