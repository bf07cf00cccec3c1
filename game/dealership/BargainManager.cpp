/*
 * Runs the price negotiation from typed text to a purchase or a refusal. BargainOnPriceToBuy opens
 * the panel and loads the number of offers, UpdatePriceToBuy turns the field's text into an offer,
 * and ShowBargainConversation checks it and starts the accepting or the refusing routine. While a
 * routine runs, the answering flag keeps the offer fixed. Acceptance ends in Buy, which puts the
 * agreed price in CarPriceToBargain and raises BuyCarEvent; DontBuy can break off at any point.
 */
#include "game/dealership/BargainManager.h"
#include "game/dealership/TypedNumber.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/ConversationBubbles.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/modes/UiRefs.h"

namespace game {

ENG_REFLECTION(BargainManager) {
  t.Static("Instance", &BargainManager::Instance)
      .Static("CarPriceToBargain", &BargainManager::CarPriceToBargain)
      .Field("_bargainBg", &BargainManager::_bargainBg)
      .Field("_conversationTextPanel", &BargainManager::_conversationTextPanel)
      .Field("_bargainPanel", &BargainManager::_bargainPanel)
      .Field("_conversationBargainTextPanel", &BargainManager::_conversationBargainTextPanel)
      .Field("_objectsToHide", &BargainManager::_objectsToHide)
      .Field("_bargainPriceText", &BargainManager::_bargainPriceText)
      .Field("_bargainBtnToSetPrice", &BargainManager::_bargainBtnToSetPrice)
      .Field("_priceTextToChangeToBuy", &BargainManager::_priceTextToChangeToBuy)
      .Field("_textsToChangeForLessOffer", &BargainManager::_textsToChangeForLessOffer)
      .Field("_conversationToBuyBargain", &BargainManager::_conversationToBuyBargain)
      .Field("bargainPriceToBuy", &BargainManager::bargainPriceToBuy)
      .Field("normalPosition", &BargainManager::normalPosition)
      .Field("mainTexts", &BargainManager::mainTexts)
      .Field("countToBargain", &BargainManager::countToBargain)
      .Field("offerRefused", &BargainManager::offerRefused)
      .Field("answering", &BargainManager::answering)
      .Field("agreedOffer", &BargainManager::agreedOffer)
      .Op("BargainOnPriceToBuy", &BargainManager::BargainOnPriceToBuy)
      .Op("UpdatePriceToBuy", &BargainManager::UpdatePriceToBuy)
      .Op("ShowBargainConversation", &BargainManager::ShowBargainConversation)
      .Op("DontBuy", &BargainManager::DontBuy)
      .Op("TextsBackAtNormalPosition", &BargainManager::TextsBackAtNormalPosition);
}


bool BargainManager::ReadOffer(const std::string& text, float& out) { return TypedNumber::Read(text, out); }

// With an asking price of 1000, an offer of 1000 is still considered, while 0 or 1001 is not.
bool BargainManager::OfferIgnored(float offer, int offersLeft, int askedPrice) {
  return offer <= 0.f || offersLeft <= 0 || offer > static_cast<float>(askedPrice);
}

// Compares with the lowest acceptable price, not the offer: asked 5000 at level 3 needs 4700, so
// 4700 passes even when 5000 is offered. The 64-bit arithmetic keeps the product and the
// difference from overflowing int.
bool BargainManager::CashTooLow(int money, int askedPrice, int level) {
  return static_cast<long long>(money) < static_cast<long long>(askedPrice) - static_cast<long long>(level) * kDiscountPerLevel;
}

// The limit is inclusive: asked 5000 at level 3, 4700 is accepted and 4699 refused. At level 0
// only the full price passes. Both values convert to double exactly, so a fraction in the offer is
// not lost before the comparison.
bool BargainManager::Accepts(int askedPrice, float offer, int level) {
  return static_cast<double>(askedPrice) - static_cast<double>(offer) <= static_cast<double>(level) * kDiscountPerLevel;
}

// Tests the count, not the level. This works because the count starts as the level: 7 stays 7,
// while 3 goes to 2.
int BargainManager::OffersAfterOne(int offersLeft) { return offersLeft != kUnlimitedLevel ? offersLeft - 1 : offersLeft; }

std::string BargainManager::RequestText(float offer) {
  return "The price is high,Can you lower it to <b><color=yellow>" + eng::Format::Plain(offer) + "$</color></b>? Dollers.";
}

// 4750.9 becomes 4750. The limits are tested before the cast because converting an out-of-range
// double to int is undefined; an infinite or NaN offer gives 0.
int BargainManager::AgreedPrice(float offer) {
  if (!std::isfinite(offer)) return 0;
  const double t = std::trunc(static_cast<double>(offer));
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}

// Positions, lines and the text colour are captured here, before a conversation can change them;
// the later resets rely on these copies.
void BargainManager::Start() {
  Instance = this;
  normalPosition = ConversationBubbles::RestingPosition(_conversationToBuyBargain);
  StoreOldConversation();
  if (_bargainPriceText && _bargainPriceText->textComponent) fieldTextColor_ = _bargainPriceText->textComponent->color;
}

// Marks unreadable input only; a refusal by the seller does not set this flag. While it is set,
// ShowBargainConversation ignores the call.
void BargainManager::ShowRefused(bool refused) {
  offerRefused = refused;
  if (_bargainPriceText && _bargainPriceText->textComponent)
    _bargainPriceText->textComponent->color = refused ? refusedColor : fieldTextColor_;
}

void BargainManager::OnDestroy() {
  // Clears the reference only if it is still this one, so a manager that started later stays
  // registered.
  if (Instance.get() == this) Instance = nullptr;
}

void BargainManager::StoreOldConversation() {
  mainTexts.clear();
  // A missing text is stored as an empty string to keep both lists aligned by index.
  for (const auto& t : _textsToChangeForLessOffer) mainTexts.push_back(t ? t->text : std::string());
}

void BargainManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

void BargainManager::SetOfferButton(bool on) {
  if (_bargainBtnToSetPrice) _bargainBtnToSetPrice->interactable = on;
}

void BargainManager::BargainOnPriceToBuy() {
  Click();
  SetShown(_bargainBg, false);
  SetShown(_bargainPanel, true);
  for (const auto& o : _objectsToHide) SetShown(o, false);
  // Every opening grants a full set of offers: level 3 gives three, level 0 none.
  countToBargain = GameConstants::BargainLevel;
}

void BargainManager::LockOfferField(bool locked) {
  // Set before the null check, so the guards on answering hold even without an input field.
  answering = locked;
  if (!_bargainPriceText) return;
  if (locked) _bargainPriceText->DeactivateInputField();
  _bargainPriceText->interactable = !locked;
}

void BargainManager::UpdatePriceToBuy() {
  if (answering) return;  // the offer on the table is the one the seller is answering
  const std::string text = _bargainPriceText ? _bargainPriceText->text : std::string();
  if (text.empty()) {
    ShowRefused(false);
    SetOfferButton(false);
    // Zero makes OfferIgnored reject a request made with an empty field.
    bargainPriceToBuy = 0.f;
    return;
  }
  float v = 0.f;
  if (!ReadOffer(text, v)) {
    // Not a number (pasted text, or too large): the offer stays as it was,
    // the offer button is hidden from use and the field reads as refused.
    ShowRefused(true);
    SetOfferButton(false);
    return;
  }
  ShowRefused(false);
  // The number is kept even if it can't be offered: at an asking price of 5000, "5100" is stored
  // but leaves the button off.
  bargainPriceToBuy = v;
  // Only an offer the seller would answer lights the button: none once the
  // last allowed offer was refused, none above the asking price.
  SetOfferButton(!offerRefused && !OfferIgnored(v, countToBargain, CarPriceToBargain));
}

void BargainManager::ShowBargainConversation() {
  const float offer = bargainPriceToBuy;
  // Repeats the button's conditions, because this operation can also be called without going
  // through the button.
  if (answering || offerRefused || OfferIgnored(offer, countToBargain, CarPriceToBargain)) return;
  Click();
  const int level = GameConstants::BargainLevel;
  // Checked before the offer is counted, so a player short of cash doesn't lose an attempt.
  if (CashTooLow(PlayerPrefs::GetInt(PlayerPrefsHandler::money), CarPriceToBargain, level)) {
    if (SalePurchaseManager* c = SalePurchaseManager::Instance.get()) SetShown(c->_rewrdPanelOnBuy, true);
    return;
  }
  countToBargain = OffersAfterOne(countToBargain);
  TextsBackAtNormalPosition();
  // An earlier refusal may have overwritten some of these lines, so the originals go back before
  // the next exchange.
  for (std::size_t i = 0; i < _textsToChangeForLessOffer.size() && i < mainTexts.size(); ++i)
    if (_textsToChangeForLessOffer[i]) _textsToChangeForLessOffer[i]->text = mainTexts[i];
  // Follows the restore loop, so the request survives if this text is also in that list.
  if (_priceTextToChangeToBuy) _priceTextToChangeToBuy->text = RequestText(offer);
  SetShown(_conversationBargainTextPanel, true);
  SetShown(_conversationTextPanel, false);
  SetOfferButton(false);
  LockOfferField(true);
  if (Accepts(CarPriceToBargain, offer, level)) {
    agreedOffer = offer;
    StartRoutine(StartConversationToBuyBargain());
  } else {
    StartRoutine(StartConversationForLessRate());
  }
}

eng::Routine BargainManager::StartConversationToBuyBargain() {
  co_await ConversationBubbles::SlideIn(_conversationToBuyBargain, kAcceptFirstWait, kStep);
  co_await eng::Seconds(kAcceptHold);
  Buy();
}

eng::Routine BargainManager::StartConversationForLessRate() {
  // Only the second and third lines change; ShowBargainConversation restores them on the next
  // offer.
  if (_textsToChangeForLessOffer.size() > 1 && _textsToChangeForLessOffer[1]) _textsToChangeForLessOffer[1]->text = kRefusal1;
  if (_textsToChangeForLessOffer.size() > 2 && _textsToChangeForLessOffer[2]) _textsToChangeForLessOffer[2]->text = kRefusal2;
  co_await ConversationBubbles::SlideIn(_conversationToBuyBargain, kRefuseFirstWait, kStep);
  co_await eng::NextFrame();
  LockOfferField(false);
  // After the last offer the count is 0 and the button stays off; UpdatePriceToBuy then keeps it
  // off too, through OfferIgnored.
  if (countToBargain > 0) SetOfferButton(true);
}

void BargainManager::Buy() {
  // Written before BuyCarEvent is raised, so listeners find the agreed price instead of the asking
  // price.
  CarPriceToBargain = AgreedPrice(agreedOffer);
  LockOfferField(false);
  SetUpTextPanels();
  TextsBackAtNormalPosition();
  // The seller's controls come back with the closed panel: should the seller
  // find the cash short, the player can still buy later or decline.
  for (const auto& o : _objectsToHide) SetShown(o, true);
  BuyCarEvent.Raise();
}

void BargainManager::DontBuy() {
  // Comes first: an accepting routine still waiting would otherwise reach Buy after the player
  // declined. The stopped routine can no longer unlock the field, so the next line does it.
  StopAllRoutines();
  LockOfferField(false);
  TextsBackAtNormalPosition();
  DontBuyCarEvent.Raise();
  SetUpTextPanels();
}

// Leaves _objectsToHide alone; Buy shows those objects itself.
void BargainManager::SetUpTextPanels() {
  SetShown(_conversationBargainTextPanel, false);
  SetShown(_bargainPanel, false);
  SetShown(_bargainBg, true);
  SetShown(_conversationTextPanel, true);
}

void BargainManager::TextsBackAtNormalPosition() { ConversationBubbles::PutBack(_conversationToBuyBargain, normalPosition); }

}  // namespace game
