#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

// The machinery of a ride offers board over a fixed pool of N cards: the
// cards on the board sit under `parentObject` (the list, in sibling order),
// the others are parked hidden under `ridesPanel`. The top card's countdown
// bar fills; when it is full (or the top card is cancelled) the card shrinks
// away, the pool is reordered so it goes last, and 0.61 s later it is parked
// and the first hidden card joins the end of the list at full size. The
// number of cards on the board stays the same throughout.
//
// RideSelectionManager (the full board) and Testing (a reduced one) differ in
// the numbers and switches of their `Variant`.
class RideOffersBoard : public eng::Component {
 public:
  static constexpr float kRevealFirst = 0.5f;  // s from showing to the first card
  static constexpr float kShrinkSeconds = 0.6f;
  static constexpr float kRefillSeconds = 0.61f;
  static constexpr float kCancelGuard = 0.9f;  // no cancel once the top bar is past this

  std::vector<eng::Ref<eng::Image>> ridesTimeBars;       // in board order
  std::vector<eng::Ref<eng::SceneObject>> allRides;      // the pool, board order: on the board first
  std::vector<eng::Ref<eng::Button>> rideCanelButtons;   // in board order
  std::vector<eng::Ref<eng::Button>> rideAcceptButtons;  // the cards' fixed order
  std::vector<int> ridesFare;                            // entry i belongs to card i
  std::vector<eng::Ref<eng::Text>> ridesFareText;        // the cards' fixed order
  eng::Ref<eng::Transform> parentObject;                 // the list: a card under it is on the board
  eng::Ref<eng::RectTransform> ridesContentPanel;
  eng::Ref<eng::ScrollRect> scrollbarPanel;
  eng::Ref<eng::SceneObject> ridesPanel;                 // the board; hidden cards are parked under it
  eng::Ref<eng::SceneObject> blocker;                    // takes taps while a card is being removed
  int barNumber = 0;            // board position of the running countdown: the top card
  bool rideTimeComplete = false;
  bool cantCancelRide = false;  // the top bar is past 0.9: no cancel is taken
  bool skipRide = false;        // a removal is under way: no further cancel is taken
  int nextNumberToAdd = 0;      // cards on the board; the pool entry before it is the next to join

  // Shows the offers: shuffles and fills the cards, reveals them, starts the countdown.
  virtual void StartRideBar();
  // Stops everything and hides the board.
  virtual void StopRiderBar();
  // Removes the top card (its countdown ran out).
  void MoveToNextRideBar();
  // The cancel button of the card at board position `rideNumber`.
  virtual void DeleteSpecificRide(int rideNumber);

  // Card `i` (the cards' fixed order) accepted: its fare becomes the ride controller's.
  void AcceptFare(int i);

  // The card objects now on the board, top first.
  std::vector<eng::SceneObject*> CardsOnBoard() const;
  // The pool index of card object `card` in the cards' fixed order (the accept order), -1 if none.
  int FixedIndexOf(const eng::SceneObject* card) const;
  // The number of cards.
  int N() const { return static_cast<int>(allRides.size()); }
  // The uniform shuffle the board uses: for each i, swap with a draw from i..end.
  template <class T>
  static void Shuffle(std::vector<T>& list);

  void Awake() override;
  void Start() override;

 protected:
  struct Variant {
    int revealLess = 2;           // N / 2 - revealLess cards are on the board
    float revealStep = 0.5f;      // s between revealed cards
    float fillPerSecond = 0.15f;  // the countdown's speed
    bool completeSound = true;    // the countdown's end plays the bar sound
    bool guards = true;           // the cancel guards and the blocker
    bool refillGrows = false;     // a top removal's refill moves nextNumberToAdd on
    bool keepCancelled = false;   // a card cancelled below the top comes back itself
  };
  virtual Variant variant() const = 0;
  // Fills the cards' faces and names for a showing (the full board only).
  virtual void FillCards() {}
  virtual void PlayCompleteSound() {}
  // Whether the countdown holds still now (the full board's hint is up).
  virtual bool CountdownHeld() const { return false; }

  eng::Routine Reveal();
  eng::Routine Countdown();
  eng::RoutineHandle timeBarRoutine;

 private:
  void RemoveTop();
  void ShowBlocker(bool on);
  void RearrangeRides(int r);
  // Card place `from` moves to place `to`, the places between closing up.
  void MoveCard(int from, int to);
  // The number of cards the board shows: N / 2 - revealLess.
  int BoardCount() const;
  // Orders the list's cards by their places.
  void FollowPlaces();
  void BindCancelButtons();
  void Place(eng::SceneObject* card);
  void Park(eng::SceneObject* card);
  void Shrink(eng::SceneObject* card);
  eng::Routine Refill(eng::Ref<eng::SceneObject> removed, bool restartCountdown);
  eng::Routine PutBack(eng::Ref<eng::SceneObject> card);

  std::vector<std::pair<eng::Button*, std::uint64_t>> cancelListeners_;
  std::vector<eng::Ref<eng::SceneObject>> fixedOrder_;  // allRides as built: the accept order
};

}  // namespace game

#include "engine/core/Random.h"

template <class T>
void game::RideOffersBoard::Shuffle(std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = eng::Random::Range(i, n);
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}
