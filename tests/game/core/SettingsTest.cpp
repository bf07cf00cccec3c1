#include "engine/core/SceneObject.h"
#include "game/core/BootScene.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SettingHandler.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace coregame {
namespace {

using game::PlayerPrefsHandler;
using game::SettingHandler;

// The boot scene holds the cash component ahead of the settings component:
// a fresh install gets the 250 seed and then the 4000 gift, once.
TEST_F(GameCoreTest, FirstRunSetsEverythingUpOnceThroughTheBootScene) {
  Load(game::BootScene::kName);
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::isFirstTime, -1), 1);
  for (const std::string* key : {&PlayerPrefsHandler::music, &PlayerPrefsHandler::sound, &PlayerPrefsHandler::vibration})
    EXPECT_EQ(Store().GetString(*key), "ON") << *key;
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money), 4250);
  SettingHandler* settings = SettingHandler::Instance();
  EXPECT_TRUE(settings->isOnMusic && settings->isOnSound && settings->isOnVibration);

  // The next start of the game: same store, nothing added.
  eng::Engine::Reset();
  Load(game::BootScene::kName);
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money), 4250);
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<SettingHandler>(true).size(), 1u);
}

TEST_F(GameCoreTest, StoredSettingsOtherThanOnOrOffReadAsOff) {
  struct Case {
    const char* stored;
    bool on;
  };
  const Case cases[] = {{"ON", true}, {"OFF", false}, {"on", false}, {"", false}, {"YES", false}};
  for (const Case& c : cases) {
    eng::Engine::Reset();
    Store().SetInt(PlayerPrefsHandler::isFirstTime, 1);
    Store().SetString(PlayerPrefsHandler::music, c.stored);
    Store().SetString(PlayerPrefsHandler::sound, c.stored);
    Store().SetString(PlayerPrefsHandler::vibration, c.stored);
    SettingHandler* s = SettingHandler::Instance();
    EXPECT_EQ(s->isOnMusic, c.on) << c.stored;
    EXPECT_EQ(s->isOnSound, c.on) << c.stored;
    EXPECT_EQ(s->isOnVibration, c.on) << c.stored;
    EXPECT_EQ(s->musicState, c.stored);
    EXPECT_EQ(Store().GetString(PlayerPrefsHandler::music), c.stored) << "reading never rewrites the store";
  }
}

TEST_F(GameCoreTest, PersistentSingletonCreatesOnceAndPrefersASceneCopy) {
  Store().SetInt(PlayerPrefsHandler::isFirstTime, 1);
  SettingHandler* made = SettingHandler::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(SettingHandler::Instance(), made);
  Frames(1);
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<SettingHandler>(true).size(), 1u);
  EXPECT_EQ(made->gameObject().scene(), eng::SceneManager::KeptAlive());

  // After a reset, a scene that brings its own is found, not duplicated.
  eng::Engine::Reset();
  Load("WithSettings", [](eng::Scene& s) { s.CreateObject("Settings")->AddComponent<SettingHandler>(); });
  SettingHandler* found = SettingHandler::Instance();
  EXPECT_EQ(found->name(), "Settings");
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<SettingHandler>(true).size(), 1u);
}

// The first-run gift is never lost, even with no cash component loaded.
TEST_F(GameCoreTest, FirstRunWithoutCashComponentStillCreditsTheGift) {
  SettingHandler::Instance();
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money), 4000);
  EXPECT_TRUE(eng::Debug::EngineLogContains("first run without a MoneyManager"));
}

TEST_F(GameCoreTest, ChangesAreAnnouncedInOrderWithTheNewValue) {
  Store().SetInt(PlayerPrefsHandler::isFirstTime, 1);
  Store().SetString(PlayerPrefsHandler::vibration, "ON");
  SettingHandler* s = SettingHandler::Instance();
  std::string heard;
  auto a = SettingHandler::VibrationChanged.Add([&](bool on) { heard += on ? "a1" : "a0"; });
  SettingHandler::VibrationChanged.Add([&](bool on) { heard += on ? "b1" : "b0"; });
  s->ChangeVibrationSetting();
  SettingHandler::VibrationChanged.Remove(a);
  s->ChangeVibrationSetting();
  EXPECT_EQ(heard, "a0b0b1");
  EXPECT_TRUE(s->GetVibrationState());
  EXPECT_EQ(Store().GetString(PlayerPrefsHandler::vibration), "ON") << "nothing but the menu writes Vibration";
}

}  // namespace
}  // namespace coregame
