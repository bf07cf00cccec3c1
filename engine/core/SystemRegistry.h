#pragma once
#include <functional>
#include <vector>

namespace eng {

class EngineSystem;

// The engine systems an app may run, with their place in the frame. A module
// adds its system from its registration function (RegisterPhysics: physics at
// 200); the app's start-up (AppSetup::Start) asks every factory for its system
// and runs them in the order of `order` (ties: first added first), in every
// phase of the frame.
//
// The built-in places: UI 100 (pointer and key input reach the UI first),
// physics 200, animation and tweens 300, audio 400, drawing 500, store 1000
// (last: it commits what the frame changed).
//
// A factory runs in AppSetup::Start (Application::isHeadless is set by then);
// it returns a system that lives until the program ends (nobody deletes it),
// or null to stay out of this run. Registration runs once per program (the
// registration functions guard against a second call), so adding the same
// order twice keeps both.
//
// Add returns nothing on purpose: `static const bool k = Add(...)` in a
// static initialiser does not compile, because an object file nothing else
// references is left out of the link and its system would silently go.
class SystemRegistry {
 public:
  using Factory = std::function<EngineSystem*()>;
  struct Entry {
    int order;
    Factory make;
  };

  static void Add(int order, Factory factory);
  // Every factory added, in the order added.
  static const std::vector<Entry>& Entries();

 private:
  static std::vector<Entry>& Table();
};

}  // namespace eng
