// The menu's rules that its scenarios cannot reach cleanly: timings at other
// frame rates, counts of advert requests, the real quit path, a restart of
// the game, scenes of later builds (stood in for here), focus navigation.
#include <set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/menu/ComingSoon.h"
#include "tests/game/menu/MenuTestSupport.h"

namespace menutest {
namespace {

using game::Main;

// Runs frames of `dt` until `scene` is active; the game seconds it took, or -1.
float SecondsUntil(const std::string& scene, float dt, float limit = 5.f) {
  float t = 0.f;
  while (eng::SceneManager::ActiveSceneName() != scene) {
    if (t > limit) return -1.f;
    eng::Input::BeginFrame();
    eng::Engine::RunFrame(dt);
    t += dt;
  }
  return t;
}

}  // namespace

// --- the loading bar and the advert panel ------------------------------------------

class LoadingBarTest : public MenuTest, public ::testing::WithParamInterface<float> {};

// One second whatever the frame rate (plus the frame that loads), one
// interstitial, one request to release assets, and a second tap while it
// runs changes nothing.
TEST_P(LoadingBarTest, RunsOneSecondWithOneInterstitial) {
  const float dt = GetParam();
  Main& m = Menu();
  const int releases = eng::Application::releaseCount();
  m.LoadAsync(kElsewhere);
  m.LoadAsync(kElsewhere);
  EXPECT_EQ(eng::Application::releaseCount(), releases + 1);
  EXPECT_TRUE(m.loading->activeSelf());
  const float took = SecondsUntil(kElsewhere, dt);
  EXPECT_GE(took, 1.f - 1e-4f);
  EXPECT_LE(took, 1.f + 2.f * dt + 1e-4f);
  EXPECT_EQ(RequestsFor("_Menu_Loading"), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LoadingBarTest, ::testing::Values(1.f / 60.f, 1.f / 30.f, 1.f / 20.f));

// The advert panel runs two seconds, asks for its one interstitial after
// the first, then runs its action; the panel stays up until the scene's
// delayed close takes it down.
TEST_F(MenuTest, AdvertPanelRunsTwoSecondsBeforeItsAction) {
  struct Case {
    const char* function;
    const char* placement;
  };
  for (const Case& c : {Case{"Menu", "_Menu"}, Case{"ModesLevel", "_Levels"}}) {
    SCOPED_TRACE(c.function);
    Main& m = Menu();
    m.Next("Modes");
    m.LoadFunction(c.function);
    m.CloseAfterDelay(m.loadingAdPanel.get());
    EXPECT_FALSE(m.modesMenu->activeSelf());
    Frames(57);  // 0.95 s
    EXPECT_EQ(RequestsFor(c.placement), 0);
    Frames(57);  // 1.9 s
    EXPECT_EQ(RequestsFor(c.placement), 1);
    EXPECT_FALSE(m.mainMenu->activeSelf());
    EXPECT_EQ(m.loadingAdPer->text, "95%");
    Frames(9);  // 2.05 s
    EXPECT_TRUE(m.mainMenu->activeSelf());
    EXPECT_TRUE(m.loadingAdPanel->activeSelf());
    Frames(30);  // 2.55 s
    EXPECT_FALSE(m.loadingAdPanel->activeSelf());
    EXPECT_EQ(RequestsFor(c.placement), 1);
    game::AdsManager::ClearRequests();
  }
}

// A scene this build does not have: no overlay that would wait for ever,
// one clear line on the engine log however often it is asked for.
TEST_F(MenuTest, RefusesASceneThisBuildLacks) {
  Main& m = Menu();
  const int releases = eng::Application::releaseCount();
  m.LoadAsync("MenuTestNeverBuilt");
  m.LoadAsync("MenuTestNeverBuilt");
  Frames(70);
  EXPECT_FALSE(m.loading->activeSelf());
  EXPECT_EQ(eng::Application::releaseCount(), releases);
  int lines = 0;
  for (const std::string& l : eng::Debug::EngineLines()) lines += l.find("MenuTestNeverBuilt") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// --- the dealership, stood in for ---------------------------------------------------

// Every way into the dealership ends there; its locked controls open by
// themselves once the scene is registered.
TEST_F(MenuTest, EveryCareerEntryReachesTheDealership) {
  eng::SceneManager::Register(Main::kDealershipScene, [](eng::Scene& s) { s.CreateObject("StandIn"); });
  struct Case {
    const char* name;
    void (*go)(Main&);
    float seconds;  // the bar, or the advert panel
  };
  const Case cases[] = {
      {"an opened day of the grid", [](Main& m) { m.LoadCareerModeLevel(5); }, 1.f},
      {"quick play on mode 0", [](Main& m) { m.PlayMode(); }, 1.f},
      {"the career card", [](Main& m) { m.Modes("Career"); }, 1.f},
      {"career from the first page", [](Main& m) { m.LoadFunction("Modes"); }, 2.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store().SetInt(game::PlayerPrefsHandler::CM_Levels, 3);
    Store().SetInt(game::PlayerPrefsHandler::Composed(game::PlayerPrefsHandler::CM_Levels, 5), 1);
    game::GameConstants::ModeNumber = 0;
    Main& m = Menu();
    for (const char* control : {"CareerButton", "CareerCard", "CareerDaysCard", "QuickPlay", "LevelsPlay"})
      EXPECT_TRUE(ButtonNamed(control)->interactable) << control;
    c.go(m);
    const float took = SecondsUntil(Main::kDealershipScene, kFrame);
    EXPECT_GE(took, c.seconds - 1e-4f);
    EXPECT_LE(took, c.seconds + 3.f * kFrame);
  }
  EXPECT_EQ(game::GameConstants::SelectedLevel, 5);
}

// --- quitting -----------------------------------------------------------------------

// The window closing drops the listing's price and flag, keeps its title,
// and only while the menu is the scene.
TEST_F(MenuTest, ClosingTheGameFromTheMenuDropsTheListing) {
  for (const bool inMenu : {true, false}) {
    SCOPED_TRACE(inMenu ? "menu" : "elsewhere");
    eng::Engine::Reset();
    Store().SetFloat(game::PlayerPrefsHandler::Car_ForSalePrice, 1500.f);
    Store().SetInt(game::PlayerPrefsHandler::Car_Sell, 1);
    Store().SetString(game::PlayerPrefsHandler::Post_Title, "Clean red coupe");
    Load(inMenu ? "Main" : kElsewhere);
    eng::Engine::Quit();
    EXPECT_EQ(Store().HasKey(game::PlayerPrefsHandler::Car_ForSalePrice), !inMenu);
    EXPECT_EQ(Store().HasKey(game::PlayerPrefsHandler::Car_Sell), !inMenu);
    EXPECT_EQ(Store().GetString(game::PlayerPrefsHandler::Post_Title), "Clean red coupe");
  }
}

// --- the level grid ------------------------------------------------------------------

// The next day is scrolled to: its top at the top of the view, or as far as
// the grid goes for the last days; always in view.
TEST_F(MenuTest, GridScrollsTheNextDayIntoView) {
  struct Case {
    int progress;
    bool atTop;
  };
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{20, true}, Case{50, false}}) {
    SCOPED_TRACE(c.progress);
    Store().SetInt(game::PlayerPrefsHandler::CM_Levels, c.progress);
    Main& m = Menu();
    m.modesMenu->SetActive(false);
    m.careerModeLevels->SetActive(true);
    Frames(1);
    ui.PrepareFrame();
    const eng::UiRect view = m.cM_ScrollerRect->viewRect()->GetWorldRect();
    const eng::UiRect cell = eng::RectTransform::Of(m.careerLevels[static_cast<std::size_t>(c.progress)]->gameObject())->GetWorldRect();
    EXPECT_GE(cell.y, view.y - 0.5f);
    EXPECT_LE(cell.yMax(), view.yMax() + 0.5f);
    if (c.atTop && c.progress >= 5) {  // past the first row
      EXPECT_NEAR(cell.yMax(), view.yMax(), 0.5f);
    }
  }
}

// --- settings ------------------------------------------------------------------------

// Muted music and sound stay muted in the next run of the game.
TEST_F(MenuTest, SettingsSurviveARestart) {
  Main& m = Menu();
  m.OpenSettings();
  m.SwitchMusic();
  m.SwitchSound();
  m.ApplySettings();
  // A new process: nothing in memory, the store as it was left.
  eng::Engine::Reset();
  game::GameConstants::ResetForTests();
  game::SettingHandler::ResetNotificationsForTests();
  Menu();
  EXPECT_FALSE(game::SettingHandler::Instance()->isOnMusic);
  EXPECT_FALSE(game::GameConstants::Music);
  ASSERT_TRUE(game::MusicBase::Instance && game::SoundBase::_instance);
  EXPECT_EQ(game::MusicBase::Instance->audioSource->volume, 0.f);
  EXPECT_TRUE(game::MusicBase::Instance->audioSource->isPlaying());
  EXPECT_EQ(game::SoundBase::_instance->audioSource->volume, 0.f);
}

// --- services ------------------------------------------------------------------------

// Coming from the boot scene, the menu's own cash component and ad service
// give way: one of each, the boot scene's.
TEST_F(MenuTest, KeepsTheBootScenesCashAndAdService) {
  Load("Boot");
  game::MoneyManager* cash = game::MoneyManager::Instance.get();
  game::AdsManager* ads = game::AdsManager::Instance.get();
  ASSERT_TRUE(cash && ads);
  ASSERT_GT(SecondsUntil("Main", kFrame), 0.f);
  Frames(2);
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<game::MoneyManager>(true).size(), 1u);
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<game::AdsManager>(true).size(), 1u);
  EXPECT_EQ(game::MoneyManager::Instance.get(), cash);
  EXPECT_EQ(game::AdsManager::Instance.get(), ads);
}

// A reward that arrives once the menu is gone pays nothing and breaks nothing.
TEST_F(MenuTest, RewardAfterTheMenuIsGoneIsHarmless) {
  Store().SetInt(game::PlayerPrefsHandler::isFirstTime, 1);
  Store().SetInt(game::PlayerPrefsHandler::money, 500);
  Main& m = Menu();
  m.RewardedAdForCoins("_Menu_Coins");
  eng::SceneManager::LoadScene(kElsewhere);
  Frames(120);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), kElsewhere);
  EXPECT_EQ(Store().GetInt(game::PlayerPrefsHandler::money), 500);
}

// The three links open the ad service's addresses.
TEST_F(MenuTest, LinksOpenTheAdServicesAddresses) {
  Menu();
  const game::AdsManager& ads = *game::AdsManager::Instance;
  const std::pair<const char*, std::string> links[] = {
      {"RateUsButton", ads.RateUsLink}, {"MoreGamesButton", ads.MoreGames}, {"PrivacyButton", ads.PrivacyPolicy}};
  for (const auto& [button, url] : links) {
    ASSERT_TRUE(Tap(button));
    ASSERT_FALSE(eng::Application::OpenedUrls().empty());
    EXPECT_EQ(eng::Application::OpenedUrls().back(), url) << button;
  }
}

// A control waiting for a later scene is locked and says so, and opens by
// itself once that scene is in.
TEST_F(MenuTest, ComingSoonOpensOnceTheSceneIsThere) {
  static int run = 0;  // registrations last for the process: a fresh name for each run of the test
  const std::string later = "MenuTestLater" + std::to_string(++run);
  eng::SceneManager::Register("MenuTestGate", [later](eng::Scene& s) {
    eng::SceneObject* o = s.CreateObject("Control");
    auto* button = o->AddComponent<eng::Button>();
    auto* gate = o->AddComponent<game::ComingSoon>();
    gate->sceneName = later;
    gate->ribbon = s.CreateObject("Ribbon", o);
    (void)button;
  });
  Load("MenuTestGate");
  eng::Button* control = ButtonNamed("Control");
  EXPECT_FALSE(control->interactable);
  EXPECT_TRUE(eng::SceneObject::Find("Ribbon"));
  eng::SceneManager::Register(later, [](eng::Scene&) {});
  Frames(1);
  EXPECT_TRUE(control->interactable);
  EXPECT_FALSE(eng::SceneObject::Find("Ribbon"));
}

// --- keyboard and gamepad ------------------------------------------------------------------

// From any control the arrows lead, step by step, to every control a
// player could tap on the page, the grid's days scrolled into reach included.
TEST_F(MenuTest, ArrowsReachEveryControlOfEachPage) {
  struct Case {
    const char* page;
    void (*open)(Main&);
  };
  const Case cases[] = {
      {"first page", [](Main&) {}},
      {"mode page", [](Main& m) { m.Next("Modes"); }},
      {"level grid", [](Main& m) { m.modesMenu->SetActive(false); m.careerModeLevels->SetActive(true); }},
      {"settings", [](Main& m) { m.OpenSettings(); }},
      {"cash offer", [](Main& m) { m.WatchVideoPanel->SetActive(true); }},
      {"quit confirmation", [](Main& m) { m.OnClickExit(); }},
  };
  Store().SetInt(game::PlayerPrefsHandler::CompletedParkingRides, 1);  // the open world's card is open
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Main& m = Menu();
    c.open(m);
    Frames(1);
    ui.PrepareFrame();
    // Every control a player could tap now, and every day of the grid.
    std::set<eng::Selectable*> wanted;
    const eng::Transform* grid = &m.cM_LevelContainer->transform();
    for (eng::Button* b : eng::SceneObject::FindObjectsOfType<eng::Button>()) {
      bool inGrid = false;
      for (const eng::Transform* t = &b->transform(); t && !inGrid; t = t->parent()) inGrid = t == grid;
      if (ui.Reach(*b) || (inGrid && m.careerModeLevels->activeInHierarchy())) wanted.insert(b);
    }
    ASSERT_FALSE(wanted.empty());
    // Walk: focus each control reached so far and try the four arrows.
    Press(eng::KeyCode::DownArrow);  // nothing focused yet: the first control
    std::set<eng::Selectable*> reached{ui.focused()};
    std::vector<eng::Selectable*> todo{ui.focused()};
    while (!todo.empty()) {
      eng::Selectable* from = todo.back();
      todo.pop_back();
      for (eng::KeyCode k : {eng::KeyCode::UpArrow, eng::KeyCode::DownArrow, eng::KeyCode::LeftArrow, eng::KeyCode::RightArrow}) {
        ui.SetFocus(from);
        Frames(1);  // the grid scrolls the focused day into view
        Press(k);
        if (eng::Selectable* to = ui.focused(); to && reached.insert(to).second) todo.push_back(to);
      }
    }
    for (eng::Selectable* s : wanted) EXPECT_TRUE(reached.count(s)) << s->gameObject().name() << " cannot be reached";
  }
}

}  // namespace menutest
