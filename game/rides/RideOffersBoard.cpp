#include "game/rides/RideOffersBoard.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/rides/Manager.h"

namespace game {

ENG_REFLECTION(RideOffersBoard) {
  using B = RideOffersBoard;
  t.Field("ridesTimeBars", &B::ridesTimeBars)
      .Field("allRides", &B::allRides)
      .Field("rideCanelButtons", &B::rideCanelButtons)
      .Field("rideAcceptButtons", &B::rideAcceptButtons)
      .Field("ridesFare", &B::ridesFare)
      .Field("ridesFareText", &B::ridesFareText)
      .Field("parentObject", &B::parentObject)
      .Field("ridesContentPanel", &B::ridesContentPanel)
      .Field("scrollbarPanel", &B::scrollbarPanel)
      .Field("ridesPanel", &B::ridesPanel)
      .Field("blocker", &B::blocker)
      .Field("barNumber", &B::barNumber)
      .Field("rideTimeComplete", &B::rideTimeComplete)
      .Field("cantCancelRide", &B::cantCancelRide)
      .Field("skipRide", &B::skipRide)
      .Field("nextNumberToAdd", &B::nextNumberToAdd)
      .Property("onBoard", [](B& b) { return eng::Value(static_cast<int>(b.CardsOnBoard().size())); })
      .Op("StartRideBar", &B::StartRideBar)
      .Op("StopRiderBar", &B::StopRiderBar)
      .Op("MoveToNextRideBar", &B::MoveToNextRideBar)
      .Op("DeleteSpecificRide", &B::DeleteSpecificRide);
}

// The buttons are bound when the scene starts, before any start hook may show the board.
void RideOffersBoard::Awake() {
  fixedOrder_ = allRides;
  BindCancelButtons();
  for (std::size_t i = 0; i < rideAcceptButtons.size(); ++i)
    if (eng::Button* b = rideAcceptButtons[i].get()) {
      eng::Ref<RideOffersBoard> self(this);
      const int card = static_cast<int>(i);
      b->onClick.AddListener([self, card] {
        if (self) self->AcceptFare(card);
      });
    }
}

void RideOffersBoard::Start() {
  if (!eng::Routines::IsRunning(timeBarRoutine)) rideTimeComplete = cantCancelRide = skipRide = false;
}

void RideOffersBoard::AcceptFare(int i) {
  if (i < 0 || i >= static_cast<int>(ridesFare.size())) return;
  if (Manager* m = Manager::Instance.get()) m->SetRideFare(ridesFare[static_cast<std::size_t>(i)]);
}

void RideOffersBoard::BindCancelButtons() {
  for (auto& [button, id] : cancelListeners_)
    for (const auto& b : rideCanelButtons)
      if (b.get() == button) button->onClick.RemoveListener(id);
  cancelListeners_.clear();
  for (std::size_t i = 0; i < rideCanelButtons.size(); ++i)
    if (eng::Button* b = rideCanelButtons[i].get()) {
      eng::Ref<RideOffersBoard> self(this);
      const int position = static_cast<int>(i);
      cancelListeners_.emplace_back(b, b->onClick.AddListener([self, position] {
        if (self) self->DeleteSpecificRide(position);
      }));
    }
}

// --- showing and closing --------------------------------------------------------------------------

void RideOffersBoard::StartRideBar() {
  // A board shown again starts from a clean pool: every card parked, full size, bars empty.
  StopAllRoutines();
  for (const auto& card : allRides) Park(card.get());
  for (const auto& bar : ridesTimeBars)
    if (bar) bar->fillAmount = 0.f;
  rideTimeComplete = cantCancelRide = skipRide = false;
  barNumber = 0;
  FillCards();
  for (std::size_t i = 0; i < ridesFareText.size() && i < ridesFare.size(); ++i)
    if (eng::Text* t = ridesFareText[i].get()) t->text = eng::Format::Plain(ridesFare[i]);
  StartRoutine(Reveal());
  timeBarRoutine = StartRoutine(Countdown());
}

void RideOffersBoard::StopRiderBar() {
  StopAllRoutines();
  if (Manager* m = Manager::Instance.get()) m->ClickSound();
  if (barNumber >= 0 && barNumber < static_cast<int>(ridesTimeBars.size()))
    if (eng::Image* bar = ridesTimeBars[static_cast<std::size_t>(barNumber)].get()) bar->fillAmount = 0.f;
  rideTimeComplete = false;
  ShowBlocker(false);
  if (ridesPanel) ridesPanel->SetActive(false);
}

// --- the reveal and the countdown -----------------------------------------------------------------

eng::Routine RideOffersBoard::Reveal() {
  const Variant v = variant();
  ShowBlocker(false);
  const int count = BoardCount();
  nextNumberToAdd = count;
  co_await eng::Seconds(kRevealFirst);
  // One card a step. A card taken off meanwhile moves the others up the pool:
  // each step shows the first of the board's places still empty, so the board
  // always fills up to its count.
  for (int shown = 0; shown < count; ++shown) {
    for (int k = 0; k < count; ++k) {
      eng::SceneObject* card = allRides[static_cast<std::size_t>(k)].get();
      if (card && !card->activeSelf()) {
        Place(card);
        break;
      }
    }
    co_await eng::Seconds(v.revealStep);
  }
}

eng::Routine RideOffersBoard::Countdown() {
  const Variant v = variant();
  cantCancelRide = false;
  skipRide = false;
  ShowBlocker(false);
  eng::Ref<eng::Image> bar;
  if (barNumber >= 0 && barNumber < static_cast<int>(ridesTimeBars.size()))
    bar = ridesTimeBars[static_cast<std::size_t>(barNumber)];
  rideTimeComplete = false;
  for (;;) {
    if (rideTimeComplete) {
      MoveToNextRideBar();
      co_return;
    }
    if (bar && !CountdownHeld()) {
      bar->fillAmount = std::min(1.f, bar->fillAmount + eng::Time::deltaTime * v.fillPerSecond);
      cantCancelRide = v.guards && bar->fillAmount > kCancelGuard;
      if (bar->fillAmount >= 1.f) {
        if (v.completeSound) PlayCompleteSound();
        rideTimeComplete = true;
      }
    }
    co_await eng::NextFrame();
  }
}

// --- removals -------------------------------------------------------------------------------------

void RideOffersBoard::MoveToNextRideBar() {
  if (variant().guards) {
    skipRide = true;
    ShowBlocker(true);
  }
  RemoveTop();
}

void RideOffersBoard::RemoveTop() {
  // The countdown stops; the reveal and a hint still on their way go on, so
  // the board still fills up and the hint is not lost.
  if (timeBarRoutine) StopRoutine(timeBarRoutine);
  timeBarRoutine = {};
  if (barNumber < 0 || barNumber >= N()) return;
  if (barNumber < static_cast<int>(ridesTimeBars.size()))
    if (eng::Image* bar = ridesTimeBars[static_cast<std::size_t>(barNumber)].get()) bar->fillAmount = 0.f;
  eng::Ref<eng::SceneObject> top = allRides[static_cast<std::size_t>(barNumber)];
  Shrink(top.get());
  RearrangeRides(barNumber);
  StartRoutine(Refill(top, true));
}

void RideOffersBoard::DeleteSpecificRide(int rideNumber) {
  const Variant v = variant();
  // Only a card on the board can be cancelled: not one on its way off, not a hidden one.
  if (rideNumber < 0 || rideNumber >= BoardCount()) return;
  eng::Ref<eng::SceneObject> card = allRides[static_cast<std::size_t>(rideNumber)];
  if (!card || !card->activeSelf() || (parentObject && card->transform().parent() != parentObject.get())) return;
  if (v.guards && (cantCancelRide || skipRide)) return;
  if (v.guards) {
    skipRide = true;
    ShowBlocker(true);
  }
  if (Manager* m = Manager::Instance.get()) m->ClickSound();
  if (rideNumber == barNumber) {
    RemoveTop();
    return;
  }
  Shrink(card.get());
  if (v.keepCancelled) {
    // The reduced board's way: the card takes the board's last place and
    // comes back there itself; the pool beyond the board is left as it is.
    MoveCard(rideNumber, BoardCount() - 1);
    StartRoutine(PutBack(card));
    return;
  }
  RearrangeRides(rideNumber);
  StartRoutine(Refill(card, false));
}

int RideOffersBoard::BoardCount() const { return std::clamp(N() / 2 - variant().revealLess, 0, N()); }

eng::Routine RideOffersBoard::Refill(eng::Ref<eng::SceneObject> removed, bool restartCountdown) {
  const Variant v = variant();
  co_await eng::Seconds(kRefillSeconds);
  if (N() == 0) co_return;
  Park(removed.get());
  const int count = BoardCount();
  auto hidden = [this](int k) {
    const eng::SceneObject* c = allRides[static_cast<std::size_t>(k)].get();
    return c && !c->activeSelf();
  };
  // A place of the board left empty meanwhile (the reduced board takes
  // cancels during a removal) is filled first; else the next card to join
  // (the reduced board's moves on past the pool's first hidden cards) takes
  // the board's last place.
  int join = -1;
  for (int k = 0; k + 1 < count && join < 0; ++k)
    if (hidden(k)) join = k;
  if (join < 0 && count > 0) {
    const int want = std::clamp(nextNumberToAdd - 1, count - 1, std::max(count - 1, N() - 2));
    for (int k = want; k < N() && join < 0; ++k)
      if (hidden(k)) join = k;
    for (int k = count - 1; k < want && join < 0; ++k)
      if (hidden(k)) join = k;
    if (join >= 0) {
      MoveCard(join, count - 1);
      join = count - 1;
    }
  }
  if (join >= 0) Place(allRides[static_cast<std::size_t>(join)].get());
  // The reduced board moves its next card on after a top removal, never past
  // the pool's last hidden card.
  if (restartCountdown && v.refillGrows) nextNumberToAdd = std::min(nextNumberToAdd + 1, N() - 1);
  if (restartCountdown) {
    // One countdown at a time, however many removals came before this refill.
    if (timeBarRoutine) StopRoutine(timeBarRoutine);
    timeBarRoutine = StartRoutine(Countdown());
  } else {
    skipRide = false;
    ShowBlocker(false);
  }
}

eng::Routine RideOffersBoard::PutBack(eng::Ref<eng::SceneObject> card) {
  co_await eng::Seconds(kRefillSeconds);
  Park(card.get());
  Place(card.get());
}

void RideOffersBoard::RearrangeRides(int r) { MoveCard(r, N() - 1); }

void RideOffersBoard::MoveCard(int from, int to) {
  if (from < 0 || to < 0 || from >= N() || to >= N() || from == to) return;
  auto move = [from, to](auto& list) {
    if (std::max(from, to) >= static_cast<int>(list.size())) return;
    if (from < to) std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  };
  move(allRides);
  move(ridesTimeBars);
  move(rideCanelButtons);
  BindCancelButtons();
}

// --- cards ----------------------------------------------------------------------------------------

void RideOffersBoard::Place(eng::SceneObject* card) {
  if (!card) return;
  eng::Tweens::Kill(card->transform());
  card->transform().SetLocalScale(glm::vec3(1.f));  // a recycled card rejoins at full size
  if (parentObject) card->transform().SetParent(parentObject.get(), false);
  card->transform().SetAsLastSibling();
  card->SetActive(true);
  FollowPlaces();
}

// When a card joins, the list shows the cards in the order of their places,
// however the places moved meanwhile (a cancelled card comes back behind the
// cards that joined before it, never ahead of its place).
void RideOffersBoard::FollowPlaces() {
  if (!parentObject) return;
  int sibling = 0;
  for (const auto& card : allRides)
    if (card && card->transform().parent() == parentObject.get()) card->transform().SetSiblingIndex(sibling++);
}

void RideOffersBoard::Park(eng::SceneObject* card) {
  if (!card) return;
  eng::Tweens::Kill(card->transform());
  card->SetActive(false);
  if (ridesPanel) card->transform().SetParent(&ridesPanel->transform(), false);
  card->transform().SetLocalScale(glm::vec3(1.f));
}

void RideOffersBoard::Shrink(eng::SceneObject* card) {
  if (card) eng::Tweens::Scale(card->transform(), 0.f, kShrinkSeconds);
}

void RideOffersBoard::ShowBlocker(bool on) {
  if (blocker) blocker->SetActive(on);
}

std::vector<eng::SceneObject*> RideOffersBoard::CardsOnBoard() const {
  std::vector<eng::SceneObject*> out;
  if (!parentObject) return out;
  for (const auto& card : allRides)
    if (card && card->activeSelf() && card->transform().parent() == parentObject.get()) out.push_back(card.get());
  std::sort(out.begin(), out.end(), [](eng::SceneObject* a, eng::SceneObject* b) {
    return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
  });
  return out;
}

int RideOffersBoard::FixedIndexOf(const eng::SceneObject* card) const {
  const auto& order = fixedOrder_.empty() ? allRides : fixedOrder_;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i].get() == card) return static_cast<int>(i);
  return -1;
}

}  // namespace game
