/*
 * Handles a buyer character from the player's approach to a sale or a refusal. Entering the
 * trigger fixes the offer and binds the buttons, Talk switches to the dealer camera and slides in
 * the conversation, and the answer buttons lead to SaleCar or DontSale. Both put the driving view
 * and the bubbles back before handing over to SalePurchaseManager. The static count is shared by
 * all buyers and varies the discount from one talk to the next.
 */
#include "game/world/TalkShot.h"
#include "game/dealership/Buyer.h"

#include <cmath>
#include <climits>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/ConversationBubbles.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/modes/UiRefs.h"

namespace game {

ENG_REFLECTION(Buyer) {
  t.Field("_conversationBuyer", &Buyer::_conversationBuyer)
      .Field("_buttonsBuyer", &Buyer::_buttonsBuyer)
      .Field("_priceText", &Buyer::_priceText)
      .Field("_buttonConversation", &Buyer::_buttonConversation)
      .Field("_dealerCamera", &Buyer::_dealerCamera)
      .Field("_dealer", &Buyer::_dealer)
      .Field("_dealerResetPosition", &Buyer::_dealerResetPosition)
      .Field("conversationsToSellParent", &Buyer::conversationsToSellParent)
      .Field("driver", &Buyer::driver)
      .Field("_driverCamera", &Buyer::_driverCamera)
      .Field("_driverCanvasControl", &Buyer::_driverCanvasControl)
      .Field("normalPosition", &Buyer::normalPosition)
      .Static("count", &Buyer::count)
      .Field("offer", &Buyer::offer)
      .Op("Talk", &Buyer::Talk)
      .Op("SaleCar", &Buyer::SaleCar)
      .Op("DontSale", &Buyer::DontSale);
}


// Only a price strictly above kHagglesAbove is reduced: step 2 takes off twice kStepCash. A price
// equal to the limit is offered in full.
float Buyer::OfferFor(float askingPrice, int step) {
  if (askingPrice > kHagglesAbove) return askingPrice - kStepCash * static_cast<float>(step);
  return askingPrice;
}

std::string Buyer::ReplyFor(float askingPrice, float offerMade) {
  const std::string price = "<b><color=yellow>" + eng::Format::Plain(offerMade) + "$</color></b>";
  // Uses the same threshold as OfferFor, so the wording fits the amount only if both get the same
  // asking price.
  if (askingPrice > kHagglesAbove) return "The price is not within my budget. Can you lower it to " + price + "?";
  return "The price is within my budget. I would love to buy this vehicle at " + price + " price.";
}

// Cycles from 1 to kLastStep and back to 1. With a last step of 4, 3 gives 4 and 4 gives 1.
int Buyer::NextStep(int step) { return step > kLastStep - 1 ? 1 : step + 1; }

// Drops the fraction, so 1999.9 pays 1999. NaN pays 0, while infinities end at the int limits
// through the comparisons, which also keep the cast in range.
int Buyer::Payment(float offerMade) {
  if (std::isnan(offerMade)) return 0;
  const double t = std::trunc(static_cast<double>(offerMade));
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}

bool Buyer::CarListed() { return PlayerPrefs::GetInt(PlayerPrefsHandler::Car_Sell) == 1; }

void Buyer::WalkTo(eng::SceneObject& buyer, const eng::Transform* spot) {
  // The object is activated and its agent enabled before a destination is set. Without a spot no
  // destination is given, but the walking animation still starts.
  buyer.SetActive(true);
  if (auto* agent = buyer.GetComponent<eng::NavMeshAgent>()) {
    agent->SetEnabled(true);
    if (spot) agent->SetDestination(spot->position());
  }
  if (auto* animator = buyer.GetComponent<eng::Animator>()) animator->SetBool("Move", true);
}

void Buyer::Start() {
  normalPosition = ConversationBubbles::RestingPosition(_conversationBuyer);
  // Takes the scene's shared objects from the manager; without one, these fields keep the values
  // they already had.
  if (SalePurchaseManager* c = SalePurchaseManager::Instance.get()) {
    conversationsToSellParent = c->conversationsToSellParent;
    _driverCamera = c->driverCamera;
    _driverCanvasControl = c->driverCanvasControls;
  }
}

void Buyer::BindButtons() {
  eng::Ref<Buyer> self(this);
  auto bind = [](const eng::Ref<eng::SceneObject>& o, std::function<void()> fn) {
    if (!o) return;
    if (eng::Button* b = o->GetComponent<eng::Button>()) {
      // Clearing first keeps one listener per button. The trigger can be entered many times, and
      // stacked listeners would run SaleCar more than once per tap.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(std::move(fn));
    }
  };
  bind(_buttonConversation, [self] { if (self) self->Talk(); });
  // Order matters in this list: the first button sells, the second declines.
  if (_buttonsBuyer.size() > 0) bind(_buttonsBuyer[0], [self] { if (self) self->SaleCar(); });
  if (_buttonsBuyer.size() > 1) bind(_buttonsBuyer[1], [self] { if (self) self->DontSale(); });
}

void Buyer::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Only a listed car is for sale: a buyer reached again after the sale (it
  // stays where it stopped) has nothing to buy, and must not pay for the
  // asking price still held from the last listing.
  if (!CarListed()) return;
  BindButtons();
  // The offer is fixed now, from the asking price and the shared step.
  const float asking = GameConstants::CarPrice;
  // Reading count does not advance it, so a player who leaves without talking and comes back at
  // the same asking price gets the same offer, unless another talk has moved the step.
  offer = OfferFor(asking, count);
  if (_priceText) _priceText->text = ReplyFor(asking, offer);
  driver = &other.gameObject();
  SetShown(_buttonConversation, true);
}

void Buyer::OnTriggerExit(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Only the talk button is unbound; offer, driver and the answer buttons keep their values for a
  // conversation already under way.
  if (_buttonConversation)
    if (eng::Button* b = _buttonConversation->GetComponent<eng::Button>()) b->onClick.RemoveAllListeners();
  SetShown(_buttonConversation, false);
}

void Buyer::Talk() {
  SetShown(_buttonConversation, false);
  SetShown(_driverCanvasControl, false);
  SetShown(_driverCamera, false);
  // The two on their marks a step apart, the camera where it sees both faces.
  TalkShot::Apply(driver.get(), _dealer.get(), _dealerCamera.get());
  SetShown(_dealerCamera, true);
  StartRoutine(StartConversation());
  // The current offer was fixed on entering the trigger, so this step affects only later
  // approaches, to this buyer or another.
  count = NextStep(count);
  Click();
}

eng::Routine Buyer::StartConversation() {
  SetShown(conversationsToSellParent, true);
  co_await ConversationBubbles::SlideIn(_conversationBuyer, kFirstWait, kStep);
  // The answer buttons appear only once the bubbles have slid in, so the player can't answer
  // before the offer is shown.
  for (const auto& b : _buttonsBuyer) SetShown(b, true);
}

void Buyer::DontSale() {
  SetShown(conversationsToSellParent, false);
  PutBubblesBack();
  for (const auto& b : _buttonsBuyer) SetShown(b, false);
  SetShown(_driverCanvasControl, true);
  SetShown(_driverCamera, true);
  SetShown(_dealerCamera, false);
  SetShown(_dealer, false);
  ResetDealer();
  // Asked for only after the view is restored and the dealer is back at the reset position.
  if (SalePurchaseManager* c = SalePurchaseManager::Instance.get()) c->CallBuyer();
  Click();
}

void Buyer::SaleCar() {
  PutBubblesBack();
  for (const auto& b : _buttonsBuyer) SetShown(b, false);
  SetShown(conversationsToSellParent, false);
  SetShown(_dealerCamera, false);
  SetShown(_dealer, false);
  SetShown(driver, true);
  SetShown(_driverCanvasControl, true);
  SetShown(_driverCamera, true);
  ResetDealer();
  // Pays the offer stored on entering the trigger. Working it out again here would give another
  // amount, because Talk has already advanced count. Without a manager the conversation closes and
  // no sale is made.
  if (SalePurchaseManager* c = SalePurchaseManager::Instance.get()) c->SaleVehicle(Payment(offer));
  Click();
}

void Buyer::PutBubblesBack() { ConversationBubbles::PutBack(_conversationBuyer, normalPosition); }

void Buyer::ResetDealer() {
  // Needs both references; if either is missing, the dealer stays where the talk left it.
  if (_dealer && _dealerResetPosition)
    _dealer->transform().SetPositionAndRotation(_dealerResetPosition->position(), _dealerResetPosition->rotation());
}

void Buyer::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

}  // namespace game
