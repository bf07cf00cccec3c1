#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Routine.h"
#include "game/autoplay/BotMoves.h"

namespace game {

class AutoplayBot;

// The autoplay bot's goals, one routine each, made of walks and drives
// (BotMoves), taps through panels and answers to what pops up (the
// challenge, the reward panels, an advert). Each routine reads top to
// bottom like a player's plan; `ok` says whether the last step got there.
class AutoplayGoals {
 public:
  explicit AutoplayGoals(AutoplayBot& bot);

  // --- the menu ---
  eng::Routine PlayCareer();
  eng::Routine FreeCash();
  eng::Routine Settings();
  // --- the dealership ---
  eng::Routine BuyFromSeller();
  eng::Routine ListCar();
  eng::Routine SellToBuyer();
  eng::Routine BuySkill();
  eng::Routine EatAtFoodStand();
  eng::Routine Sleep();
  // The bus stop's modes panel: `wanted` (a button of it) when given, else a pick.
  eng::Routine BusStop(std::string wanted = {});
  eng::Routine PauseAndResume();
  eng::Routine Look();
  eng::Routine Drive();
  eng::Routine RunStunt();
  // A panel up over the dealership (a challenge offered, a reward), answered
  // before anything else is tried under it.
  bool PanelUp() { return PopupShown(); }
  eng::Routine AnswerPanel() { return AnswerPopups(); }

  // What the dealership offers now (the goals' preconditions).
  static bool OnFoot();
  static bool Driving();
  static bool CarToList();
  static bool BuyerWaiting();
  static bool SellerAvailable();
  static bool BusStopOpen();
  static bool OnStuntCourse();

  bool ok = false;

 private:
  using Where = BotMoves::Where;
  using Done = BotMoves::Done;

  // (gcc 12 destroys a temporary passed by value to a coroutine twice when the
  // call is itself awaited: conditions are passed as named locals, control
  // paths as plain C strings.)
  eng::Routine WalkTo(const Where& where, const Done& arrived, float radius, float seconds);
  eng::Routine DriveTo(const Where& where, const Done& done, bool route, float seconds);
  // Waits until `done`, answering nothing; ok = done held.
  eng::Routine WaitFor(const Done& done, float seconds);
  eng::Routine WaitShown(const char* path, float seconds);
  eng::Routine Pause(float seconds);
  // Taps `path` once it is shown (waiting up to `seconds`); ok = tapped.
  eng::Routine Tap(const char* path, float seconds = 3.f);
  // Answers whatever panel is up over the play; ok = something was answered.
  eng::Routine AnswerPopups();
  eng::Routine Stunt();
  // The two ways a player once got cash or a car for nothing: typing on
  // while the seller answers an offer, and pressing "Put on sale" after a sale.
  eng::Routine RetypeWhileAnswering();
  eng::Routine RelistSoldCar();
  eng::Routine OpenComputer();
  eng::Routine CloseComputer();
  bool PopupShown();
  void RewardedEnding(bool watch);

  AutoplayBot& bot_;
  BotMoves moves_;
};

}  // namespace game
