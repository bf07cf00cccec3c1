// The main of every test program under tests/engine and tests/game: the
// registration lists first, as app/main does, then the tests. Engine test
// programs are built with USEDCARS_ENGINE_ONLY and register the engine alone.
//
// All the cases of a program run in one process. Each test suite starts with
// the program's own scenes: a suite may register stand-ins and fixture scenes
// (some over a real scene's name, some capturing the fixture), and the suites
// after it must build the real ones.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"

#ifdef USEDCARS_ENGINE_ONLY
#include "engine/EngineModules.h"
#else
#include "game/GameModules.h"
#endif

namespace {

class ProgramScenes : public ::testing::EmptyTestEventListener {
 public:
  ProgramScenes() : saved_(eng::SceneManager::SaveRegistrations()) {}
  // Before the suite's SetUpTestSuite, which may register its own.
  void OnTestSuiteStart(const ::testing::TestSuite&) override { eng::SceneManager::RestoreRegistrations(saved_); }

 private:
  eng::SceneManager::Registrations saved_;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef USEDCARS_ENGINE_ONLY
  eng::RegisterEngine();
#else
  game::RegisterGame();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramScenes);
  return RUN_ALL_TESTS();
}
