/*
 * Builds a small dealership out of bare objects and runs it frame by frame, so that tests can call
 * the controller without the real scene. The fixture registers two scenes once per suite and,
 * before each test, clears the engine, the store and the game's static values. Dealer then writes
 * the cash into the store, loads the test scene and runs two frames before handing out the
 * controller. From there a test alternates calls on the controller with Frames or Seconds, and
 * reads the results from the controller's fields, the store and the recorded advert requests. The
 * reference from Dealer holds only until the next scene load.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/TestAdProvider.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SettingHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/CheckForFinalScene.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/SpriteDetector.h"
#include "game/dealership/StuntModeManager.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"

namespace dealertest {

// One step of a 60 Hz game. Seconds counts its frames at the same rate, so the two have to change
// together.
constexpr float kFrame = 1.f / 60.f;
// A test-only stand-in for the dealership: the controller with every field it
// shows, hides or writes, as bare objects. Registered under a test name (the
// real dealership scene is not registered until it is playable).
inline const std::string kDealerScene = "DealerControllerTest";
// A place to leave for. It holds no controller, so a test that switches here sees the dealership's
// controller destroyed.
inline const std::string kOtherScene = "DealerTestElsewhere";

// Objects start hidden unless asked otherwise. A test that finds a panel showing therefore knows
// that the controller showed it.
inline eng::SceneObject* Obj(eng::Scene& s, const std::string& name, bool active = false, eng::SceneObject* parent = nullptr) {
  eng::SceneObject* o = s.CreateObject(name, parent);
  o->SetActive(active);
  return o;
}
// Unlike Obj, this makes the object active by default and returns the component instead of the
// object. The active state is set before the component is added, so a component on a hidden object
// never sees that object active first.
template <class T>
T* With(eng::Scene& s, const std::string& name, bool active = true) {
  eng::SceneObject* o = s.CreateObject(name);
  o->SetActive(active);
  return o->AddComponent<T>();
}

// The money, advert and sound managers are created ahead of the controller that works with them.
// All the controller's fields are then filled before the builder returns. A field added to the
// controller and used by a test needs an object here too, or it stays empty.
inline game::SalePurchaseManager* BuildDealerObjects(eng::Scene& s) {
  using game::SalePurchaseManager;
  s.CreateObject("MoneyManager")->AddComponent<game::MoneyManager>();
  s.CreateObject("AdsManager")->AddComponent<game::AdsManager>();
  eng::SceneObject* sound = s.CreateObject("SoundManager");
  // Switched off so that the source makes no sound merely because the scene has started.
  sound->AddComponent<eng::AudioSource>()->playOnAwake = false;
  sound->AddComponent<game::SoundBase>()->Click = eng::AudioSystem::Clip("Click");

  auto* m = s.CreateObject("Controller")->AddComponent<SalePurchaseManager>();
  m->driver = Obj(s, "Driver", true);
  m->driverCamera = Obj(s, "DriverCamera", true);
  m->driverCanvasControls = Obj(s, "DriverControls", true);
  m->drivingControls = Obj(s, "DrivingControls");
  m->_rewrdPanelOnBuy = Obj(s, "RewardOnBuy");
  m->_rewrdPanelOnSkillPage = Obj(s, "RewardOnSkill");
  m->drivingCamera = Obj(s, "DrivingCamera");
  m->conversationsToBuyParent = Obj(s, "ToBuy");
  m->conversationsToSellParent = Obj(s, "ToSell");
  eng::SceneObject* map = Obj(s, "MapCamera", true);
  map->AddComponent<game::MapLookAtCamera>();
  // The field holds the object, while the camera script is a component on it.
  m->mapLookAtCamera = map;
  m->miniMap = Obj(s, "MiniMap", true);
  m->miniMapOnDriving = Obj(s, "MiniMapDriving");
  m->gpsHandler = With<game::GpsHandler>(s, "Gps");
  m->_mainPage = Obj(s, "MainPage");
  m->_webPage = Obj(s, "WebPage");
  m->_updatePage = Obj(s, "UpdatePage");
  m->_skillPage = Obj(s, "SkillPage");
  m->_loadingPage = Obj(s, "LoadingPage");
  m->_pointingFinger = Obj(s, "PointingFinger");
  for (int i = 0; i < 3; ++i) m->_buyers.push_back(Obj(s, "Buyer" + std::to_string(i)));
  m->_rewrdPanelDriver = Obj(s, "RewardDriver");
  m->_rewrdPanelDriving = Obj(s, "RewardDriving");
  m->_pausePanelDriving = Obj(s, "Pause");
  m->loading = Obj(s, "Loading");
  m->_recordContentPanel = Obj(s, "RecordContent", true);
  m->_fixPricePanel = Obj(s, "FixPricePanel");
  m->_modesPanel = Obj(s, "ModesPanel");
  m->_postHighlighter = Obj(s, "PostHighlighter");
  m->_priceHighlighter = Obj(s, "PriceHighlighter");
  m->_recordScrollRect = With<eng::ScrollRect>(s, "RecordScroll");
  // Starts disabled, so that the record test can see the controller enable it.
  m->_recordScrollRect->SetEnabled(false);
  m->_stuntModeObjects = {Obj(s, "Course0"), Obj(s, "Course1")};
  m->_challengePanel = Obj(s, "ChallengePanel");
  m->_busesStunt = Obj(s, "Buses");
  m->_spikesStunt = Obj(s, "Spikes");
  // transform() gives a reference, and the leading & takes the address of that transform, not of
  // the object.
  m->_startPosition = &Obj(s, "StuntStart", true)->transform();
  m->_startPosition->SetPosition({100.f, 0.f, 50.f});
  m->_rideCompletePanel = Obj(s, "RideComplete");
  m->_levelReward = With<eng::Text>(s, "LevelReward");
  m->_bonusReward = With<eng::Text>(s, "BonusReward");
  m->_doubleReward = With<eng::Text>(s, "DoubleReward");
  m->_doubleRewardBtn = With<eng::Button>(s, "DoubleRewardBtn");
  m->_busStop = &Obj(s, "BusStop", true)->transform();
  for (int i = 0; i < 3; ++i) {
    eng::Transform* t = &Obj(s, "Neighbour" + std::to_string(i), true)->transform();
    // The neighbours stand at x = 10, 20 and 30, so no two of them share a place.
    t->SetPosition({10.f * static_cast<float>(i + 1), 0.f, 0.f});
    m->_busStopAfter.push_back(t);
  }
  // Hidden at first: the purchase test checks that buying a car turns this place on.
  m->_homePosition = &Obj(s, "Home")->transform();
  m->_buyerPosition = &Obj(s, "BuyerSpot", true)->transform();
  m->_fadeImage = With<eng::Image>(s, "Fade", false);
  m->_vehicleBuyPriceText = With<eng::Text>(s, "BuyPrice");
  m->_vehicleBuyPriceText->text = SalePurchaseManager::kNoPriceText;
  m->_vehicleNameText = With<eng::Text>(s, "VehicleName");
  m->_currencyOnDriving = With<eng::Text>(s, "CashDriving");
  m->_currencySkillPage = With<eng::Text>(s, "CashSkill");
  m->loadingPer = With<eng::Text>(s, "LoadingPer");
  m->loadingBar = With<eng::Image>(s, "LoadingBar");
  m->_loadingPageBarFiller = With<eng::Image>(s, "PageBar");
  m->_fixPriceButton = Obj(s, "FixPriceButton");
  for (int i = 0; i < 3; ++i) m->_fixPriceTexts.push_back(With<eng::Text>(s, "Preset" + std::to_string(i)));
  m->_brandTitle = With<eng::Text>(s, "Brand");
  m->_modelNumber = With<eng::Text>(s, "Model");
  m->_yearNumber = With<eng::Text>(s, "Year");
  m->_driven = With<eng::Text>(s, "Driven");
  m->_dontHaveCarText = Obj(s, "DontHaveCar");
  m->_currency = With<eng::Text>(s, "Cash");
  m->_notOnSaleBtn = Obj(s, "NotOnSale");
  m->_putOnSaleBtn = Obj(s, "PutOnSale");
  // A child of the content panel, unlike the other objects here, which have no parent.
  m->_record = Obj(s, "Record", false, m->_recordContentPanel.get());
  m->_recordBtns = Obj(s, "RecordBtns");
  m->_postTitleInputField = With<eng::InputField>(s, "TitleInput");
  m->_priceInputField = With<eng::InputField>(s, "PriceInput");
  m->_priceInputField->textComponent = With<eng::Text>(s, "PriceInputText");
  m->_postTitleOnWebPage = With<eng::Text>(s, "TitleWeb");
  m->_postTitleOnUpdatePage = With<eng::Text>(s, "TitleUpdate");
  m->_priceOnConversationPage = With<eng::Text>(s, "Pitch");
  return m;
}

// Drops the returned controller, because a registered scene builder takes a scene and returns
// nothing.
inline void BuildDealer(eng::Scene& s) { BuildDealerObjects(s); }

// A bought car: a body, a car controller with audible engine volumes.
inline eng::SceneObject* MakeCar(const std::string& name, glm::vec3 at) {
  eng::SceneObject* car = eng::SceneObject::Create(name);
  car->transform().SetPosition(at);
  // The test scene has no ground, so with gravity the car would fall from the first physics step
  // on.
  car->AddComponent<eng::Rigidbody>()->useGravity = false;
  return car;
}

// A fresh "process" per test: no scenes, an empty store, game statics at their
// start values (the controller's statics too), the headless audio in the loop.
class DealerTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. The registered scene names have to survive the engine reset
  // before each test, since they are not registered again there.
  static void SetUpTestSuite() {
    eng::Debug::SetEcho(false);
    eng::AudioSystem::Init(true);
    eng::SceneManager::Register(kDealerScene, BuildDealer);
    eng::SceneManager::Register(kOtherScene, [](eng::Scene& s) { s.CreateObject("Nothing"); });
  }
  // The engine is reset first, so that no object of an earlier test is alive while the store and
  // the static values are cleared. The audio system is added after the reset. A new static value
  // in the game needs a line here, or one test's result will leak into the next.
  void SetUp() override {
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
    eng::PersistentStore::Instance().DeleteAll();
    eng::Debug::ClearCaptured();
    eng::AudioListener::pause = false;
    game::GameConstants::ResetForTests();
    game::SettingHandler::ResetNotificationsForTests();
    game::AdsManager::ClearRequests();
    game::TestAdProvider::ResetForTests();
    // One before the first neighbour: the index is advanced before use, so the first ride goes to
    // 0.
    game::SalePurchaseManager::positionCount = -1;
    game::SalePurchaseManager::SoledVehicles = 0;
    game::StuntModeManager::RestartStunt = false;
    game::StuntModeManager::StuntPlaying = false;
    game::CheckForFinalScene::CollisionCount = 0;
    game::SpriteDetector::HurdleDetect = false;
    game::SpriteDetector::SpriteDetect = false;
    game::SpriteDetector::HurdleHit = false;
    eng::AudioEngineSystem::Instance().Install();
    eng::Engine::AddSystem(&eng::AudioEngineSystem::Instance());
  }
  // The audio system is taken out of the loop before the scenes are cleared. A derived fixture
  // that adds systems removes its own first and then calls this.
  void TearDown() override {
    eng::Engine::RemoveSystem(&eng::AudioEngineSystem::Instance());
    eng::Engine::Reset();
  }
  static void Frames(int n, float seconds = kFrame) {
    for (int i = 0; i < n; ++i) {
      // Input is moved on before each engine frame, so a press lasts for one frame and not for the
      // whole run.
      eng::Input::BeginFrame();
      eng::Engine::RunFrame(seconds);
    }
  }
  // Game seconds at 60 frames a second (real time runs the same while the scale is 1).
  static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
  // The test dealership, started, with `cash` in hand.
  static game::SalePurchaseManager& Dealer(int cash = 5000) {
    // The cash has to be in the store before the load, because the controller takes its balance
    // from there when it starts.
    eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::money, cash);
    eng::PersistentStore::Instance().SetInt(game::PlayerPrefsHandler::isFirstTime, 1);  // no first-run gift
    eng::SceneManager::LoadScene(kDealerScene);
    Frames(2);
    EXPECT_TRUE(game::SalePurchaseManager::Instance);
    return *game::SalePurchaseManager::Instance;
  }
  // Counts exact placement names since the last ClearRequests, so a test that repeats a placement
  // must clear the list in between.
  static int RequestsFor(const std::string& placement) {
    int n = 0;
    for (const game::AdRequest& r : game::AdsManager::Requests()) n += r.placement == placement ? 1 : 0;
    return n;
  }
  // Reads the stored balance and not a label, because the labels count towards a new balance over
  // time.
  static int Cash() { return eng::PersistentStore::Instance().GetInt(game::PlayerPrefsHandler::money, 0); }
  // Looks at the object's own flag and ignores its parents. An empty or destroyed reference counts
  // as not active.
  static bool Active(const eng::Ref<eng::SceneObject>& o) { return o && o->activeSelf(); }
  static eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }
};

}  // namespace dealertest
