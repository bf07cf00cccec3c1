#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace reliability {

// Every key of the store with its typed value, as the file holds it or as a
// journal line or a saved state file lists it (a JSON object: key -> value).
class StoreSnapshot {
 public:
  using Value = std::variant<int, float, std::string>;

  std::map<std::string, Value> values;

  // Reads `file` read-only (SQLite's own checks included). False with the
  // reasons in `problems` when it is not an intact store; rows the game could
  // not read are problems too. A missing or empty file is an empty store.
  static bool ReadStore(const std::string& file, StoreSnapshot& out, std::vector<std::string>& problems);
  // From JSON: numbers take the key table's type for known keys (a float key
  // may be written as 3); null is a float NaN. False when it is not an object
  // of numbers and strings.
  static bool FromJson(const nlohmann::json& j, StoreSnapshot& out, std::string& error);
  nlohmann::json ToJson() const;

  // Same keys, same types, same values (a NaN equals any value that is not finite).
  bool operator==(const StoreSnapshot& other) const;
  // The keys that differ, as "key: this 3, other 4" lines (at most `limit`).
  std::vector<std::string> Differences(const StoreSnapshot& other, std::size_t limit = 8) const;

  static std::string Show(const Value& v);
};

}  // namespace reliability
