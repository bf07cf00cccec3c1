#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/autoplay/AutoplaySummary.h"
#include "game/autoplay/BotAuction.h"
#include "game/autoplay/BotRace.h"
#include "game/autoplay/BotControls.h"
#include "game/autoplay/InvariantChecker.h"

namespace game {

class AutoplayGoals;
class ParkingGoals;
class RideGoals;
class GarageGoals;

// The player that plays by itself (usedcars --autoplay). It lives on its own
// object kept across scene loads, looks at the active scene, and picks one
// goal at a time by weighted random choice among those the scene allows
// (seeded, so a seed replays the same run): buy from a seller, list, sell,
// the skills page, the food stand, the bed, the bus stop, pause, home...
// Goals act only through a player's inputs (BotControls). A goal that runs
// past its time is given up and another one is picked.
//
// After each frame the session calls AfterFrame, which feeds the
// InvariantChecker; the first broken rule ends the run with Report(), which
// names the last kActionsKept actions. With USEDCARS_AUTOPLAY_TRACE set in
// the environment every action is also printed to stderr as it happens.
class AutoplayBot : public eng::Component {
 public:
  static constexpr std::size_t kActionsKept = 20;

  // The bot's object, kept across scene loads.
  static AutoplayBot* Create(std::uint64_t seed, bool headless);

  // The checks of the frame that just ran. False once a rule broke.
  bool AfterFrame(double clockSeconds, double realMs, bool sceneBuilt, bool checkFrameTime,
                  std::vector<std::string> engineLines);
  const std::optional<InvariantChecker::Violation>& violation() const { return violation_; }
  // What broke, where, the goal under way and the last actions.
  std::string Report() const;
  const AutoplaySummary& summary() const { return summary_; }
  const InvariantChecker& checker() const { return checker_; }

  // The run began from a prepared save that opened the ride modes
  // (--start-save): on the menu the bot takes them most of the time.
  bool ridesFirst = false;

  // --- for the goals ---
  BotControls& controls() { return controls_; }
  AutoplaySummary& tally() { return summary_; }
  bool headless() const { return headless_; }
  bool Chance(double p);
  double Uniform();  // 0 .. 1
  int Pick(int n);  // 0 .. n-1
  int Between(int lo, int hi);  // lo .. hi
  double clock() const { return clock_; }
  // Taps the shown control at `path` (a player's tap), logged and watched
  // for a reaction. False when no player could press it now.
  bool Press(const std::string& path);
  bool TypeInto(const std::string& path, const std::string& text);
  void Act(const std::string& text);
  // The bot saw a rule broken in its own play (InvariantChecker::Broken).
  void Broken(const std::string& rule, const std::string& detail) { checker_.Broken(rule, detail); }
  // The goal under way moved on (the stuck rule's clock starts again).
  void Progress();
  // A hash of what a player can see: the scene, the time scale, the adverts
  // asked for, the shown UI (objects, interactable flags, field texts) and
  // the stored values.
  std::uint64_t Signature() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Goal {
    std::string name;
    double weight = 1.0;
    double seconds = 60.0;  // given up after this much clock time
    std::function<eng::Routine()> run;
  };
  std::vector<Goal> Goals();
  void Choose();
  void StopGoal(const std::string& why);
  eng::Routine RunGoal(std::function<eng::Routine()> run);
  std::map<std::string, int> Counters();

  std::mt19937_64 rng_;
  bool headless_ = true;
  BotControls controls_;
  InvariantChecker checker_;
  AuctionPayments auctionPayments_;
  RacePayments racePayments_;
  AutoplaySummary summary_;
  std::unique_ptr<AutoplayGoals> goals_;
  std::unique_ptr<ParkingGoals> parking_;
  std::unique_ptr<RideGoals> rides_;
  std::unique_ptr<GarageGoals> garage_;
  std::optional<InvariantChecker::Violation> violation_;
  std::deque<std::string> actions_;
  std::string goal_ = "none";
  std::string scene_;
  eng::RoutineHandle goalRoutine_;
  bool goalRunning_ = false;
  double goalDeadline_ = 0.0;
  double clock_ = 0.0;
  const void* dealer_ = nullptr;  // the dealership controller whose sales count is watched
  eng::Event<int, int>::Subscription cashSub_ = 0;
  eng::Event<const std::string&>::Subscription loadSub_ = 0;
  int loads_ = 0, loadsSeen_ = 0;  // scene activations (a restart keeps the scene's name)
};

}  // namespace game
