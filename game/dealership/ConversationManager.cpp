/*
 * Runs one seller's talk from the player's approach to a purchase or a refusal. Entering the
 * trigger fills in the pitch and binds the buttons to this seller; Talk then subscribes to the
 * bargaining events, switches to the dealer camera and starts the bubbles. BuyCar and DontBuy are
 * reached from the answer buttons or from those events, and both stop the routine and reset the
 * bubbles. The price travels through the static BargainManager::CarPriceToBargain, which Talk sets
 * and BuyCar reads, so Talk has to come first.
 */
#include "game/world/TalkShot.h"
#include "game/dealership/ConversationManager.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingCamera.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/BargainManager.h"
#include "game/dealership/ConversationBubbles.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/world/CameraSettings.h"
#include "game/modes/UiRefs.h"

namespace game {

ENG_REFLECTION(ConversationManager) {
  t.Field("_conversations", &ConversationManager::_conversations)
      .Field("_buttons", &ConversationManager::_buttons)
      .Field("_priceText", &ConversationManager::_priceText)
      .Field("conversationsToBuyParent", &ConversationManager::conversationsToBuyParent)
      .Field("_buttonConversation", &ConversationManager::_buttonConversation)
      .Field("_dealerCamera", &ConversationManager::_dealerCamera)
      .Field("_dealer", &ConversationManager::_dealer)
      .Field("_vehicleController", &ConversationManager::_vehicleController)
      .Field("_cameraSettings", &ConversationManager::_cameraSettings)
      .Field("_vehiclePrice", &ConversationManager::_vehiclePrice)
      .Field("_brand", &ConversationManager::_brand)
      .Field("_model", &ConversationManager::_model)
      .Field("_year", &ConversationManager::_year)
      .Field("_km", &ConversationManager::_km)
      .Field("_brandTitle", &ConversationManager::_brandTitle)
      .Field("_modelNumber", &ConversationManager::_modelNumber)
      .Field("_yearNumber", &ConversationManager::_yearNumber)
      .Field("_driven", &ConversationManager::_driven)
      .Field("_yearRecordNumber", &ConversationManager::_yearRecordNumber)
      .Field("_drivenOnRecord", &ConversationManager::_drivenOnRecord)
      .Field("_priceOnRecord", &ConversationManager::_priceOnRecord)
      .Field("_driverCamera", &ConversationManager::_driverCamera)
      .Field("_driverCanvasControl", &ConversationManager::_driverCanvasControl)
      .Field("drivingControls", &ConversationManager::drivingControls)
      .Field("drivingCamera", &ConversationManager::drivingCamera)
      .Field("driver", &ConversationManager::driver)
      .Field("normalPosition", &ConversationManager::normalPosition)
      .Op("Talk", &ConversationManager::Talk)
      .Op("BuyCar", &ConversationManager::BuyCar)
      .Op("DontBuy", &ConversationManager::DontBuy);
}

namespace {
eng::Button* ButtonOn(const eng::Ref<eng::SceneObject>& o) { return o ? o->GetComponent<eng::Button>() : nullptr; }
}  // namespace

std::string ConversationManager::PitchText(float price) {
  return "Trust me, you need to buy this car! And the Price? Only <b><color=yellow>" + eng::Format::Plain(price) +
         "$</color></b>! Where will you find a deal like this.";
}

std::string ConversationManager::RecordPriceText(float price) { return "Price:" + eng::Format::Plain(price) + "$"; }

// Money equal to the price is enough: 500 pays 500, 499 does not.
bool ConversationManager::CanPay(int money, int price) { return price <= money; }

void ConversationManager::Start() {
  // Has to be read while the bubbles still rest, since PutBubblesBack later returns every bubble
  // to this X. The bubbles must therefore be assigned before Start runs.
  normalPosition = ConversationBubbles::RestingPosition(_conversations);
  // Without a controller the fields keep whatever the scene gave them.
  if (SalePurchaseManager* c = SalePurchaseManager::Instance.get()) {
    conversationsToBuyParent = c->conversationsToBuyParent;
    _driverCamera = c->driverCamera;
    _driverCanvasControl = c->driverCanvasControls;
    drivingControls = c->drivingControls;
    drivingCamera = c->drivingCamera ? c->drivingCamera->GetComponent<eng::DrivingCamera>() : nullptr;
    driver = c->driver;
  }
}

// BuyCarEvent and DontBuyCarEvent belong to no single seller, so one that is switched off must
// leave them or it would stay registered.
void ConversationManager::OnDisable() { Unsubscribe(); }

void ConversationManager::BindButtons() {
  eng::Ref<ConversationManager> self(this);
  auto bind = [](eng::Button* b, std::function<void()> fn) {
    if (!b) return;
    // Clearing first keeps a second approach from stacking a second call on the same click. It
    // also drops the listeners of another seller who used these shared buttons before.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(fn));
  };
  bind(ButtonOn(_buttonConversation), [self] { if (self) self->Talk(); });
  if (_buttons.size() > 0) bind(ButtonOn(_buttons[0]), [self] { if (self) self->BuyCar(); });
  if (_buttons.size() > 1) bind(ButtonOn(_buttons[1]), [self] { if (self) self->DontBuy(); });
}

void ConversationManager::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The pitch label can be shared between sellers, so it is rewritten with this car's price on
  // every approach, before the talk button appears.
  SetLabel(_priceText, PitchText(_vehiclePrice));
  BindButtons();
  SetShown(_buttonConversation, true);
}

void ConversationManager::OnTriggerExit(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (eng::Button* b = ButtonOn(_buttonConversation)) b->onClick.RemoveAllListeners();
  // Only the first two buttons are cleared, the same two that BindButtons binds.
  for (std::size_t i = 0; i < _buttons.size() && i < 2; ++i)
    if (eng::Button* b = ButtonOn(_buttons[i])) b->onClick.RemoveAllListeners();
  SetShown(_buttonConversation, false);
}

// Done in Talk and not on approach, so that a bargain struck with one seller isn't answered by
// another the player never spoke to.
void ConversationManager::Subscribe() {
  Unsubscribe();  // never twice: a second Talk must not buy twice
  eng::Ref<ConversationManager> self(this);
  buySub_ = BargainManager::BuyCarEvent.Add([self] { if (self) self->BuyCar(); });
  dontBuySub_ = BargainManager::DontBuyCarEvent.Add([self] { if (self) self->DontBuy(); });
}

void ConversationManager::Unsubscribe() {
  if (buySub_) BargainManager::BuyCarEvent.Remove(buySub_);
  if (dontBuySub_) BargainManager::DontBuyCarEvent.Remove(dontBuySub_);
  // Zero stands for no subscription, which makes a repeated call harmless, as when BuyCar
  // unsubscribes and OnDisable follows.
  buySub_ = dontBuySub_ = 0;
}

void ConversationManager::Talk() {
  Subscribe();
  // Starts the deal from this seller's own price. BuyCar charges this static value, so a purchase
  // without bargaining still has a price, and one left from an earlier seller is replaced.
  BargainManager::CarPriceToBargain = BargainManager::AgreedPrice(_vehiclePrice);
  SetShown(_buttonConversation, false);
  SetShown(_driverCanvasControl, false);
  SetShown(_driverCamera, false);
  // The two on their marks a step apart, the camera where it sees both faces.
  TalkShot::Apply(driver.get(), _dealer.get(), _dealerCamera.get());
  SetShown(_dealerCamera, true);
  SetLabel(_priceOnRecord, RecordPriceText(_vehiclePrice));
  StartRoutine(StartConversation());
  Click();
}

eng::Routine ConversationManager::StartConversation() {
  SetShown(conversationsToBuyParent, true);
  // The answer buttons wait for the whole timetable: with two bubbles the slides start at 0.5 and
  // 1.1 seconds and the buttons appear at 1.8.
  co_await ConversationBubbles::SlideIn(_conversations, kFirstWait, kStep);
  for (const auto& b : _buttons) SetShown(b, true);
}

void ConversationManager::PutBubblesBack() { ConversationBubbles::PutBack(_conversations, normalPosition); }

void ConversationManager::DontBuy() {
  // Stopped before anything is hidden: a StartConversation still waiting on its bubbles would
  // otherwise show the answer buttons again after the talk is over.
  StopAllRoutines();
  PutBubblesBack();
  for (const auto& b : _buttons) SetShown(b, false);
  SetShown(conversationsToBuyParent, false);
  SetShown(_driverCanvasControl, true);
  SetShown(_driverCamera, true);
  SetShown(_dealerCamera, false);
  // The talk button isn't shown again here; it returns when the player next enters the trigger.
  Unsubscribe();
  Click();
}

void ConversationManager::BuyCar() {
  _vehiclePrice = static_cast<float>(BargainManager::CarPriceToBargain);
  const int price = BargainManager::CarPriceToBargain;
  SalePurchaseManager* controller = SalePurchaseManager::Instance.get();
  // Too little money opens the controller's panel and leaves early. The bubbles, buttons, cameras
  // and subscriptions stay as they are, so the player can press Buy again once the money suffices.
  if (!CanPay(PlayerPrefs::GetInt(PlayerPrefsHandler::money), price)) {
    if (controller) SetShown(controller->_rewrdPanelOnBuy, true);
    return;
  }
  StopAllRoutines();
  PutBubblesBack();
  for (const auto& b : _buttons) SetShown(b, false);
  SetShown(conversationsToBuyParent, false);
  SetShown(_dealerCamera, false);
  SetShown(_dealer, false);
  SetShown(driver, false);
  SetShown(drivingControls, true);
  eng::SceneObject* car = _vehicleController ? &_vehicleController->gameObject() : nullptr;
  if (car) {
    // Lifts whatever constraints held the parked car, so that physics can move it once its
    // controller is enabled and the engine started.
    if (eng::Rigidbody* body = car->GetComponent<eng::Rigidbody>()) body->constraints = eng::RigidbodyConstraints::None;
    _vehicleController->SetEnabled(true);
    _vehicleController->StartEngine();
  }
  if (drivingCamera) {
    // The target is set before the camera is switched on, so it wakes up already following this
    // car.
    drivingCamera->target = _vehicleController;
    drivingCamera->gameObject().SetActive(true);
  }
  CameraSetting();
  SetProperties();
  Unsubscribe();
  // The controller gets the price and the car; no money is deducted in this class. A seller
  // without a vehicle controller passes a null car.
  if (controller) controller->BuyVehicle(price, car);
  Click();
  // Kept last, because switching the object off also brings on OnDisable, and all the handover
  // above is done by then.
  gameObject().SetActive(false);
}

// Takes the price paid as an argument, since after bargaining it can differ from the asking price
// that Talk wrote on the same label.
void ConversationManager::ShowOnRecord(float pricePaid) {
  SetLabel(_yearRecordNumber, _year);
  SetLabel(_drivenOnRecord, _km);
  SetLabel(_priceOnRecord, RecordPriceText(pricePaid));
}

void ConversationManager::CameraSetting() {
  if (drivingCamera && _cameraSettings) _cameraSettings->ApplyTo(*drivingCamera);
}

// Year and distance go to two places, the car's card and the sales record. The same four strings
// are also stored in PlayerPrefs, so they can be read without this seller, who is switched off
// right after.
void ConversationManager::SetProperties() {
  SetLabel(_brandTitle, _brand);
  SetLabel(_yearNumber, _year);
  SetLabel(_modelNumber, _model);
  SetLabel(_driven, _km);
  SetLabel(_yearRecordNumber, _year);
  SetLabel(_drivenOnRecord, _km);
  PlayerPrefs::SetString(PlayerPrefsHandler::BrandTitle, _brand);
  PlayerPrefs::SetString(PlayerPrefsHandler::YearNumber, _year);
  PlayerPrefs::SetString(PlayerPrefsHandler::ModelNumber, _model);
  PlayerPrefs::SetString(PlayerPrefsHandler::Kilometer, _km);
}

void ConversationManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

}  // namespace game
