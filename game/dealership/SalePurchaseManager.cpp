/*
 * Runs the dealership's round: a car is bought, priced, listed, sold to a called buyer and added
 * to the sales records. Much of the work goes to helpers that receive their scene pieces through
 * the Parts builders below, while this class holds what must last between calls, such as the cars
 * in hand, the price paid and whether a buyer was called. Start rebuilds the cars and the listing
 * from the store. CanList decides whether a price may lead to a listing, and buyerCalled keeps one
 * listing from calling two buyers.
 */
#include "game/dealership/SalePurchaseManager.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/DealerTrips.h"
#include "game/dealership/ParkedCars.h"
#include "game/dealership/StuntModeManager.h"
#include "game/modes/CashLabel.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"
#include "game/modes/UiRefs.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"

namespace game {

// The strings are the names by which scene bindings and scenarios find members, so a renamed entry
// breaks them even though the code still compiles. The cast on UpdatePrice picks the overload
// without arguments. The two engine volumes and the count of cars in hand are computed from other
// members when read.
ENG_REFLECTION(SalePurchaseManager) {
  using M = SalePurchaseManager;
  t  // the characters, cameras and controls
      .Field("driver", &M::driver).Field("driverCamera", &M::driverCamera)
      .Field("driverCanvasControls", &M::driverCanvasControls).Field("drivingControls", &M::drivingControls)
      .Field("drivingCamera", &M::drivingCamera).Field("conversationsToBuyParent", &M::conversationsToBuyParent)
      .Field("conversationsToSellParent", &M::conversationsToSellParent).Field("_buyers", &M::_buyers)
      .Field("_buyerPosition", &M::_buyerPosition)
      // route line and minimap
      .Field("mapLookAtCamera", &M::mapLookAtCamera).Field("miniMap", &M::miniMap)
      .Field("miniMapOnDriving", &M::miniMapOnDriving).Field("gpsHandler", &M::gpsHandler)
      .Field("mapCameraScript", &M::mapCameraScript).Field("_busStop", &M::_busStop)
      .Field("_busStopAfter", &M::_busStopAfter).Field("_homePosition", &M::_homePosition)
      .Field("_parkingBays", &M::_parkingBays).Field("_footPathBoxCollider", &M::_footPathBoxCollider)
      .Field("_footPathMeshCollider", &M::_footPathMeshCollider)
      // the computer's pages
      .Field("_mainPage", &M::_mainPage).Field("_webPage", &M::_webPage).Field("_updatePage", &M::_updatePage)
      .Field("_skillPage", &M::_skillPage).Field("_loadingPage", &M::_loadingPage)
      .Field("_loadingPageBarFiller", &M::_loadingPageBarFiller).Field("_pointingFinger", &M::_pointingFinger)
      .Field("_currency", &M::_currency).Field("_currencySkillPage", &M::_currencySkillPage)
      .Field("_currencyOnDriving", &M::_currencyOnDriving)
      // the listing editor and the card
      .Field("_vehicleBuyPriceText", &M::_vehicleBuyPriceText).Field("_vehicleNameText", &M::_vehicleNameText)
      .Field("_fixPriceButton", &M::_fixPriceButton).Field("_fixPriceTexts", &M::_fixPriceTexts)
      .Field("_fixPricePanel", &M::_fixPricePanel).Field("_postHighlighter", &M::_postHighlighter)
      .Field("_priceHighlighter", &M::_priceHighlighter).Field("_postTitleInputField", &M::_postTitleInputField)
      .Field("_priceInputField", &M::_priceInputField).Field("_postTitleOnWebPage", &M::_postTitleOnWebPage)
      .Field("_postTitleOnUpdatePage", &M::_postTitleOnUpdatePage)
      .Field("_priceOnConversationPage", &M::_priceOnConversationPage).Field("_brandTitle", &M::_brandTitle)
      .Field("_modelNumber", &M::_modelNumber).Field("_yearNumber", &M::_yearNumber).Field("_driven", &M::_driven)
      .Field("_dontHaveCarText", &M::_dontHaveCarText).Field("_notOnSaleBtn", &M::_notOnSaleBtn)
      .Field("_putOnSaleBtn", &M::_putOnSaleBtn).Field("_record", &M::_record).Field("_recordBtns", &M::_recordBtns)
      .Field("_recordContentPanel", &M::_recordContentPanel).Field("_recordScrollRect", &M::_recordScrollRect)
      .Field("recordsList", &M::recordsList)
      // cash panels, loading, pause, fade, modes
      .Field("_rewrdPanelOnBuy", &M::_rewrdPanelOnBuy).Field("_rewrdPanelOnSkillPage", &M::_rewrdPanelOnSkillPage)
      .Field("_rewrdPanelDriver", &M::_rewrdPanelDriver).Field("_rewrdPanelDriving", &M::_rewrdPanelDriving)
      .Field("_pausePanelDriving", &M::_pausePanelDriving).Field("loading", &M::loading)
      .Field("loadingPer", &M::loadingPer).Field("loadingBar", &M::loadingBar).Field("_fadeImage", &M::_fadeImage)
      .Field("_modesPanel", &M::_modesPanel).Field("_bonusSound", &M::_bonusSound)
      // the challenge and the complete panel
      .Field("_challengePanel", &M::_challengePanel).Field("_stuntModeObjects", &M::_stuntModeObjects)
      .Field("_busesStunt", &M::_busesStunt).Field("_spikesStunt", &M::_spikesStunt)
      .Field("_startPosition", &M::_startPosition).Field("_rideCompletePanel", &M::_rideCompletePanel)
      .Field("_levelReward", &M::_levelReward).Field("_bonusReward", &M::_bonusReward)
      .Field("_doubleReward", &M::_doubleReward).Field("_doubleRewardBtn", &M::_doubleRewardBtn)
      .Field("carToStunt", &M::carToStunt)
      // own state
      .Static("Instance", &M::Instance).Static("positionCount", &M::positionCount)
      .Static("SoledVehicles", &M::SoledVehicles).Field("fixPrice", &M::fixPrice).Field("bonus", &M::bonus)
      .Field("levelReward", &M::levelReward).Field("buyersCount", &M::buyersCount)
      .Field("vehicelSoldCount", &M::vehicelSoldCount).Field("buyerCalled", &M::buyerCalled).Field("music", &M::music)
      .Field("playingStuntInGame", &M::playingStuntInGame).Field("priceRefused", &M::priceRefused)
      .Property("engineIdleVolume", [](M& m) { return eng::Value(m.challenge.idleVolume); })
      .Property("engineRunningVolume", [](M& m) { return eng::Value(m.challenge.runningVolume); })
      .Property("vehiclesInHandCount", [](M& m) { return eng::Value(static_cast<int>(m.vehiclesInHand.size())); })
      // operations (scene bindings and scenarios call them by name)
      .Op("Click", &M::Click).Op("AddCashReward", &M::AddCashReward).Op("RemoveVehicle", &M::RemoveVehicle)
      .Op("SetDriverCamera", &M::SetDriverCamera).Op("EnableMapDriverCamera", &M::EnableMapDriverCamera)
      .Op("ShowMainPage", &M::ShowMainPage).Op("HideMainPage", &M::HideMainPage).Op("ShowWebPage", &M::ShowWebPage)
      .Op("HideWebPage", &M::HideWebPage).Op("ShowSkillsPage", &M::ShowSkillsPage)
      .Op("HideSkillsPage", &M::HideSkillsPage).Op("ShowUpgradePage", &M::ShowUpgradePage)
      .Op("HideUpgradePage", &M::HideUpgradePage).Op("FadeImageShort", &M::FadeImageShort)
      .Op("ShowModesPanel", &M::ShowModesPanel).Op("LoadMode", &M::LoadMode).Op("GamePause", &M::GamePause)
      .Op("GameResume", &M::GameResume).Op("Home", &M::Home).Op("RestartGame", &M::RestartGame)
      .Op("CallForRewarded", &M::CallForRewarded).Op("CallForInterstitial", &M::CallForInterstitial)
      .Op("StaticAdInterstitial", &M::StaticAdInterstitial).Op("DoubleRewardCall", &M::DoubleRewardCall)
      .Op("ShowRideComplete", &M::ShowRideComplete).Op("UpdateVehicleStatus", &M::UpdateVehicleStatus)
      .Op("ShowFixPricePanel", &M::ShowFixPricePanel).Op("SetPrice", &M::SetPrice)
      .Op("UpdatePostTitles", &M::UpdatePostTitles).Op("UpdatePrice", static_cast<void (M::*)()>(&M::UpdatePrice))
      .Op("PriceTyped", &M::PriceTyped)
      .Op("CallBuyerAfterPriceSet", &M::CallBuyerAfterPriceSet).Op("PutOnSale", &M::PutOnSale)
      .Op("UpdatePriceOnStart", &M::UpdatePriceOnStart).Op("SaleVehicle", &M::SaleVehicle)
      .Op("CallBuyer", &M::CallBuyer).Op("Accept", &M::Accept).Op("Decline", &M::Decline)
      .Op("AddCashAfterReward", &M::AddCashAfterReward).Op("DoubleRewardGranted", &M::DoubleRewardGranted);
}

// --- the pieces' parts ------------------------------------------------------------

ComputerPages SalePurchaseManager::Pages() {
  // The pages object is built anew for each call, so it sees the members as they are now. Its
  // click callback tests a Ref when it runs instead of relying on a bare this.
  eng::Ref<SalePurchaseManager> self(this);
  return ComputerPages(*this, {driverCanvasControls, _mainPage, _webPage, _skillPage, _updatePage, _pointingFinger,
                               _postHighlighter, _vehicleBuyPriceText, {_loadingPage, _loadingPageBarFiller, {}},
                               [self] { if (self) self->Click(); }});
}

ListingEditor::Parts SalePurchaseManager::Listing() const {
  // The values are matched to ListingEditor::Parts by position. Many neighbours have the same
  // type, so two swapped entries would compile and write to the wrong label or button; a new field
  // must be added at the same place in both lists.
  return {_postTitleInputField, _priceInputField, _vehicleNameText, _vehicleBuyPriceText, _fixPriceTexts,
          _fixPriceButton, _fixPricePanel, _putOnSaleBtn, _notOnSaleBtn, _dontHaveCarText, _postHighlighter,
          _priceHighlighter, _record, _recordBtns, _postTitleOnWebPage, _postTitleOnUpdatePage,
          _priceOnConversationPage, _brandTitle, _modelNumber, _yearNumber, _driven};
}

RouteGuide::Parts SalePurchaseManager::Route() const {
  // Also matched by position. mapCameraScript is looked up in Start, so Parts built before that
  // may carry no map script, and RouteGuide would then skip setting the minimap's target.
  return {gpsHandler, mapCameraScript, mapLookAtCamera, driver, _busStop, _homePosition, _buyerPosition};
}

ChallengeOffer::Parts SalePurchaseManager::Challenge() {
  eng::Ref<SalePurchaseManager> self(this);
  // The GPS object is reached through its component, so a missing component has to become an empty
  // Ref here instead of being dereferenced.
  return {_challengePanel, drivingControls, miniMapOnDriving,
          gpsHandler ? eng::Ref<eng::SceneObject>(&gpsHandler->gameObject()) : eng::Ref<eng::SceneObject>(),
          _stuntModeObjects, _rideCompletePanel, _startPosition, _spikesStunt, _busesStunt,
          [self] { if (self) self->FadeImageShort(true); }};
}

CompletePanel::Parts SalePurchaseManager::CompleteParts() const {
  return {_rideCompletePanel, _levelReward, _bonusReward, _doubleReward, _doubleRewardBtn};
}

// --- lifecycle -----------------------------------------------------------------

void SalePurchaseManager::Awake() { Instance = this; }

// The order matters. Prepare resets the editor, so it comes before the restored car and listing
// fill it. The map script is found before SetDriverCamera builds its Parts. SetDriverCamera points
// the line at the bus stop, so it comes before UpdatePriceOnStart, which may call a buyer and
// point the line at the buyer's spot.
void SalePurchaseManager::Start() {
  vehicelSoldCount = 0;
  ListingEditor::Prepare(Listing());
  if (mapLookAtCamera) mapCameraScript = mapLookAtCamera->GetComponent<MapLookAtCamera>();
  SetDriverCamera();
  RestoreCarsInHand();
  if (ListingEditor::Listed()) UpdatePriceOnStart();
  // The cash on the overlays and the skills page follows every change.
  for (const eng::Ref<eng::Text>* label : {&_currency, &_currencyOnDriving, &_currencySkillPage})
    if (*label && !(*label)->gameObject().GetComponent<CashLabel>()) CashLabel::On(label->get());
  // This copy is what PauseFlow receives on pause, on resume and when leaving.
  music = GameConstants::Music;
}

void SalePurchaseManager::OnDestroy() {
  // Leaves the registration alone if another controller has replaced this one.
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

// The balance is not checked here, which leaves affordability to the caller. carToStunt is set
// first because the challenge offer further down works on that car.
void SalePurchaseManager::BuyVehicle(int price, eng::SceneObject* vehicle) {
  carToStunt = vehicle;
  FadeImageShort(true);
  if (vehicle) SetVehicleHomePosition(&vehicle->transform());
  // The braces pass references to both member lists, so Add changes them in place. From here on
  // CanList is true.
  ParkedCars::Add({vehiclesInHand, carsInHandRecord}, vehicle, price);
  UpdateVehicleStatus(vehicle ? vehicle->name() : std::string(), static_cast<float>(price));
  // The purchase uses the reward path with the sign turned: a price of 4500 adds -4500 to the
  // cash.
  AddCashReward(-price);
  ListingEditor::ShowCarInHand(Listing(), true);
  FootPathOnFoot(false);
  StartRoutine(challenge.Offer(Challenge(), carToStunt));
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(_bonusSound, kBonusVolume);
  ModeAdverts::Interstitial("BuyCar");
}

// Cars leave in the order they came: with A bought before B, a sale takes A and keeps B.
void SalePurchaseManager::RemoveVehicle() { ParkedCars::RemoveOldest({vehiclesInHand, carsInHandRecord}); }

void SalePurchaseManager::RestoreCarsInHand() {
  const auto back = ParkedCars::Restore({vehiclesInHand, carsInHandRecord}, _parkingBays);
  // With no car back, the editor stays as Prepare left it.
  if (back.empty()) return;
  // The listing editor and the card describe the newest car, as after its purchase.
  const ParkedCars::Restored& newest = back.back();
  // Restore has already switched this seller's object off, but its fields still describe the car.
  // The pointer needs no test, because Restore adds an entry only after finding a seller and its
  // car.
  ConversationManager& seller = *newest.seller;
  // Sets fixPrice again from the stored price, so the presets are counted from what was paid and
  // not from the asking price.
  UpdateVehicleStatus(newest.car->name(), static_cast<float>(newest.record.price));
  ListingEditor::ShowCard(Listing(), seller._brand, seller._model, seller._year, seller._km);
  seller.ShowOnRecord(static_cast<float>(newest.record.price));
  // The "not on sale" button is wanted only when the store holds no listing; with one,
  // UpdatePriceOnStart follows and shows it.
  ListingEditor::ShowCarInHand(Listing(), !ListingEditor::Listed());
}

// Exactly one of the two colliders is on when both exist: the box on foot, the mesh after a
// purchase.
void SalePurchaseManager::FootPathOnFoot(bool onFoot) {
  if (_footPathBoxCollider) _footPathBoxCollider->SetEnabled(onFoot);
  if (_footPathMeshCollider) _footPathMeshCollider->SetEnabled(!onFoot);
}

// --- minimap and route line ------------------------------------------------------------

void SalePurchaseManager::SetDriverCamera() { RouteGuide::OnFoot(Route(), ListingEditor::Listed()); }

// Besides the line, this switches the home marker on and puts the minimap on `from`, replacing
// whatever OnFoot had set.
void SalePurchaseManager::SetVehicleHomePosition(eng::Transform* from) { RouteGuide::CarHome(Route(), from); }

void SalePurchaseManager::EnableMapDriverCamera() {
  // The line keeps its ends; the map target and the footpath colliders are what change.
  RouteGuide::MapOnDriver(Route());
  FootPathOnFoot(true);
}

void SalePurchaseManager::SetVehicleCamera(eng::Transform* target) { RouteGuide::MapOn(Route(), target); }

// --- the computer's pages ------------------------------------------------------------------

void SalePurchaseManager::ShowMainPage() { Pages().Open(); }
void SalePurchaseManager::HideMainPage() { Pages().Close(); }
void SalePurchaseManager::ShowWebPage() { Pages().ShowWeb(); }
void SalePurchaseManager::HideWebPage() { Pages().HideWeb(); }
void SalePurchaseManager::ShowSkillsPage() { Pages().ShowSkills(); }
void SalePurchaseManager::HideSkillsPage() { Pages().HideSkills(); }
void SalePurchaseManager::ShowUpgradePage() { Pages().ShowUpgrade(); }
void SalePurchaseManager::HideUpgradePage() { Pages().HideUpgrade(); }

// --- fade --------------------------------------------------------------------------------------

void SalePurchaseManager::FadeImageShort(bool fadeAway) { StartRoutine(_FadeImageShort(fadeAway)); }

// The inner routine is kept in a local so that it lives in this coroutine's frame for the whole
// wait.
eng::Routine SalePurchaseManager::_FadeImageShort(bool fadeAway) {
  eng::Routine fade = ScreenFade::Run(_fadeImage, fadeAway);
  co_await fade;
}

// --- modes, loading, pause ------------------------------------------------------------------

void SalePurchaseManager::ShowModesPanel(bool condition) { SetShown(_modesPanel, condition); }

void SalePurchaseManager::LoadMode(std::string modeName) {
  // Payment comes first, so a refusal leaves the controls up and starts no loading. The name is
  // read here before it is moved into the routine below, after which it must not be used.
  if (!DealerTrips::PayForMode(modeName, _rewrdPanelDriver)) return;
  SetShown(driverCanvasControls, false);
  StartRoutine(LoadAsync(std::move(modeName)));
  BasicRequireFunction();
}

eng::Transform* SalePurchaseManager::BusStopAfterTransform() {
  // A refused payment returns null, which MainPlayer takes as "do not move". positionCount is
  // static, so the place reached in the list outlasts this object when the scene is loaded again.
  if (!DealerTrips::PayForRide(_rewrdPanelDriver)) return nullptr;
  Click();
  return DealerTrips::NextPlace(_busStopAfter, positionCount);
}

// The name is taken by value because the coroutine's frame has to own it: the caller's string may
// be gone before the routine finishes. The advert placement uses the name as asked for, while
// SceneFor turns it into the scene to load.
eng::Routine SalePurchaseManager::LoadAsync(std::string _sceneName) {
  if (SoundBase* s = SoundBase::_instance.get()) s->Stop();
  Click();
  SetShown({_challengePanel, _rideCompletePanel, _modesPanel}, false);
  LoadingScreen::Options load;
  load.placement = "_Loading_" + _sceneName;  // the name asked for, the restart's spelling too
  eng::Routine screen = LoadingScreen::Load({loading, loadingBar, loadingPer}, DealerTrips::SceneFor(_sceneName), load);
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
  // Leave receives the music value saved in Start. LoadMode, Home and both branches of RestartGame
  // come through here.
  PauseFlow::Leave(music);
  Click();
}

void SalePurchaseManager::Home() {
  // Unlike LoadMode, going home asks for no payment.
  StartRoutine(LoadAsync(kMainScene));
  BasicRequireFunction();
}

void SalePurchaseManager::RestartGame() {
  // Static flags, so the request is still readable after the scene has been replaced.
  if (StuntModeManager::StuntPlaying) StuntModeManager::RestartStunt = true;
  // A modes-panel stunt always restarts in a fresh scene: a challenge flag
  // left up (its car parked off the course) must not take a parked car back.
  if (!playingStuntInGame || StuntModeManager::StuntPlaying) {
    // Reached when no challenge is running or when a modes-panel stunt is. The remaining case, a
    // challenge alone, stays in this scene and puts carToStunt through the challenge's Move again.
    StartRoutine(LoadAsync(kRestartSceneName));
    BasicRequireFunction();
  } else {
    BasicRequireFunction();
    StartRoutine(challenge.Move(Challenge(), carToStunt, playingStuntInGame));
  }
}

// --- adverts and rewards ------------------------------------------------------------------------

void SalePurchaseManager::CallForRewarded() {
  Click();
  eng::Ref<SalePurchaseManager> self(this);
  // No cash is added here; it comes from the callback, which does nothing if this controller is
  // gone by then.
  ModeAdverts::Rewarded(this, FreeCashOffer::kPlacement, [self] { if (self) self->AddCashAfterReward(); });
}

void SalePurchaseManager::AddCashAfterReward() {
  eng::Application::ReleaseUnusedAssets();
  FreeCashOffer::Grant({_rewrdPanelDriver, _rewrdPanelDriving, _rewrdPanelOnBuy, _rewrdPanelOnSkillPage}, kRewardedCash);
}

void SalePurchaseManager::CallForInterstitial() {
  Click();
  ModeAdverts::Interstitial("_CrossReward");
}

void SalePurchaseManager::StaticAdInterstitial(std::string text) { ModeAdverts::Interstitial(text); }

void SalePurchaseManager::ShowRideComplete(int reward) {
  // Kept because doubling is a separate, later step that has no reward argument of its own.
  levelReward = reward;
  eng::Application::ReleaseUnusedAssets();
  CompletePanel::Show(CompleteParts(), reward, bonus);
}

void SalePurchaseManager::DoubleRewardCall() {
  Click();
  eng::Ref<SalePurchaseManager> self(this);
  ModeAdverts::Rewarded(this, CompletePanel::kDoublePlacement, [self] { if (self) self->DoubleRewardGranted(); });
}

// Needs ShowRideComplete to have stored the reward first. The bonus is not passed on, so it plays
// no part in this call.
void SalePurchaseManager::DoubleRewardGranted() { CompletePanel::GrantDouble(CompleteParts(), levelReward); }

// --- listing -------------------------------------------------------------------------------------

void SalePurchaseManager::UpdateVehicleStatus(std::string vehicleName, float price) {
  // Despite its name this is the price paid, the base that SetPrice hands to ChoosePreset. The
  // asking price is kept in GameConstants::CarPrice.
  fixPrice = price;
  ListingEditor::Describe(Listing(), vehicleName, price);
}

void SalePurchaseManager::ShowFixPricePanel() {
  Click();
  ListingEditor::OpenPresets(Listing());
}

void SalePurchaseManager::SetPrice(int priceCount) {
  // A true result clears an earlier refusal. A count outside 1..3, such as 4, returns false and
  // leaves priceRefused as it was, since no new price was shown.
  if (ListingEditor::ChoosePreset(Listing(), fixPrice, priceCount, CanList())) priceRefused = false;
  Click();
}

void SalePurchaseManager::UpdatePostTitles() { ListingEditor::StoreTitle(Listing()); }

// Writes the flag both ways: a confirmed price clears it, a refused one sets it.
void SalePurchaseManager::UpdatePrice() { priceRefused = !ListingEditor::ConfirmTypedPrice(Listing(), CanList()); }

// priceRefused is left alone, because nothing is confirmed until the edit ends.
void SalePurchaseManager::PriceTyped() { ListingEditor::PreviewTypedPrice(Listing(), CanList()); }

// A stored listing counts even with no car in hand. That can happen after a reload, when Restore
// drops a car that has no active seller in this town.
bool SalePurchaseManager::CanList() const { return !vehiclesInHand.empty() || ListingEditor::Listed(); }

void SalePurchaseManager::CallBuyerAfterPriceSet() {
  // A sold car is gone: with nothing in hand there is nothing to list.
  if (!CanList()) {
    SetShown(_putOnSaleBtn, false);
    return;
  }
  // The pitch quotes the price field, so it is set while that field still holds the price being
  // listed.
  ListingEditor::SetPitch(Listing());
  SetShown({_mainPage, _updatePage, _notOnSaleBtn}, false);
  // These two keys are the listing as a later Start finds it: the first makes it count as listed,
  // the second gives UpdatePriceOnStart its price.
  PlayerPrefs::SetInt(PlayerPrefsHandler::Car_Sell, 1);
  PlayerPrefs::SetFloat(PlayerPrefsHandler::Car_ForSalePrice, GameConstants::CarPrice);
  // With a buyer already called, pressing the button again updates the pitch and the stored price
  // but calls no second buyer.
  if (!buyerCalled) {
    PutOnSale(true);
    ModeAdverts::Interstitial("BuyCar");
  }
  // PutOnSale(true) has already done this; the call matters when a buyer was called earlier and
  // that branch was skipped.
  Pages().BackOnFoot();
}

void SalePurchaseManager::PutOnSale(bool showLoading) {
  SetShown(_webPage, false);
  SetShown(_pointingFinger, false);
  // True comes from the computer, so the pages have to be left. False comes from the scene's
  // start, where bringing the on-foot controls up is enough.
  if (showLoading) {
    Pages().BackOnFoot();
  } else {
    SetShown(driverCanvasControls, true);
  }
  // Tested here as well as by the callers, because PutOnSale can also be run by name. The flag
  // stays up until SaleVehicle lowers it.
  if (!buyerCalled) CallBuyer();
  buyerCalled = true;
}

void SalePurchaseManager::UpdatePriceOnStart() {
  // Loaded before ShowStored, which shows the price as part of the listing.
  GameConstants::CarPrice = PlayerPrefs::GetFloat(PlayerPrefsHandler::Car_ForSalePrice);
  // Start has checked this already; the test covers calls by name.
  if (!ListingEditor::Listed()) return;
  ListingEditor::ShowStored(Listing());
  if (!buyerCalled) PutOnSale(false);
}

void SalePurchaseManager::SaleVehicle(int price) {
  FadeImageShort(true);
  RemoveVehicle();
  // The store still lists the car at this point, so OnFoot hides the bus stop. It is switched on
  // again near the end of this method.
  SetDriverCamera();
  ListingEditor::Clear(Listing());
  AddCashReward(price);
  // Lets the next listing call a buyer.
  buyerCalled = false;
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(_bonusSound, kBonusVolume);
  SoledVehicles += 1;
  // The count is zeroed before the restart because it is static and would otherwise carry over.
  // RestartGame starts its work as a routine and returns, so the record and the store are still
  // updated below. A sale that restarts asks for no "SaleCar" advert.
  if (SoledVehicles >= kSalesBeforeReload) {
    SoledVehicles = 0;
    RestartGame();
  } else {
    ModeAdverts::Interstitial("SaleCar");
  }
  AddRecordSold();
  if (_busStop) _busStop->gameObject().SetActive(true);
  // Must stay after AddRecordSold, which writes Car_Sell as 0 and would bring the key back. With
  // both gone, the next Start finds no listing.
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::Car_ForSalePrice);
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::Car_Sell);
}

void SalePurchaseManager::AddRecordSold() {
  // Without a card there is nothing to keep in recordsList, yet the sale is still counted below,
  // so the two numbers can differ.
  if (eng::SceneObject* card = ListingEditor::AddSoldCard(Listing(), _recordContentPanel.get())) recordsList.push_back(card);
  vehicelSoldCount += 1;
  // Strictly more than the limit: at exactly kScrollAfterRecords sales, scrolling is still off.
  if (_recordScrollRect) _recordScrollRect->SetEnabled(vehicelSoldCount > kScrollAfterRecords);
  PlayerPrefs::SetInt(PlayerPrefsHandler::Car_Sell, 0);
}

// --- buyers -------------------------------------------------------------------------------------------

void SalePurchaseManager::CallBuyer() {
  if (!_buyers.empty()) {
    // Guards the index used below: with 3 buyers, a count of 5 or -1 becomes 0.
    if (buyersCount < 0 || buyersCount >= static_cast<int>(_buyers.size())) buyersCount = 0;
    if (eng::SceneObject* buyer = _buyers[static_cast<std::size_t>(buyersCount)].get())
      Buyer::WalkTo(*buyer, _buyerPosition.get());
    // Done even when the chosen entry was null, so an empty slot does not hold up the next call.
    buyersCount = NextPositionIndex(buyersCount, static_cast<int>(_buyers.size()));
  }
  // The line is pointed at the buyer's spot even if no buyer could be sent.
  RouteGuide::ToBuyer(Route());
}

// --- the challenge offered after a purchase ------------------------------------------------------------

void SalePurchaseManager::Accept() {
  Click();
  // The answer is given before the move starts. Decline makes the same call with false and starts
  // no move, while RestartGame repeats the move without a new answer.
  challenge.Answer(Challenge(), carToStunt, true);
  StartRoutine(challenge.Move(Challenge(), carToStunt, playingStuntInGame));
}

void SalePurchaseManager::Decline() {
  Click();
  // carToStunt is kept, so the declined car stays in hand and can still be listed.
  challenge.Answer(Challenge(), carToStunt, false);
}

}  // namespace game
