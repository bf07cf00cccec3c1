#include "game/dealership/SalePurchaseManager.h"
#include "game/dealership/TypedNumber.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/Home.h"
#include "game/dealership/StuntModeManager.h"
#include "game/modes/CashLabel.h"
#include "game/modes/CompletePanel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"
#include "game/modes/TimedBar.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"

namespace game {

ENG_REFLECT(SalePurchaseManager) {
  using M = SalePurchaseManager;
  t.Static("Instance", &M::Instance)
      .Field("driver", &M::driver)
      .Field("driverCamera", &M::driverCamera)
      .Field("driverCanvasControls", &M::driverCanvasControls)
      .Field("drivingControls", &M::drivingControls)
      .Field("_rewrdPanelOnBuy", &M::_rewrdPanelOnBuy)
      .Field("_rewrdPanelOnSkillPage", &M::_rewrdPanelOnSkillPage)
      .Field("drivingCamera", &M::drivingCamera)
      .Field("conversationsToBuyParent", &M::conversationsToBuyParent)
      .Field("conversationsToSellParent", &M::conversationsToSellParent)
      .Field("mapLookAtCamera", &M::mapLookAtCamera)
      .Field("miniMap", &M::miniMap)
      .Field("miniMapOnDriving", &M::miniMapOnDriving)
      .Field("gpsHandler", &M::gpsHandler)
      .Field("_mainPage", &M::_mainPage)
      .Field("_webPage", &M::_webPage)
      .Field("_updatePage", &M::_updatePage)
      .Field("_skillPage", &M::_skillPage)
      .Field("_loadingPage", &M::_loadingPage)
      .Field("_pointingFinger", &M::_pointingFinger)
      .Field("_buyers", &M::_buyers)
      .Field("_rewrdPanelDriver", &M::_rewrdPanelDriver)
      .Field("_rewrdPanelDriving", &M::_rewrdPanelDriving)
      .Field("_pausePanelDriving", &M::_pausePanelDriving)
      .Field("loading", &M::loading)
      .Field("_recordContentPanel", &M::_recordContentPanel)
      .Field("_fixPricePanel", &M::_fixPricePanel)
      .Field("_modesPanel", &M::_modesPanel)
      .Field("_postHighlighter", &M::_postHighlighter)
      .Field("_priceHighlighter", &M::_priceHighlighter)
      .Field("_recordScrollRect", &M::_recordScrollRect)
      .Field("_stuntModeObjects", &M::_stuntModeObjects)
      .Field("_challengePanel", &M::_challengePanel)
      .Field("_busesStunt", &M::_busesStunt)
      .Field("_spikesStunt", &M::_spikesStunt)
      .Field("_startPosition", &M::_startPosition)
      .Field("_rideCompletePanel", &M::_rideCompletePanel)
      .Field("_levelReward", &M::_levelReward)
      .Field("_bonusReward", &M::_bonusReward)
      .Field("_doubleReward", &M::_doubleReward)
      .Field("_doubleRewardBtn", &M::_doubleRewardBtn)
      .Field("_busStop", &M::_busStop)
      .Field("_busStopAfter", &M::_busStopAfter)
      .Field("_homePosition", &M::_homePosition)
      .Field("_buyerPosition", &M::_buyerPosition)
      .Field("_fadeImage", &M::_fadeImage)
      .Field("_vehicleBuyPriceText", &M::_vehicleBuyPriceText)
      .Field("_vehicleNameText", &M::_vehicleNameText)
      .Field("_currencyOnDriving", &M::_currencyOnDriving)
      .Field("_currencySkillPage", &M::_currencySkillPage)
      .Field("loadingPer", &M::loadingPer)
      .Field("loadingBar", &M::loadingBar)
      .Field("_loadingPageBarFiller", &M::_loadingPageBarFiller)
      .Field("_fixPriceButton", &M::_fixPriceButton)
      .Field("_fixPriceTexts", &M::_fixPriceTexts)
      .Field("_brandTitle", &M::_brandTitle)
      .Field("_modelNumber", &M::_modelNumber)
      .Field("_yearNumber", &M::_yearNumber)
      .Field("_driven", &M::_driven)
      .Field("_dontHaveCarText", &M::_dontHaveCarText)
      .Field("_currency", &M::_currency)
      .Field("_notOnSaleBtn", &M::_notOnSaleBtn)
      .Field("_putOnSaleBtn", &M::_putOnSaleBtn)
      .Field("_record", &M::_record)
      .Field("_recordBtns", &M::_recordBtns)
      .Field("_postTitleInputField", &M::_postTitleInputField)
      .Field("_priceInputField", &M::_priceInputField)
      .Field("_postTitleOnWebPage", &M::_postTitleOnWebPage)
      .Field("_postTitleOnUpdatePage", &M::_postTitleOnUpdatePage)
      .Field("_priceOnConversationPage", &M::_priceOnConversationPage)
      .Field("_bonusSound", &M::_bonusSound)
      .Field("_footPathBoxCollider", &M::_footPathBoxCollider)
      .Field("_footPathMeshCollider", &M::_footPathMeshCollider)
      .Field("_parkingBays", &M::_parkingBays)
      .Static("positionCount", &M::positionCount)
      .Field("recordsList", &M::recordsList)
      .Field("carToStunt", &M::carToStunt)
      .Field("mapCameraScript", &M::mapCameraScript)
      .Static("SoledVehicles", &M::SoledVehicles)
      .Field("engineIdleVolume", &M::engineIdleVolume)
      .Field("engineRunningVolume", &M::engineRunningVolume)
      .Field("fixPrice", &M::fixPrice)
      .Field("bonus", &M::bonus)
      .Field("levelReward", &M::levelReward)
      .Field("buyersCount", &M::buyersCount)
      .Field("vehicelSoldCount", &M::vehicelSoldCount)
      .Field("buyerCalled", &M::buyerCalled)
      .Field("music", &M::music)
      .Field("playingStuntInGame", &M::playingStuntInGame)
      .Field("priceRefused", &M::priceRefused)
      .Property("vehiclesInHandCount", [](M& m) { return eng::Value(static_cast<int>(m.vehiclesInHand.size())); })
      .Op("Click", &M::Click)
      .Op("AddCashReward", &M::AddCashReward)
      .Op("RemoveVehicle", &M::RemoveVehicle)
      .Op("SetDriverCamera", &M::SetDriverCamera)
      .Op("EnableMapDriverCamera", &M::EnableMapDriverCamera)
      .Op("ShowMainPage", &M::ShowMainPage)
      .Op("HideMainPage", &M::HideMainPage)
      .Op("ShowWebPage", &M::ShowWebPage)
      .Op("HideWebPage", &M::HideWebPage)
      .Op("ShowSkillsPage", &M::ShowSkillsPage)
      .Op("HideSkillsPage", &M::HideSkillsPage)
      .Op("ShowUpgradePage", &M::ShowUpgradePage)
      .Op("HideUpgradePage", &M::HideUpgradePage)
      .Op("FadeImageShort", &M::FadeImageShort)
      .Op("ShowModesPanel", &M::ShowModesPanel)
      .Op("LoadMode", &M::LoadMode)
      .Op("GamePause", &M::GamePause)
      .Op("GameResume", &M::GameResume)
      .Op("Home", &M::Home)
      .Op("RestartGame", &M::RestartGame)
      .Op("CallForRewarded", &M::CallForRewarded)
      .Op("CallForInterstitial", &M::CallForInterstitial)
      .Op("StaticAdInterstitial", &M::StaticAdInterstitial)
      .Op("DoubleRewardCall", &M::DoubleRewardCall)
      .Op("ShowRideComplete", &M::ShowRideComplete)
      .Op("UpdateVehicleStatus", &M::UpdateVehicleStatus)
      .Op("ShowFixPricePanel", &M::ShowFixPricePanel)
      .Op("SetPrice", &M::SetPrice)
      .Op("UpdatePostTitles", &M::UpdatePostTitles)
      .Op("UpdatePrice", static_cast<void (M::*)()>(&M::UpdatePrice))
      .Op("CallBuyerAfterPriceSet", &M::CallBuyerAfterPriceSet)
      .Op("PutOnSale", &M::PutOnSale)
      .Op("UpdatePriceOnStart", &M::UpdatePriceOnStart)
      .Op("SaleVehicle", &M::SaleVehicle)
      .Op("CallBuyer", &M::CallBuyer)
      .Op("Accept", &M::Accept)
      .Op("Decline", &M::Decline)
      .Op("AddCashAfterReward", &M::AddCashAfterReward)
      .Op("DoubleRewardGranted", &M::DoubleRewardGranted);
}

namespace {

constexpr int kTitleCharacterLimit = 40;
const glm::vec4 kRefusedColour{0.85f, 0.1f, 0.1f, 1.f};

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void ShowAll(const std::vector<eng::Ref<eng::SceneObject>>& list, bool on) {
  for (const auto& o : list) Show(o, on);
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

void Interstitial(const std::string& placement) { ModeAdverts::Interstitial(placement); }

bool Listed() { return PlayerPrefs::GetInt(PlayerPrefsHandler::Car_Sell) == 1; }

// Shows a text the field's own filter would cut (the sale's "0.0 $").
void ShowInInput(eng::InputField& field, const std::string& text) {
  const eng::ContentType kept = field.contentType;
  field.contentType = eng::ContentType::Standard;
  field.SetText(text);
  field.contentType = kept;
}

std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// --- pure rules ---------------------------------------------------------------

std::string SalePurchaseManager::PriceText(float price) { return eng::Format::Plain(price) + ".0 $"; }

std::string SalePurchaseManager::PlainNumber(float price) { return eng::Format::Plain(price); }

float SalePurchaseManager::PresetPrice(float purchasePrice, int priceCount) {
  if (priceCount >= 1 && priceCount <= 3) return purchasePrice + static_cast<float>(kPresetStep * priceCount);
  return purchasePrice;
}

bool SalePurchaseManager::AskingPriceAccepted(float askingPrice, float purchasePrice, bool inputEmpty) {
  return !inputEmpty && askingPrice > 0.f && askingPrice < 2.f * purchasePrice;
}

bool SalePurchaseManager::TitleAccepted(const std::string& title) { return Utf8Length(title) > 1; }

bool SalePurchaseManager::ReadPrice(const std::string& text, float& out) { return TypedNumber::Read(text, out); }

float SalePurchaseManager::LoadFill(float engineProgress) { return LoadingScreen::Fill(engineProgress); }

std::string SalePurchaseManager::LoadPercentText(float fill) { return LoadingScreen::PercentText(fill); }

std::string SalePurchaseManager::PitchText(const std::string& priceText) {
  return "Trust me, you need to buy this car! And the Price? Only <b><color=yellow>" + priceText +
         "$</color></b>! Where will you find a deal like this.";
}

int SalePurchaseManager::NextPositionIndex(int current, int count) {
  if (count <= 0) return 0;
  const int next = current + 1;
  return next >= count ? 0 : next;
}

// --- lifecycle -----------------------------------------------------------------

void SalePurchaseManager::Awake() { Instance = this; }

void SalePurchaseManager::Start() {
  vehicelSoldCount = 0;
  if (_priceInputField) {
    _priceInputField->interactable = false;
    _priceInputField->contentType = eng::ContentType::DecimalNumber;
  }
  if (_postTitleInputField) _postTitleInputField->characterLimit = kTitleCharacterLimit;
  Show(_dontHaveCarText, true);
  if (mapLookAtCamera) mapCameraScript = mapLookAtCamera->GetComponent<MapLookAtCamera>();
  SetDriverCamera();
  RestoreCarsInHand();
  if (Listed()) UpdatePriceOnStart();
  // The cash on the overlays and the skills page follows every change.
  for (const eng::Ref<eng::Text>* label : {&_currency, &_currencyOnDriving, &_currencySkillPage})
    if (*label && !(*label)->gameObject().GetComponent<CashLabel>()) CashLabel::On(label->get());
  music = GameConstants::Music;
}

void SalePurchaseManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void SalePurchaseManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

// --- cash and cars in hand ---------------------------------------------------------

void SalePurchaseManager::AddCashReward(int rewardAmount) {
  eng::Application::ReleaseUnusedAssets();
  ModeCash::Add(rewardAmount);
}

void SalePurchaseManager::BuyVehicle(int price, eng::SceneObject* vehicle) {
  carToStunt = vehicle;
  FadeImageShort(true);
  if (vehicle) SetVehicleHomePosition(&vehicle->transform());
  vehiclesInHand.push_back(vehicle);
  carsInHandRecord.push_back({vehicle ? vehicle->name() : std::string(), price});
  WriteCarsInHand();
  UpdateVehicleStatus(vehicle ? vehicle->name() : std::string(), static_cast<float>(price));
  Show(_notOnSaleBtn, true);
  Show(_record, true);
  Show(_recordBtns, true);
  AddCashReward(-price);
  if (_postTitleInputField) _postTitleInputField->interactable = true;
  if (_footPathBoxCollider) _footPathBoxCollider->SetEnabled(false);
  if (_footPathMeshCollider) _footPathMeshCollider->SetEnabled(true);
  Show(_dontHaveCarText, false);
  StartRoutine(ShowChallengePanel());
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(_bonusSound, kBonusVolume);
  Interstitial("BuyCar");
}

void SalePurchaseManager::RemoveVehicle() {
  if (vehiclesInHand.empty()) return;
  eng::Ref<eng::SceneObject> oldest = vehiclesInHand.front();
  vehiclesInHand.pop_front();
  if (!carsInHandRecord.empty()) carsInHandRecord.pop_front();
  WriteCarsInHand();
  if (oldest) eng::SceneObject::Destroy(oldest.get());
}

void SalePurchaseManager::WriteCarsInHand() {
  if (carsInHandRecord.empty()) {
    PlayerPrefs::DeleteKey(CarsInHand::kKey);
    return;
  }
  PlayerPrefs::SetString(CarsInHand::kKey, CarsInHand::Encode({carsInHandRecord.begin(), carsInHandRecord.end()}));
}

void SalePurchaseManager::RestoreCarsInHand() {
  if (!PlayerPrefs::HasKey(CarsInHand::kKey)) return;
  const std::vector<CarsInHand::Car> stored = CarsInHand::Decode(PlayerPrefs::GetString(CarsInHand::kKey));
  const std::vector<ConversationManager*> sellers = eng::SceneObject::FindObjectsOfType<ConversationManager>(true);
  ConversationManager* newest = nullptr;
  int newestPrice = 0;
  for (const CarsInHand::Car& car : stored) {
    ConversationManager* seller = nullptr;
    for (ConversationManager* s : sellers)
      if (s && s->gameObject().activeSelf() && s->_vehicleController && s->_vehicleController->gameObject().name() == car.name) {
        seller = s;
        break;
      }
    if (!seller) continue;  // no such car in this town: nothing to bring back
    eng::SceneObject& o = seller->_vehicleController->gameObject();
    seller->gameObject().SetActive(false);  // the car was bought: its seller has gone
    const std::size_t n = vehiclesInHand.size();
    if (!_parkingBays.empty()) {
      const eng::Transform* bay = _parkingBays[n % _parkingBays.size()].get();
      if (bay) {
        // More cars than bays: the next row stands behind the first.
        const glm::vec3 behind = bay->rotation() * glm::vec3(0.f, 0.f, 6.5f) * static_cast<float>(n / _parkingBays.size());
        o.transform().SetPositionAndRotation(bay->position() + behind, bay->rotation());
      }
    }
    Home::ParkCar(o);
    vehiclesInHand.push_back(&o);
    carsInHandRecord.push_back(car);
    newest = seller;
    newestPrice = car.price;
  }
  WriteCarsInHand();
  if (!newest) return;
  // The listing editor and the card describe the newest car, as after its purchase.
  UpdateVehicleStatus(newest->_vehicleController->gameObject().name(), static_cast<float>(newestPrice));
  SetText(_brandTitle, newest->_brand);
  SetText(_modelNumber, newest->_model);
  SetText(_yearNumber, newest->_year);
  SetText(_driven, newest->_km);
  SetText(newest->_yearRecordNumber, newest->_year);
  SetText(newest->_drivenOnRecord, newest->_km);
  SetText(newest->_priceOnRecord, ConversationManager::RecordPriceText(static_cast<float>(newestPrice)));
  Show(_notOnSaleBtn, !Listed());
  Show(_record, true);
  Show(_recordBtns, true);
  if (_postTitleInputField) _postTitleInputField->interactable = true;
  Show(_dontHaveCarText, false);
}

// --- minimap and route line ------------------------------------------------------------

void SalePurchaseManager::SetDriverCamera() {
  if (gpsHandler) {
    gpsHandler->From = driver ? &driver->transform() : nullptr;
    gpsHandler->Target = _busStop;
    gpsHandler->gameObject().SetActive(true);
  }
  if (mapCameraScript) mapCameraScript->target = driver ? &driver->transform() : nullptr;
  Show(mapLookAtCamera, true);
  if (_busStop) _busStop->gameObject().SetActive(!Listed());
}

void SalePurchaseManager::SetVehicleHomePosition(eng::Transform* from) {
  if (gpsHandler) {
    gpsHandler->From = from;
    gpsHandler->Target = _homePosition;
    gpsHandler->gameObject().SetActive(true);
  }
  if (mapCameraScript) mapCameraScript->target = from;
  Show(mapLookAtCamera, true);
  if (_homePosition) _homePosition->gameObject().SetActive(true);
}

void SalePurchaseManager::EnableMapDriverCamera() {
  if (mapCameraScript) mapCameraScript->target = driver ? &driver->transform() : nullptr;
  Show(mapLookAtCamera, true);
  if (_footPathBoxCollider) _footPathBoxCollider->SetEnabled(true);
  if (_footPathMeshCollider) _footPathMeshCollider->SetEnabled(false);
}

void SalePurchaseManager::SetVehicleCamera(eng::Transform* target) {
  if (mapCameraScript) mapCameraScript->target = target;
  Show(mapLookAtCamera, true);
}

// --- the computer's pages ------------------------------------------------------------------

void SalePurchaseManager::StartLoadingPage(std::function<void()> action) { StartRoutine(LoadingPage(std::move(action))); }

void SalePurchaseManager::ShowMainPage() {
  Show(driverCanvasControls, false);
  Show(_mainPage, true);
  if (!PlayerPrefs::HasKey(kPointFingerKey)) {
    PlayerPrefs::SetInt(kPointFingerKey, 1);
    Show(_pointingFinger, true);
  }
}

void SalePurchaseManager::HideMainPage() {
  Show(_mainPage, false);
  Click();
  eng::Ref<eng::SceneObject> controls = driverCanvasControls;
  StartLoadingPage([controls] { Show(controls, true); });
}

void SalePurchaseManager::ShowWebPage() {
  Show(_mainPage, false);
  Click();
  eng::Ref<eng::SceneObject> page = _webPage;
  StartLoadingPage([page] { Show(page, true); });
}

void SalePurchaseManager::HideWebPage() {
  Show(_webPage, false);
  Click();
  eng::Ref<eng::SceneObject> page = _mainPage;
  StartLoadingPage([page] { Show(page, true); });
}

void SalePurchaseManager::ShowSkillsPage() {
  Show(_mainPage, false);
  Click();
  eng::Ref<eng::SceneObject> page = _skillPage;
  StartLoadingPage([page] { Show(page, true); });
}

void SalePurchaseManager::HideSkillsPage() {
  Show(_skillPage, false);
  Click();
  eng::Ref<eng::SceneObject> page = _mainPage;
  StartLoadingPage([page] { Show(page, true); });
}

void SalePurchaseManager::ShowUpgradePage() {
  if (_vehicleBuyPriceText && _vehicleBuyPriceText->text != kNoPriceText &&
      !PlayerPrefs::HasKey(PlayerPrefsHandler::Post_Title))
    Show(_postHighlighter, true);
  Click();
  eng::Ref<eng::SceneObject> page = _updatePage;
  StartLoadingPage([page] { Show(page, true); });
}

void SalePurchaseManager::HideUpgradePage() {
  Click();
  eng::Ref<eng::SceneObject> page = _updatePage;
  StartLoadingPage([page] { Show(page, false); });
}

eng::Routine SalePurchaseManager::LoadingPage(std::function<void()> action) {
  TimedBar::Options page;
  page.seconds = kPageLoadSeconds;
  eng::Routine bar = TimedBar::Run({_loadingPage, _loadingPageBarFiller, {}}, page, std::move(action));
  co_await bar;
}

// --- fade --------------------------------------------------------------------------------------

void SalePurchaseManager::FadeImageShort(bool fadeAway) { StartRoutine(_FadeImageShort(fadeAway)); }

eng::Routine SalePurchaseManager::_FadeImageShort(bool fadeAway) {
  eng::Routine fade = ScreenFade::Run(_fadeImage, fadeAway);
  co_await fade;
}

// --- modes, loading, pause ------------------------------------------------------------------

void SalePurchaseManager::ShowModesPanel(bool condition) { Show(_modesPanel, condition); }

void SalePurchaseManager::LoadMode(std::string modeName) {
  // A mode this build does not have is locked on the panel; this is the last
  // guard, so that no fee is taken for a load that cannot come.
  if (!eng::SceneManager::IsRegistered(modeName)) {
    eng::Debug::EngineLog("SalePurchaseManager: there is no scene \"" + modeName + "\" in this build; no fee taken");
    return;
  }
  eng::Application::ReleaseUnusedAssets();
  if (!FreeCashOffer::Spend(kModeFee, _rewrdPanelDriver)) return;
  Show(driverCanvasControls, false);
  StartRoutine(LoadAsync(std::move(modeName)));
  BasicRequireFunction();
}

eng::Transform* SalePurchaseManager::BusStopAfterTransform() {
  // The ride to the neighbours is a spend like any other: too little cash
  // opens the cash panel and goes nowhere (the balance never drops below 0).
  eng::Application::ReleaseUnusedAssets();
  if (!FreeCashOffer::Spend(kModeFee, _rewrdPanelDriver)) return nullptr;
  Click();
  positionCount = NextPositionIndex(positionCount, static_cast<int>(_busStopAfter.size()));
  if (_busStopAfter.empty()) return nullptr;
  return _busStopAfter[static_cast<std::size_t>(positionCount)].get();
}

eng::Routine SalePurchaseManager::LoadAsync(std::string _sceneName) {
  if (SoundBase* s = SoundBase::_instance.get()) s->Stop();
  Click();
  // The restart spells the dealership "CarSaleGamePlay"; it reloads the same scene.
  std::string scene = _sceneName;
  if (scene == kRestartSceneName && !eng::SceneManager::IsRegistered(scene)) scene = kDealershipScene;
  Show(_challengePanel, false);
  Show(_rideCompletePanel, false);
  Show(_modesPanel, false);
  LoadingScreen::Options load;
  load.placement = "_Loading_" + _sceneName;  // the name asked for, the restart's spelling too
  eng::Routine screen = LoadingScreen::Load({loading, loadingBar, loadingPer}, scene, load);
  co_await screen;
}

void SalePurchaseManager::GamePause() {
  Click();
  PauseFlow::Pause(_pausePanelDriving, music);
}

void SalePurchaseManager::GameResume() {
  Click();
  PauseFlow::Resume(_pausePanelDriving, music);
}

void SalePurchaseManager::BasicRequireFunction() {
  PauseFlow::Leave(music);
  Click();
}

void SalePurchaseManager::Home() {
  StartRoutine(LoadAsync(kMainScene));
  BasicRequireFunction();
}

void SalePurchaseManager::RestartGame() {
  if (StuntModeManager::StuntPlaying) StuntModeManager::RestartStunt = true;
  // A modes-panel stunt always restarts in a fresh scene: a challenge flag
  // left up (its car parked off the course) must not take a parked car back.
  if (!playingStuntInGame || StuntModeManager::StuntPlaying) {
    StartRoutine(LoadAsync(kRestartSceneName));
    BasicRequireFunction();
  } else {
    BasicRequireFunction();
    StartRoutine(PlayStuntAfterDelay());
  }
}

// --- adverts and rewards ------------------------------------------------------------------------

void SalePurchaseManager::CallForRewarded() {
  Click();
  eng::Ref<SalePurchaseManager> self(this);
  ModeAdverts::Rewarded(this, FreeCashOffer::kPlacement, [self] { if (self) self->AddCashAfterReward(); });
}

void SalePurchaseManager::AddCashAfterReward() {
  eng::Application::ReleaseUnusedAssets();
  FreeCashOffer::Grant({_rewrdPanelDriver, _rewrdPanelDriving, _rewrdPanelOnBuy, _rewrdPanelOnSkillPage}, kRewardedCash);
}

void SalePurchaseManager::CallForInterstitial() {
  Click();
  Interstitial("_CrossReward");
}

void SalePurchaseManager::StaticAdInterstitial(std::string text) { Interstitial(text); }

CompletePanel::Parts SalePurchaseManager::CompleteParts() const {
  return {_rideCompletePanel, _levelReward, _bonusReward, _doubleReward, _doubleRewardBtn};
}

void SalePurchaseManager::ShowRideComplete(int reward) {
  levelReward = reward;
  eng::Application::ReleaseUnusedAssets();
  CompletePanel::Show(CompleteParts(), reward, bonus);
}

void SalePurchaseManager::DoubleRewardCall() {
  Click();
  eng::Ref<SalePurchaseManager> self(this);
  ModeAdverts::Rewarded(this, CompletePanel::kDoublePlacement, [self] { if (self) self->DoubleRewardGranted(); });
}

void SalePurchaseManager::DoubleRewardGranted() { CompletePanel::GrantDouble(CompleteParts(), levelReward); }

// --- listing -------------------------------------------------------------------------------------

void SalePurchaseManager::UpdateVehicleStatus(std::string vehicleName, float price) {
  GameConstants::CarPriceOnBuy = price;
  SetText(_vehicleNameText, eng::RichText::Escape(vehicleName));
  SetText(_vehicleBuyPriceText, PriceText(price));
  fixPrice = price;
  for (std::size_t i = 0; i < _fixPriceTexts.size(); ++i)
    SetText(_fixPriceTexts[i], PriceText(price + static_cast<float>(kPresetStep) * static_cast<float>(i + 1)));
  Show(_fixPriceButton, true);
}

void SalePurchaseManager::ShowFixPricePanel() {
  Click();
  Show(_fixPricePanel, true);
  Show(_fixPriceButton, false);
}

void SalePurchaseManager::SetPrice(int priceCount) {
  GameConstants::CarPrice = fixPrice;
  if (priceCount >= 1 && priceCount <= 3) {
    GameConstants::CarPrice = PresetPrice(fixPrice, priceCount);
    UpdatePrice(GameConstants::CarPrice);
  }
  Show(_fixPricePanel, false);
  Click();
}

void SalePurchaseManager::UpdatePrice(float price) {
  if (_priceInputField) _priceInputField->SetText(PlainNumber(price));
  priceRefused = false;
  if (_priceInputField && _priceInputField->textComponent) _priceInputField->textComponent->color = eng::Text().color;
  Show(_priceHighlighter, false);
  Show(_fixPriceButton, false);
  if (price > 0.f && CanList()) Show(_putOnSaleBtn, true);
}

void SalePurchaseManager::UpdatePostTitles() {
  if (!PlayerPrefs::HasKey(PlayerPrefsHandler::Post_Title)) {
    Show(_postHighlighter, false);
    Show(_priceHighlighter, true);
  }
  if (!_postTitleInputField) return;
  const std::string typed = _postTitleInputField->text;
  if (!TitleAccepted(typed)) return;
  PlayerPrefs::SetString(PlayerPrefsHandler::Post_Title, typed);
  const std::string shown = eng::RichText::Escape(typed);
  SetText(_postTitleOnWebPage, shown);
  SetText(_postTitleOnUpdatePage, shown);
  if (_priceInputField) _priceInputField->interactable = true;
  Show(_dontHaveCarText, false);
}

void SalePurchaseManager::UpdatePrice() {
  const std::string typed = _priceInputField ? _priceInputField->text : std::string();
  if (!typed.empty()) {
    float value = 0.f;
    if (!ReadPrice(typed, value)) {
      // Not a finite number of the price type: the asking price stays, the
      // confirming control goes and the field shows the refusal.
      priceRefused = true;
      if (_priceInputField && _priceInputField->textComponent) _priceInputField->textComponent->color = kRefusedColour;
      Show(_putOnSaleBtn, false);
      return;
    }
    GameConstants::CarPrice = value;
  }
  priceRefused = false;
  if (_priceInputField && _priceInputField->textComponent) _priceInputField->textComponent->color = eng::Text().color;
  Show(_priceHighlighter, false);
  Show(_putOnSaleBtn, CanList() && AskingPriceAccepted(GameConstants::CarPrice, GameConstants::CarPriceOnBuy, typed.empty()));
}

bool SalePurchaseManager::CanList() const { return !vehiclesInHand.empty() || Listed(); }

void SalePurchaseManager::CallBuyerAfterPriceSet() {
  // A sold car is gone: with nothing in hand there is nothing to list.
  if (!CanList()) {
    Show(_putOnSaleBtn, false);
    return;
  }
  SetText(_priceOnConversationPage, PitchText(_priceInputField ? _priceInputField->text : std::string()));
  Show(_mainPage, false);
  Show(_updatePage, false);
  Show(_notOnSaleBtn, false);
  PlayerPrefs::SetInt(PlayerPrefsHandler::Car_Sell, 1);
  PlayerPrefs::SetFloat(PlayerPrefsHandler::Car_ForSalePrice, GameConstants::CarPrice);
  if (!buyerCalled) {
    PutOnSale(true);
    Interstitial("BuyCar");
  }
  eng::Ref<eng::SceneObject> controls = driverCanvasControls;
  StartLoadingPage([controls] { Show(controls, true); });
}

void SalePurchaseManager::PutOnSale(bool showLoading) {
  Show(_webPage, false);
  Show(_pointingFinger, false);
  if (showLoading) {
    eng::Ref<eng::SceneObject> controls = driverCanvasControls;
    StartLoadingPage([controls] { Show(controls, true); });
  } else {
    Show(driverCanvasControls, true);
  }
  if (!buyerCalled) CallBuyer();
  buyerCalled = true;
}

void SalePurchaseManager::UpdatePriceOnStart() {
  GameConstants::CarPrice = PlayerPrefs::GetFloat(PlayerPrefsHandler::Car_ForSalePrice);
  if (!Listed()) return;
  if (_priceInputField) _priceInputField->SetText(PlainNumber(GameConstants::CarPrice));
  const std::string title = eng::RichText::Escape(PlayerPrefs::GetString(PlayerPrefsHandler::Post_Title));
  SetText(_postTitleOnUpdatePage, title);
  SetText(_postTitleOnWebPage, title);
  SetText(_brandTitle, PlayerPrefs::GetString(PlayerPrefsHandler::BrandTitle));
  SetText(_modelNumber, PlayerPrefs::GetString(PlayerPrefsHandler::ModelNumber));
  SetText(_yearNumber, PlayerPrefs::GetString(PlayerPrefsHandler::YearNumber));
  SetText(_driven, PlayerPrefs::GetString(PlayerPrefsHandler::Kilometer));
  if (_priceInputField) _priceInputField->interactable = true;
  SetText(_priceOnConversationPage, PitchText(_priceInputField ? _priceInputField->text : PlainNumber(GameConstants::CarPrice)));
  if (!buyerCalled) PutOnSale(false);
  Show(_record, true);
  Show(_recordBtns, true);
  Show(_notOnSaleBtn, false);
  Show(_dontHaveCarText, false);
}

void SalePurchaseManager::SaleVehicle(int price) {
  FadeImageShort(true);
  RemoveVehicle();
  SetDriverCamera();
  Show(_notOnSaleBtn, true);
  Show(_record, false);
  Show(_recordBtns, false);
  // The listing controls go with the car: nothing is left to put on sale.
  Show(_putOnSaleBtn, false);
  Show(_fixPriceButton, false);
  Show(_fixPricePanel, false);
  AddCashReward(price);
  ResetUpgradePage();
  if (_postTitleInputField) {
    _postTitleInputField->SetText("");
    _postTitleInputField->interactable = false;
  }
  if (_priceInputField) {
    ShowInInput(*_priceInputField, kNoPriceText);
    _priceInputField->interactable = false;
  }
  Show(_dontHaveCarText, true);
  buyerCalled = false;
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(_bonusSound, kBonusVolume);
  SoledVehicles += 1;
  if (SoledVehicles >= kSalesBeforeReload) {
    SoledVehicles = 0;
    RestartGame();
  } else {
    Interstitial("SaleCar");
  }
  AddRecordSold();
  if (_busStop) _busStop->gameObject().SetActive(true);
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::Car_ForSalePrice);
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::Car_Sell);
}

void SalePurchaseManager::AddRecordSold() {
  if (_record) {
    eng::SceneObject* card = eng::SceneObject::Instantiate(*_record, _recordContentPanel.get());
    if (card) {
      recordsList.push_back(card);
      card->SetActive(true);
    }
  }
  vehicelSoldCount += 1;
  if (_recordScrollRect) _recordScrollRect->SetEnabled(vehicelSoldCount > kScrollAfterRecords);
  PlayerPrefs::SetInt(PlayerPrefsHandler::Car_Sell, 0);
}

void SalePurchaseManager::ResetUpgradePage() {
  SetText(_driven, "");
  SetText(_modelNumber, "");
  SetText(_yearNumber, "");
  SetText(_brandTitle, "");
}

// --- buyers -------------------------------------------------------------------------------------------

void SalePurchaseManager::CallBuyer() {
  if (!_buyers.empty()) {
    if (buyersCount < 0 || buyersCount >= static_cast<int>(_buyers.size())) buyersCount = 0;
    if (eng::SceneObject* buyer = _buyers[static_cast<std::size_t>(buyersCount)].get()) {
      buyer->SetActive(true);
      if (auto* agent = buyer->GetComponent<eng::NavMeshAgent>()) {
        agent->SetEnabled(true);
        if (_buyerPosition) agent->SetDestination(_buyerPosition->position());
      }
      if (auto* animator = buyer->GetComponent<eng::Animator>()) animator->SetBool("Move", true);
    }
    buyersCount = NextPositionIndex(buyersCount, static_cast<int>(_buyers.size()));
  }
  if (gpsHandler) {
    gpsHandler->From = driver ? &driver->transform() : nullptr;
    gpsHandler->Target = _buyerPosition;
  }
}

// --- the challenge offered after a purchase ------------------------------------------------------------

eng::Routine SalePurchaseManager::ShowChallengePanel() {
  // A car parked within the ten seconds has ended its test drive: the player
  // is on foot and the car frozen, so there is nothing to drive to the course.
  const auto parked = [this] {
    auto* car = carToStunt ? carToStunt->GetComponent<eng::CarController>() : nullptr;
    return car && !car->enabled();
  };
  co_await eng::Seconds(kChallengeSilenceAfter);
  if (parked()) co_return;
  SetVolumeZero();
  co_await eng::Seconds(kChallengeOfferAfterSilence);
  if (!carToStunt) co_return;  // sold (or gone) within the ten seconds: nothing to take to the course
  if (parked()) {
    SetVolumeNormal();
    co_return;
  }
  Show(_challengePanel, true);
  eng::Time::timeScale = 0.f;
}

void SalePurchaseManager::SetVolumeZero() {
  if (!carToStunt) return;
  if (auto* car = carToStunt->GetComponent<eng::CarController>()) {
    engineIdleVolume = car->idleEngineSoundVolume;
    engineRunningVolume = car->maxEngineSoundVolume;
    car->idleEngineSoundVolume = 0.f;
    car->maxEngineSoundVolume = 0.f;
  }
}

void SalePurchaseManager::SetVolumeNormal() {
  if (!carToStunt) return;
  if (auto* car = carToStunt->GetComponent<eng::CarController>()) {
    car->idleEngineSoundVolume = engineIdleVolume;
    car->maxEngineSoundVolume = engineRunningVolume;
  }
}

void SalePurchaseManager::Accept() {
  Click();
  SetVolumeNormal();
  eng::Time::timeScale = 1.f;
  StartRoutine(PlayStuntAfterDelay());
}

void SalePurchaseManager::Decline() {
  Show(_challengePanel, false);
  eng::Time::timeScale = 1.f;
  Click();
  SetVolumeNormal();
}

eng::Routine SalePurchaseManager::PlayStuntAfterDelay() {
  eng::Ref<eng::SceneObject> car = carToStunt;
  eng::Ref<eng::Rigidbody> body = car ? car->GetComponent<eng::Rigidbody>() : nullptr;
  eng::Ref<eng::CarController> controller = car ? car->GetComponent<eng::CarController>() : nullptr;
  eng::SceneObject* line = gpsHandler ? &gpsHandler->gameObject() : nullptr;
  if (playingStuntInGame) {
    Show(miniMapOnDriving, true);
    if (line) line->SetActive(true);
    ShowAll(_stuntModeObjects, false);
    Show(_rideCompletePanel, false);
  } else {
    Show(drivingControls, false);
    Show(miniMapOnDriving, false);
    if (line) line->SetActive(false);
    ShowAll(_stuntModeObjects, true);
    if (car) _previousPosition = {car->transform().position(), car->transform().rotation()};
  }
  Show(_challengePanel, false);
  if (body) {
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
    body->drag = 5.f;
  }
  if (controller) controller->canControl = false;
  FadeImageShort(true);
  if (car) {
    if (playingStuntInGame) {
      car->transform().SetPositionAndRotation(_previousPosition.position, _previousPosition.rotation);
    } else if (_startPosition) {
      car->transform().SetPositionAndRotation(_startPosition->position(), _startPosition->rotation());
    }
  }
  playingStuntInGame = !playingStuntInGame;
  co_await eng::Seconds(1.f);
  if (body) body->drag = 0.01f;
  if (controller) controller->canControl = true;
  Show(drivingControls, true);
  StuntModeManager::ActivateNextSetPiece(_spikesStunt.get(), _busesStunt.get());
}

}  // namespace game
