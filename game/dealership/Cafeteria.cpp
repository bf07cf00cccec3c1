/*
 * Runs a food order from the menu to the table. Entering the trigger opens the menu, and the three
 * dish methods all go through Order, which checks the cash, takes the price and starts timed
 * routines that carry the food from hand to counter to the eating cut scene. While an order runs,
 * haveBought blocks another and deal names the dish. CheckPurchasedDeal then shows that dish on
 * the table, and CanEatAgian clears the trays and unlocks ordering again.
 */
#include "game/dealership/Cafeteria.h"

#include <algorithm>
#include <climits>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/modes/ModeCash.h"
#include "game/modes/UiRefs.h"
#include "game/modes/Toast.h"

namespace game {

ENG_REFLECTION(Cafeteria) {
  t.Field("eatingCutScene", &Cafeteria::eatingCutScene)
      .Field("counterCam", &Cafeteria::counterCam)
      .Field("_mainCamera", &Cafeteria::_mainCamera)
      .Field("foodMenu", &Cafeteria::foodMenu)
      .Field("trayInHand", &Cafeteria::trayInHand)
      .Field("trayOnCounter", &Cafeteria::trayOnCounter)
      .Field("blackScreen", &Cafeteria::blackScreen)
      .Field("DealsInTrayHand", &Cafeteria::DealsInTrayHand)
      .Field("DealsInTrayCounter", &Cafeteria::DealsInTrayCounter)
      .Field("DealsInTrayOnTable", &Cafeteria::DealsInTrayOnTable)
      .Field("deal1", &Cafeteria::deal1)
      .Field("deal2", &Cafeteria::deal2)
      .Field("deal3", &Cafeteria::deal3)
      .Field("tacoPricetext", &Cafeteria::tacoPricetext)
      .Field("burgerPricetext", &Cafeteria::burgerPricetext)
      .Field("pizzaPricetext", &Cafeteria::pizzaPricetext)
      .Field("bartenderAnim", &Cafeteria::bartenderAnim)
      .Field("bartenderAudio", &Cafeteria::bartenderAudio)
      .Field("greetings", &Cafeteria::greetings)
      .Field("_tryAgainPanel", &Cafeteria::_tryAgainPanel)
      .Field("_rewardPanel", &Cafeteria::_rewardPanel)
      .Field("_currency", &Cafeteria::_currency)
      .Field("deal", &Cafeteria::deal)
      .Field("haveBought", &Cafeteria::haveBought)
      .Op("Burger", &Cafeteria::Burger)
      .Op("Pizza", &Cafeteria::Pizza)
      .Op("Taco", &Cafeteria::Taco)
      .Op("CheckPurchasedDeal", &Cafeteria::CheckPurchasedDeal)
      .Op("CanEatAgian", &Cafeteria::CanEatAgian)
      .Op("EatAgian", &Cafeteria::EatAgian)
      .Op("StartSalePurchase", &Cafeteria::StartSalePurchase)
      .Op("CloseMenu", &Cafeteria::CloseMenu)
      .Op("CallForRewarded", &Cafeteria::CallForRewarded)
      .Op("AddCashReward", &Cafeteria::AddCashReward);
}

namespace {
// An index outside the list is ignored, so callers can pass dish - 1 unchecked: dish 0 gives -1
// and a list shorter than the dish number shows nothing.
void ShowAt(const std::vector<eng::Ref<eng::SceneObject>>& v, int index, bool on) {
  if (index >= 0 && index < static_cast<int>(v.size())) SetShown(v[static_cast<std::size_t>(index)], on);
}
int Cash() { return PlayerPrefs::GetInt(PlayerPrefsHandler::money); }
}  // namespace

int Cafeteria::PriceOf(int dish, int burger, int pizza, int taco) {
  switch (dish) {
    case kBurger: return burger;
    case kPizza: return pizza;
    case kTaco: return taco;
    default: return 0;
  }
}

std::string Cafeteria::OrderPlacement(int dish) {
  switch (dish) {
    case kBurger: return "Order_Burger";
    case kPizza: return "Order_Pizza";
    case kTaco: return "Order_Taco";
    default: return "";
  }
}

void Cafeteria::Start() {
  SetShown(trayOnCounter, false);
  SetShown(trayInHand, false);
  if (burgerPricetext) burgerPricetext->text = eng::Format::Plain(deal1) + "$";
  if (pizzaPricetext) pizzaPricetext->text = eng::Format::Plain(deal2) + "$";
  if (tacoPricetext) tacoPricetext->text = eng::Format::Plain(deal3) + "$";
  if (_currency) _currency->text = eng::Format::Plain(Cash());
}

void Cafeteria::OnTriggerEnter(eng::Collider& other) {
  // While an order is being served, walking in again neither greets the player nor reopens the
  // menu.
  if (!other.CompareTag("Player") || haveBought) return;
  if (!greetings.empty() && bartenderAudio) {
    const int i = eng::Random::Range(0, static_cast<int>(greetings.size()));
    bartenderAudio->clip = greetings[static_cast<std::size_t>(i)];
    bartenderAudio->Play();
  }
  // Cash changes elsewhere in town (a sale, a purchase) while the stand
  // waits, so the menu shows the balance as it is when it opens.
  if (_currency) _currency->text = eng::Format::Plain(Cash());
  SetShown(foodMenu, true);
}

void Cafeteria::OnTriggerExit(eng::Collider& other) {
  if (other.CompareTag("Player")) SetShown(foodMenu, false);
}

void Cafeteria::Burger() { Order(kBurger); }
void Cafeteria::Pizza() { Order(kPizza); }
void Cafeteria::Taco() { Order(kTaco); }

void Cafeteria::Order(int dish) {
  // One order at a time: a second press while one is served buys nothing.
  if (haveBought) return;
  const int price = PriceOf(dish, deal1, deal2, deal3);
  // Cash equal to the price is enough: with 500 in hand a dish at 500 is served and leaves 0,
  // while one at 501 opens the reward panel and changes neither the cash nor the order state. The
  // menu stays open behind that panel.
  if (Cash() < price) {
    SetShown(_rewardPanel, true);
    Click();
    return;
  }
  SetShown(blackScreen, true);
  // The delayed call holds its own copy of the reference and not this component; it lifts the
  // black screen after one second.
  eng::Ref<eng::SceneObject> cover = blackScreen;
  Invoke([cover] { SetShown(cover, false); }, kBlackCutSeconds);
  SetShown(counterCam, true);
  // Locks out further orders before the routines start. ActivateTray reads deal 3.5 seconds later,
  // and this lock is what keeps it naming the dish that was paid for.
  haveBought = true;
  deal = dish;
  ShowAt(DealsInTrayHand, dish - 1, true);
  if (bartenderAnim) bartenderAnim->SetBool("IsServing", true);
  // The two routines run side by side and Order does not wait for them. Both begin with a
  // two-second wait, so the serving animation ends about when the tray appears in hand.
  StartRoutine(BackToIdle());
  StartRoutine(ActivateTray());
  SetShown(foodMenu, false);
  SetShown(_mainCamera, false);
  // The price is charged as a negative reward, so a dish at 300 passes -300 and the balance label
  // is refreshed on the same path.
  AddCashReward(-price);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial(OrderPlacement(dish));
  Click();
}

eng::Routine Cafeteria::BackToIdle() {
  co_await eng::Seconds(kServeSeconds);
  if (bartenderAnim) bartenderAnim->SetBool("IsServing", false);
}

// Counted from the order, the tray is in hand from 2 to 3.5 seconds and on the counter after that;
// Eat then waits 2 more and cuts to the eating scene at 5.5.
eng::Routine Cafeteria::ActivateTray() {
  co_await eng::Seconds(kTrayAfter);
  SetShown(trayInHand, true);
  co_await eng::Seconds(kTrayInHandFor);
  SetShown(trayInHand, false);
  SetShown(trayOnCounter, true);
  ShowAt(DealsInTrayCounter, deal - 1, true);
  StartRoutine(Eat());
}

eng::Routine Cafeteria::Eat() {
  co_await eng::Seconds(kEatAfterCounter);
  SetShown(counterCam, false);
  SetShown(eatingCutScene, true);
}

void Cafeteria::CheckPurchasedDeal() { ShowAt(DealsInTrayOnTable, deal - 1, true); }

// Ends the order. The food in all three lists is hidden whichever dish was served, so the next
// order starts with empty trays, and clearing haveBought lets Order and the trigger work again.
// The tray in hand needs no step here because ActivateTray has already hidden it.
void Cafeteria::CanEatAgian() {
  for (const auto* list : {&DealsInTrayCounter, &DealsInTrayHand, &DealsInTrayOnTable})
    for (const auto& o : *list) SetShown(o, false);
  haveBought = false;
  SetShown(eatingCutScene, false);
  SetShown(trayOnCounter, false);
  SetShown(_mainCamera, true);
  SetShown(_tryAgainPanel, true);
}

// Opens the menu directly, since a player still standing inside the trigger causes no new enter.
void Cafeteria::EatAgian() {
  SetShown(_tryAgainPanel, false);
  SetShown(foodMenu, true);
}

void Cafeteria::CloseMenu() {
  SetShown(foodMenu, false);
  SetShown(_rewardPanel, false);
  Click();
}

void Cafeteria::StartSalePurchase() {
  SetShown(_tryAgainPanel, false);
  SetShown(blackScreen, true);
  eng::SceneManager::LoadScene(kDealershipScene);
}

void Cafeteria::CallForRewarded() {
  Click();
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) return;
  // The ad's callback can come after the stand is gone; the reference is tested there before the
  // cash is added or the panel closed.
  eng::Ref<Cafeteria> self(this);
  ads->ShowRewarded(
      [self] {
        if (!self) return;
        self->AddCashReward(kRewardCash);
        Toast::Reward("Free cash: " + Toast::Signed(kRewardCash));
        SetShown(self->_rewardPanel, false);
      },
      kRewardPlacement);
}

void Cafeteria::AddCashReward(int rewardAmount) {
  eng::Application::ReleaseUnusedAssets();
  ModeCash::Add(rewardAmount);  // the cash labels follow
  // Read back after the change, so the label shows the new balance.
  if (_currency) _currency->text = eng::Format::Plain(static_cast<float>(Cash()));
}

void Cafeteria::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

}  // namespace game
