#pragma once

namespace eng {

// Small scenes that exercise the engine contract from scenarios
// (tests/scenarios/engine_*.scn) and the runner's unit tests:
//   EngineTestLifecycle    hook order, an object switched on later, destroy
//   EngineTestRoutines     game-time and real-time waits against the time scale
//   EngineTestStore        store reads and writes, an object kept across switches
//   EngineTestUi           buttons a player can and cannot press, text fields
//   EngineTestInput        a key pressed for one frame
//   EngineTestAsync        an asynchronous load of EngineTestAsyncTarget,
//                          whose worker-thread job reports progress
class EngineTestScenes {
 public:
  // Registers them all (idempotent).
  static void Register();
};

}  // namespace eng
