#pragma once
#include <vector>

namespace eng {

class EngineSystem;

// The frame loop. One frame: input → physics steps (fixed 0.02 s of game
// time each, with their hooks and then contacts) → frame hooks → routines →
// late-frame hooks → tweens/animation → drawing → end of frame (destroys,
// scene switch, store commit).
class Engine {
 public:
  // Systems run in the order added within each phase.
  static void AddSystem(EngineSystem* s);
  static void RemoveSystem(EngineSystem* s);
  static const std::vector<EngineSystem*>& Systems();

  // Advances one frame of `realSeconds` of clock time.
  static void RunFrame(float realSeconds);

  static void Pause(bool paused);  // the application lost or regained focus
  static void Quit();              // the window is closing: quit hooks, then flush
  static bool paused();

  // Back to a clean state (tests): unloads scenes, clears routines and time.
  static void Reset();
};

}  // namespace eng
