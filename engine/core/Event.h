#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners raised in subscription order. Raising works on a
// snapshot, so a listener may add or remove listeners while it runs.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Subscription = std::uint64_t;

  Subscription Add(Listener fn) {
    listeners_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void Remove(Subscription id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAll() { listeners_.clear(); }
  void Raise(Args... args) const {
    auto snapshot = listeners_;
    for (auto& l : snapshot)
      if (l.second) l.second(args...);
  }
  void operator()(Args... args) const { Raise(args...); }
  std::size_t Count() const { return listeners_.size(); }

 private:
  std::vector<std::pair<Subscription, Listener>> listeners_;
  Subscription next_ = 0;
};

}  // namespace eng
