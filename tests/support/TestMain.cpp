// The main of every test program under tests/engine and tests/game: the
// registration lists first, as app/main does, then the tests. Engine test
// programs are built with USEDCARS_ENGINE_ONLY and register the engine alone.
#include <gtest/gtest.h>

#ifdef USEDCARS_ENGINE_ONLY
#include "engine/EngineModules.h"
#else
#include "game/GameModules.h"
#endif

int main(int argc, char** argv) {
#ifdef USEDCARS_ENGINE_ONLY
  eng::RegisterEngine();
#else
  game::RegisterGame();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
