#pragma once
#include <string>
#include <vector>

namespace reliability {

// What the store checker knows about the game's keys: each key's type, the
// values it may hold, and whether it is a counter that never goes down from
// one session to the next. Names come from game::PlayerPrefsHandler; per-vehicle
// and per-level keys are the base name followed by the index.
class KeyTable {
 public:
  enum class Type { Int, Float, String };

  struct Rule {
    std::string name;  // the base name, or the whole key
    Type type = Type::Int;
    bool indexed = false;  // base + decimal index (no leading zeros)
    bool prefixed = false; // base + any name (the garage's "Garage_<vehicle>")
    bool counter = false;
    int absentValue = 0;                // what a counter reads as while it is absent
    std::vector<std::string> texts;     // a string key's only values (empty: any)
    std::vector<int> numbers;           // an int key's only values (empty: any)
    bool inTable = true;                // false: written by the game, not in its key table
  };

  // The rule for a stored key; null when the game has no such key.
  static const Rule* Find(const std::string& key);
  static const std::vector<Rule>& Rules();
  static const char* TypeName(Type type);
};

}  // namespace reliability
