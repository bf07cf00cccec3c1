#pragma once
#include <map>
#include <string>

namespace game {

// What an autoplay run got done, counted by name ("purchases", "sales",
// "food orders"...), printed at the end of every run.
class AutoplaySummary {
 public:
  void Add(const std::string& what, int n = 1) { counts_[what] += n; }
  int Count(const std::string& what) const {
    auto it = counts_.find(what);
    return it == counts_.end() ? 0 : it->second;
  }
  // "purchases 3, sales 2, ..." in name order; "nothing" when empty.
  std::string Text() const {
    std::string out;
    for (const auto& [what, n] : counts_) out += (out.empty() ? "" : ", ") + what + " " + std::to_string(n);
    return out.empty() ? "nothing" : out;
  }

 private:
  std::map<std::string, int> counts_;
};

}  // namespace game
