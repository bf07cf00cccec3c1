/*
 * Runs the auction as a chain of timed routines, each waiting and then starting the next step. For
 * one car the chain goes from DelayToSellNextCar through the price choice, ShowCar, StartAuction
 * and StartBidding to the loop in BiddingStarted, then SellToHighestBidder, AnnounceWinner and
 * AnnounceNextCar, which comes back round or ends the auction. Steps can also be called from
 * buttons or by name, so most ask sale_ to move to its next stage first and do nothing if it
 * refuses. The winning bid is held in owedAmount_ between sale and payment, and leaving the scene
 * settles it early.
 */
#include "game/auction/AuctionManager.h"
#include "game/modes/typewriterUI_v2.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/auction/AuctionAnnouncements.h"
#include "game/auction/AuctionStock.h"
#include "game/auction/BidRules.h"
#include "game/auction/Bidder.h"
#include "game/auction/Cars.h"
#include "game/core/GameConstants.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundBase.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/PauseFlow.h"
#include "game/modes/ScreenFade.h"

namespace game {

// The names in quotes are separate from the C++ names: renaming a member leaves its published name
// unchanged until the string is edited too. The three properties are computed when read, which
// exposes private state such as the sale's stage without publishing the members behind it.
ENG_REFLECTION(AuctionManager) {
  t.Field("bidders", &AuctionManager::bidders)
      .Field("cars", &AuctionManager::cars)
      .Field("confetti", &AuctionManager::confetti)
      .Field("shutterDoors", &AuctionManager::shutterDoors)
      .Field("biddersAnim", &AuctionManager::biddersAnim)
      .Field("currentHighestBid", &AuctionManager::currentHighestBid)
      .Field("currentBiddingIndex", &AuctionManager::currentBiddingIndex)
      .Field("currentCarIndex", &AuctionManager::currentCarIndex)
      .Field("newPriceOfCar", &AuctionManager::newPriceOfCar)
      .Field("newPrice", &AuctionManager::newPrice)
      .Field("StartBiding", &AuctionManager::StartBiding)
      .Field("StopBiding", &AuctionManager::StopBiding)
      .Field("BiddingText", &AuctionManager::BiddingText)
      .Field("AuctionCamera", &AuctionManager::AuctionCamera)
      .Field("ManagerCamera", &AuctionManager::ManagerCamera)
      .Field("CarsCamera", &AuctionManager::CarsCamera)
      .Field("AuctionStartCutScene", &AuctionManager::AuctionStartCutScene)
      .Field("AuctionEndCutScene", &AuctionManager::AuctionEndCutScene)
      .Field("StartingBidButtons", &AuctionManager::StartingBidButtons)
      .Field("BlackScreen", &AuctionManager::BlackScreen)
      .Field("BiddingInfoBoard", &AuctionManager::BiddingInfoBoard)
      .Field("ManagerText", &AuctionManager::ManagerText)
      .Field("CarName", &AuctionManager::CarName)
      .Field("PurchasingPrice", &AuctionManager::PurchasingPrice)
      .Field("BidderName", &AuctionManager::BidderName)
      .Field("StartingBid", &AuctionManager::StartingBid)
      .Field("CurrentBid", &AuctionManager::CurrentBid)
      .Field("canBid", &AuctionManager::canBid)
      .Field("CarCamAnim", &AuctionManager::CarCamAnim)
      .Field("managerAnim", &AuctionManager::managerAnim)
      .Field("_loadingPanel", &AuctionManager::_loadingPanel)
      .Field("loadingPer", &AuctionManager::loadingPer)
      .Field("loadingBar", &AuctionManager::loadingBar)
      .Field("_pausePanel", &AuctionManager::_pausePanel)
      .Field("_auctionCompletePanel", &AuctionManager::_auctionCompletePanel)
      .Field("_levelReward", &AuctionManager::_levelReward)
      .Field("_bonusReward", &AuctionManager::_bonusReward)
      .Field("_doubleReward", &AuctionManager::_doubleReward)
      .Field("_doubleRewardBtn", &AuctionManager::_doubleRewardBtn)
      .Field("music", &AuctionManager::music)
      .Field("bonus", &AuctionManager::bonus)
      .Field("levelReward", &AuctionManager::levelReward)
      .Property("saleStage", [](AuctionManager& m) { return eng::Value(static_cast<int>(m.saleStage())); })
      .Property("paidOut", [](AuctionManager& m) { return eng::Value(m.paidOut()); })
      .Property("carCameraState",
                [](AuctionManager& m) { return eng::Value(m.CarCamAnim ? m.CarCamAnim->currentState() : std::string()); })
      .Op("GetFirstBid", &AuctionManager::GetFirstBid)
      .Op("TenPercent", &AuctionManager::TenPercent)
      .Op("TwentyPercent", &AuctionManager::TwentyPercent)
      .Op("ThirtyPercent", &AuctionManager::ThirtyPercent)
      .Op("ShowCar", &AuctionManager::ShowCar)
      .Op("StartAuction", &AuctionManager::StartAuction)
      .Op("StartBidding", &AuctionManager::StartBidding)
      .Op("StopBidding", &AuctionManager::StopBidding)
      .Op("ShowAuctionCompletePanel", &AuctionManager::ShowAuctionCompletePanel)
      .Op("DoubleRewardCall", &AuctionManager::DoubleRewardCall)
      .Op("GamePause", &AuctionManager::GamePause)
      .Op("GameResume", &AuctionManager::GameResume)
      .Op("RestartGame", &AuctionManager::RestartGame)
      .Op("Home", &AuctionManager::Home)
      .Op("SittingClap", &AuctionManager::SittingClap);
}

namespace {

// The helpers here skip empty references, so a scene that lacks a panel, label or animator still
// runs the rest of the auction.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The null it gives for an empty reference is accepted by SetBool, so the two can be chained
// without a check between them.
eng::Animator* AnimatorOf(const eng::Ref<Bidder>& b) {
  return b ? b->GetComponent<eng::Animator>() : nullptr;
}

void SetBool(eng::Animator* a, const char* name, bool value) {
  if (a) a->SetBool(name, value);
}

}  // namespace

void AuctionManager::Awake() { Instance = this; }

// Replaces whatever value the scene gave the field with the player's current setting.
void AuctionManager::Start() { music = GameConstants::Music; }

void AuctionManager::OnDestroy() {
  // A car sold and not yet paid when the player leaves is still the
  // player's sale: its winning bid is paid on the way out.
  if (sale_.owed()) PayForCar();
  // Cleared only if it still points here: another manager's Awake may have claimed Instance before
  // this one is destroyed.
  if (Instance.get() == this) Instance = nullptr;
}

// --- helpers ---

Cars* AuctionManager::CurrentCar() const {
  // The index stands one past the end once the last car has gone, so callers must be ready for
  // null. It is also null for an entry without a Cars component.
  if (currentCarIndex < 0 || currentCarIndex >= static_cast<int>(cars.size())) return nullptr;
  const eng::Ref<eng::SceneObject>& car = cars[static_cast<std::size_t>(currentCarIndex)];
  return car ? car->GetComponent<Cars>() : nullptr;
}

std::string AuctionManager::CurrentCarName() const {
  if (currentCarIndex < 0 || currentCarIndex >= static_cast<int>(cars.size())) return {};
  const eng::Ref<eng::SceneObject>& car = cars[static_cast<std::size_t>(currentCarIndex)];
  return car ? car->name() : std::string();
}

// The manager's lines type themselves out (a typewriter on the speech label);
// without one the line shows whole.
void AuctionManager::Say(const std::string& text) {
  // Returning from inside the branch matters: otherwise the full text would be written to the
  // label while the typewriter is still spelling it out.
  if (ManagerText)
    if (auto* typing = ManagerText->gameObject().GetComponent<typewriterUI_v2>()) return typing->Type(text);
  SetText(ManagerText, text);
}

void AuctionManager::AddCashReward(int rewardAmount) {
  eng::Application::ReleaseUnusedAssets();
  ModeCash::Add(rewardAmount);
  // Rewards are counted here and winning bids in PayForCar, which together make up the visit's
  // total.
  paidOut_ += rewardAmount;
}

void AuctionManager::PayForCar() {
  // Pays at most once per sale, which lets the cheer, the next car, leaving and destruction each
  // call it without coordinating. For a bid of 5500, the first call adds 5500 and clears the debt;
  // a second returns here. The current index must still point at the sold car, because the stock
  // entry is looked up through it.
  if (owedAmount_ <= 0 || !sale_.Pay()) return;
  ModeCash::Add(owedAmount_);
  paidOut_ += owedAmount_;
  owedAmount_ = 0;
  // One of the player's own cars leaves their stock with its payment.
  if (Cars* car = CurrentCar(); car && car->playersOwn) AuctionStock::Remove({CurrentCarName(), car->PurchasingPrice});
}

void AuctionManager::EnableBlackScreen() {
  if (!BlackScreen) return;
  // The fade runs alongside the caller, which goes on to switch cameras and panels without waiting
  // for it.
  StartRoutine(ScreenFade::Run(BlackScreen->GetComponent<eng::Image>(), true, kBlackCutSeconds));
}

void AuctionManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

// --- A. the first car ---

void AuctionManager::GetFirstBid() {
  // The opening happens once, so a repeated call cannot start a second chain of routines for the
  // first car.
  if (opened_) return;
  opened_ = true;
  EnableBlackScreen();
  Show(BiddingText, true);
  Show(ManagerCamera, true);
  Show(AuctionStartCutScene, false);
  if (!CurrentCar()) {
    // Nothing to sell: straight to the closing scene.
    StartRoutine(EndAuction());
    return;
  }
  Say(AuctionAnnouncements::PurchasingPrice(CurrentCarName(), CurrentCar()->Price));
  StartRoutine(DelayToSellNextCar());
}

eng::Routine AuctionManager::DelayToSellNextCar() {
  co_await eng::Seconds(kChoiceAfterAnnouncement);
  // The previous car's sale left this false, and the bidding loop would not run for the next car
  // without it.
  canBid = true;
  if (sale_.OfferPrices()) Show(StartingBidButtons, true);
  // The speech panel was left on by the announcement, and closes whether or not the price buttons
  // were accepted.
  Show(BiddingText, false);
}

// --- B. the starting price ---

void AuctionManager::TenPercent() { RaiseStartingPrice(0); }
// The argument is an index into the choices, not a percentage; BidRules::RaisedPrice turns it into
// the new price.
void AuctionManager::TwentyPercent() { RaiseStartingPrice(1); }
void AuctionManager::ThirtyPercent() {
  // Checked here as well as in RaiseStartingPrice, which returns nothing: a late press must not
  // bring up the advert when no price was chosen.
  if (sale_.stage() != CarSale::Stage::Choosing) return;
  RaiseStartingPrice(2);
  ModeAdverts::Interstitial("Auc_Increse_3000");
}

void AuctionManager::RaiseStartingPrice(int choice) {
  Cars* car = CurrentCar();
  // The car is tested first, so a missing car does not use up the stage's single choice.
  if (!car || !sale_.ChoosePrice()) return;  // once per car, only while the choice is shown
  // Overwrites the price on the car itself, so later steps read the raised figure from there.
  // PurchasingPrice stays as it was, and is what the board and the stock entry use.
  car->Price = BidRules::RaisedPrice(car->Price, choice);
  newPriceOfCar = car->Price;
  newPrice = car->Price;
  ShowCar();
}

// --- C. the reveal ---

void AuctionManager::ShowCar() {
  // The stage stays at Revealing until StartAuction runs three seconds later, so the stage alone
  // would let a second call through; carShown_ closes that gap.
  if (carShown_ || sale_.stage() != CarSale::Stage::Revealing) return;
  carShown_ = true;
  EnableBlackScreen();
  Show(StartingBidButtons, false);
  Show(ManagerCamera, false);
  Show(CarsCamera, true);
  const auto i = static_cast<std::size_t>(currentCarIndex);
  if (i < shutterDoors.size() && shutterDoors[i]) shutterDoors[i]->Play("ShutterOpen");
  StartRoutine(DelayCar());
  // Cars at index 0 to 3 play "Car1" to "Car4". From the fifth car on there is no move to play and
  // the camera's animator is left alone.
  if (currentCarIndex < kCameraMoves && CarCamAnim) CarCamAnim->Play("Car" + std::to_string(currentCarIndex + 1));
  StartRoutine(DelayToStartAuction());
}

eng::Routine AuctionManager::DelayCar() {
  // The reference is copied before the wait and tested after it, since the car may be destroyed in
  // the meantime.
  const eng::Ref<eng::SceneObject> car = cars[static_cast<std::size_t>(currentCarIndex)];
  co_await eng::Seconds(kCarAfterShutter);
  if (!car) co_return;
  if (auto* a = car->GetComponent<eng::Animator>()) a->SetEnabled(true);
  if (auto* s = car->GetComponent<eng::AudioSource>()) s->Play();
}

eng::Routine AuctionManager::DelayToStartAuction() {
  // Counted from the same moment as DelayCar's wait, so the car has been moving for two seconds
  // when the view cuts back to the hall.
  co_await eng::Seconds(kStartingBidAfterReveal);
  StartAuction();
}

// --- D. the starting bid ---

void AuctionManager::StartAuction() {
  Cars* car = CurrentCar();
  // As in RaiseStartingPrice, the car comes first in the test so that the stage does not advance
  // for a car that isn't there.
  if (!car || !sale_.ShowStart()) return;
  EnableBlackScreen();
  Show(CarsCamera, false);
  Show(ManagerCamera, false);
  Show(AuctionCamera, true);
  Show(StartingBidButtons, false);
  Show(BiddingText, true);
  Say(AuctionAnnouncements::StartingBid(currentCarIndex, CurrentCarName(), car->Price));
  Show(StartBiding, true);
}

// --- E. the bidding ---

void AuctionManager::StartBidding() {
  // The stage change is what makes a double press harmless: the second one is refused and no
  // second bidding loop starts.
  if (!sale_.StartBidding()) return;
  Show(StartBiding, false);
  StartRoutine(BiddingStarted());
}

eng::Routine AuctionManager::BiddingStarted() {
  co_await eng::Seconds(kBoardAfterStart);
  Show(StopBiding, true);
  Show(BiddingInfoBoard, true);
  UpdateBoardInfo();
  if (Cars* car = CurrentCar()) newPriceOfCar = car->Price;
  // Emptied for each car, because GetWinner accepts only bidders listed here.
  carBidders_.clear();
  // Shuffle asks for a number up to and including its argument, while Range leaves out its upper
  // bound, hence the added one: a request for 4 becomes Range(0, 5).
  BidRules::Shuffle(bidders, [](int maxInclusive) { return eng::Random::Range(0, maxInclusive + 1); });
  if (bidders.empty() && sale_.CloseEmpty()) {
    // Nobody in the hall to bid: the car goes to no one and the auction goes on.
    canBid = false;
    SellToHighestBidder();
  }
  // The turn carries over from the previous car, so it is brought back into range before it is
  // used to index the list.
  if (currentBiddingIndex < 0 || currentBiddingIndex >= static_cast<int>(bidders.size())) currentBiddingIndex = 0;
  // Each pass is one bidder's turn: place the bid, leave it on display, clear it away, then decide
  // whether to make the last call. StopBidding can clear canBid during the wait; the pass still
  // finishes its tidying and the loop ends after it.
  while (canBid) {
    const eng::Ref<Bidder> bidder = bidders[static_cast<std::size_t>(currentBiddingIndex)];
    if (!bidder || !sale_.Bid()) break;
    const int bid = BidRules::NextBid(newPriceOfCar, bidder->bidIncrement);
    bidder->myCurrentBid = bid;
    bidder->PlaceBid(bid);
    // A bidder may be listed several times over a long bidding; the list is only searched for
    // membership, so that does no harm.
    carBidders_.push_back(bidder.get());
    Show(bidder->biddingFlag, true);
    SetBool(AnimatorOf(bidder), "IsBidding", true);
    SetBool(AnimatorOf(bidder), "IsSitting", false);
    // Must come before UpdateCurrentBid, which shows the currentBid that this call writes into the
    // bidders.
    UpdateBiddersCurrentBid(bid);
    UpdateCurrentBid();
    newPriceOfCar = bid;
    Say(AuctionAnnouncements::BidPlaced(bidder->bidderName, currentHighestBid));
    Show(bidder->bidAmountText, true);
    if (bidder->bidAmount) bidder->bidAmount->text = std::to_string(currentHighestBid) + "$";
    UpdateBidderName();

    co_await eng::Seconds(kBidOnDisplay);

    // The turn moves on after the wait, not before, so the board's lookups by index still find the
    // bidder whose bid is on display.
    currentBiddingIndex = BidRules::NextTurn(currentBiddingIndex, static_cast<int>(bidders.size()));
    if (bidder) {
      if (bidder->bidAmount) bidder->bidAmount->text.clear();
      Show(bidder->bidAmountText, false);
      // This return to sitting comes at most 3 seconds after a stop, while the winner is announced
      // 5 seconds after it. If the display time outgrew that delay, a winner's cheering pose would
      // be undone here.
      SetBool(AnimatorOf(bidder), "IsBidding", false);
      SetBool(AnimatorOf(bidder), "IsSitting", true);
      Show(bidder->biddingFlag, false);
    }
    // CallLast comes last in the test because it changes the stage, and must not do so if the
    // player has already stopped the bidding or the price has not climbed far enough above
    // newPrice.
    if (canBid && BidRules::CallsLastCall(currentHighestBid, newPrice) && sale_.CallLast()) {
      canBid = false;
      Show(StopBiding, false);
      Say(AuctionAnnouncements::LastCall(CurrentCarName(), currentHighestBid, bidder ? bidder->bidderName : ""));
      StartRoutine(TimerToChallengePrice());
    }
  }
}

eng::Routine AuctionManager::TimerToChallengePrice() {
  co_await eng::Seconds(kLastCallBeforeCountdown);
  // Counts 3, 2, 1 with two seconds after each. Together with the first wait, the sale falls 13.5
  // seconds after the last call.
  for (int left = kCountdownFrom; left >= 1; --left) {
    Say(AuctionAnnouncements::Countdown(left));
    co_await eng::Seconds(kCountdownStep);
  }
  canBid = false;
  SellToHighestBidder();
}

void AuctionManager::StopBidding() {
  if (!sale_.Stop()) return;  // only open bidding with a bid standing; once
  // The bidding loop is usually asleep at this point; it sees the flag when it wakes and places no
  // further bid.
  canBid = false;
  SellToHighestBidder();
}

void AuctionManager::UpdateBiddersCurrentBid(int newBid) {
  currentHighestBid = newBid;
  // Everyone learns the standing bid through currentBid. A bidder's own last offer is kept apart
  // in myCurrentBid, which is what GetWinner compares.
  for (auto& b : bidders)
    if (b) b->currentBid = newBid;
}

void AuctionManager::SellToHighestBidder() {
  if (!sale_.Sell()) return;  // a car is sold once
  // Fixed now, as the payment follows seconds later. currentHighestBid is not reset between cars,
  // so a car without a bid must be set to 0 here or it would be owed the previous car's price.
  owedAmount_ = GetWinner() ? currentHighestBid : 0;
  Say(AuctionAnnouncements::BiddingClosed());
  Show(StopBiding, false);
  StartRoutine(AnnounceWinner());
}

Bidder* AuctionManager::GetWinner() const {
  // Only a bid placed on this car wins: a bidder's bid on an earlier car
  // stays in its myCurrentBid and may equal this car's highest bid.
  std::vector<int> bids;
  // Builds a list parallel to bidders, so the index found maps straight back. If the second and
  // third of three bid 5200 and 5400, the list is -1, 5200, 5400, and a highest bid of 5400 points
  // to the third.
  for (const auto& b : bidders) {
    const bool bidHere = b && std::find(carBidders_.begin(), carBidders_.end(), b.get()) != carBidders_.end();
    bids.push_back(bidHere ? b->myCurrentBid : -1);
  }
  const int i = BidRules::WinnerIndex(bids, currentHighestBid);
  return i < 0 ? nullptr : bidders[static_cast<std::size_t>(i)].get();
}

eng::Routine AuctionManager::AnnounceWinner() {
  co_await eng::Seconds(kWinnerAfterClose);
  const eng::Ref<Bidder> winner = GetWinner();
  // Reached when nobody bid on the car. This branch starts the next car itself, because it leaves
  // before the shared path below does.
  if (!winner) {
    eng::Debug::Log(kNoWinnerLog);
    ModeAdverts::Interstitial("Auc_CarSold");
    // Nothing is paid, and the auction goes on with the next car.
    StartRoutine(AnnounceNextCar());
    co_return;
  }
  Say(AuctionAnnouncements::Winner(winner->bidderName, CurrentCarName(), currentHighestBid));
  const auto i = static_cast<std::size_t>(currentCarIndex);
  if (i < confetti.size() && confetti[i]) {
    Show(confetti[i], true);
    if (auto* p = confetti[i]->GetComponent<eng::ParticleSystem>()) p->Play();
  }
  SetBool(AnimatorOf(winner), "IsSitting", false);
  SetBool(AnimatorOf(winner), "HasWon", true);
  if (auto* cheer = winner->GetComponent<eng::AudioSource>()) cheer->Play();
  SetBool(managerAnim.get(), "IsClapping", true);
  // Started before the cheer, so both waits count from the announcement: the payment comes after 2
  // seconds and the next car after 5. The cheer has to stay the shorter one for the payment to
  // fall in its usual place.
  StartRoutine(AnnounceNextCar());

  co_await eng::Seconds(kCheerSeconds);

  SetBool(managerAnim.get(), "IsClapping", false);
  // Tested again because the winner may have been destroyed during the cheer.
  if (winner) {
    SetBool(AnimatorOf(winner), "IsSitting", true);
    SetBool(AnimatorOf(winner), "HasWon", false);
  }
  PayForCar();
  ModeAdverts::Interstitial("Auc_CarSold");
}

// --- F. the next car ---

eng::Routine AuctionManager::AnnounceNextCar() {
  co_await eng::Seconds(kNextCarAfterWinner);
  if (sale_.owed()) PayForCar();  // never carried into the next car
  // Moves on only after the payment above, since PayForCar finds the sold car through this index.
  currentCarIndex += 1;
  // A fresh sale puts the stage back at its start. The debt and the reveal flag belong to the same
  // car and are reset with it; the bidding turn and highest bid are left as they are.
  sale_ = CarSale();
  owedAmount_ = 0;
  carShown_ = false;
  // After the last car the index stays equal to the number of cars, which makes CurrentCar return
  // null from here on.
  if (currentCarIndex >= static_cast<int>(cars.size())) {
    StartRoutine(EndAuction());
    co_return;
  }
  SetText(CurrentBid, "");
  EnableBlackScreen();
  Show(BiddingInfoBoard, false);
  Show(AuctionCamera, false);
  Show(ManagerCamera, true);
  if (Cars* car = CurrentCar()) Say(AuctionAnnouncements::PurchasingPrice(CurrentCarName(), car->Price));
  StartRoutine(DelayToSellNextCar());
}

eng::Routine AuctionManager::EndAuction() {
  co_await eng::Seconds(kEndCutAfterLastCar);
  // Either camera may be on: the hall's after a normal last car, the manager's when the auction
  // opened with nothing to sell.
  Show(AuctionCamera, false);
  Show(ManagerCamera, false);
  Show(BiddingText, false);
  Show(BiddingInfoBoard, false);
  Show(AuctionEndCutScene, true);
}

// --- G, H. the end and its rewards ---

void AuctionManager::ShowAuctionCompletePanel() {
  if (completeShown_) return;  // paid once, however often the closing scene ends
  completeShown_ = true;
  Show(AuctionEndCutScene, false);
  Show(AuctionCamera, true);  // the hall stays in view behind the panel
  Show(_auctionCompletePanel, true);
  // Overrides any value set in the scene, so the labels and the payout below use the constant.
  levelReward = kLevelReward;
  SetText(_bonusReward, std::to_string(bonus));
  SetText(_levelReward, std::to_string(levelReward));
  SetText(_doubleReward, std::to_string(levelReward * 2));
  // With the default bonus of 100 this pays 1100.
  AddCashReward(bonus + levelReward);
  ModeAdverts::Interstitial("_RaceComplete");
}

void AuctionManager::DoubleRewardCall() {
  Click();
  if (doubled_ || !completeShown_) return;
  // Asking for the advert pays nothing; the money is added in the callback, when the reward is
  // granted.
  ModeAdverts::Rewarded(this, "DoubleRwd", [this] { DoubleRewardGranted(); });
}

void AuctionManager::DoubleRewardGranted() {
  // Checked again here because a second press before the first grant can leave two requests open,
  // and only one may pay.
  if (doubled_ || !completeShown_) return;
  doubled_ = true;
  SetText(_levelReward, std::to_string(levelReward * 2));
  if (_doubleRewardBtn) _doubleRewardBtn->interactable = false;
  // The first 1000 was paid with the panel, so adding it once more gives the 2000 shown on the
  // label. The bonus is not doubled.
  AddCashReward(levelReward);
}

// --- pause and leaving ---

void AuctionManager::GamePause() {
  Click();
  PauseFlow::Pause(_pausePanel, music);
}

void AuctionManager::GameResume() {
  Click();
  PauseFlow::Resume(_pausePanel, music);
}

void AuctionManager::RestartGame() { Leave(SceneNames::kAuction); }

void AuctionManager::Home() { Leave(SceneNames::kMain); }

void AuctionManager::Leave(const std::string& sceneName) {
  if (leaving_) return;  // one load at a time
  // Never set back, so a Home press during a restart, or the reverse, is ignored.
  leaving_ = true;
  // A car sold and not yet paid is settled now, before the next scene is
  // built: a restarted hall reads the player's stock, and must not find a
  // car of theirs that has already gone to a bidder.
  if (sale_.owed()) PayForCar();
  StartRoutine(LoadAsync(sceneName));
  PauseFlow::Leave(music);
  Click();
}

// The name is taken by value: the routine keeps its own copy across its waits, where a reference
// could outlive the caller's string.
eng::Routine AuctionManager::LoadAsync(std::string sceneName) {
  if (SoundBase* s = SoundBase::_instance.get()) s->Stop();
  Click();
  // A named routine: g++ 12 frees a temporary awaited routine's arguments twice.
  eng::Routine screen = LoadingScreen::Load({_loadingPanel, loadingBar, loadingPer}, sceneName, LoadingScreen::Options{});
  co_await screen;
}

// --- the crowd ---

void AuctionManager::SittingClap() {
  // Plays on the seated crowd's own animators, a separate list from the bidders who take turns.
  for (auto& a : biddersAnim)
    if (a) a->Play("Sitting Clap");
}

// --- the information board ---

void AuctionManager::UpdateBoardInfo() {
  // Called before the first bid of each car, while newPriceOfCar still holds the chosen starting
  // price.
  UpdateCarName();
  UpdatePrice();
  UpdateStartingBid();
  UpdateBidderName();
  UpdateCurrentBid();
}

void AuctionManager::UpdateCarName() { SetText(CarName, AuctionAnnouncements::DisplayName(CurrentCarName())); }

void AuctionManager::UpdatePrice() {
  if (Cars* car = CurrentCar()) SetText(PurchasingPrice, std::to_string(car->PurchasingPrice) + "$");
}

// Reads the running price, so calling this after a bid would show that bid as the starting one.
void AuctionManager::UpdateStartingBid() { SetText(StartingBid, std::to_string(newPriceOfCar) + "$"); }

void AuctionManager::UpdateBidderName() {
  if (currentBiddingIndex < 0 || currentBiddingIndex >= static_cast<int>(bidders.size())) return;
  const eng::Ref<Bidder>& b = bidders[static_cast<std::size_t>(currentBiddingIndex)];
  // Shows the scene object's name, whereas the manager's spoken lines use the bidderName field;
  // the two can differ.
  if (b) SetText(BidderName, b->gameObject().name());
}

void AuctionManager::UpdateCurrentBid() {
  if (currentBiddingIndex < 0 || currentBiddingIndex >= static_cast<int>(bidders.size())) return;
  const eng::Ref<Bidder>& b = bidders[static_cast<std::size_t>(currentBiddingIndex)];
  // currentBid is the standing bid shared by the bidders, so the figure does not depend on whose
  // turn the index points to.
  if (b) SetText(CurrentBid, std::to_string(b->currentBid) + "$");
}

}  // namespace game
