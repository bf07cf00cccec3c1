/*
 * Drives one sprint race on a player's controls and checks what the race paid out. Enter opens the
 * race from the menu; Play waits for the start, then loops once a frame: it measures how far the
 * car has got along the race line, deals with a stuck car and sends pedals and steering to
 * BotControls. Both return early, without an error, when the race or a button they need is gone.
 * RacePayments stands apart and reads the payment counts and the place reward.
 */
#include "game/autoplay/BotRace.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "game/ads/TestAdProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotControls.h"
#include "game/core/SceneNames.h"
#include "game/racing/FinishPoint.h"
#include "game/racing/RaceCourse.h"
#include "game/racing/RaceDriver.h"
#include "game/racing/RacingData.h"
#include "game/racing/RacingManager.h"

namespace game {
namespace {

// True while the race Play began with is still the current one. Comparing with Instance ends the
// loop once another manager has taken its place, even if the scene's name is the same.
bool AtRace(const eng::Ref<RacingManager>& m) {
  return m && RacingManager::Instance.get() == m.get() && eng::SceneManager::ActiveSceneName() == SceneNames::kRacing;
}

// Game seconds without gaining 20 m along the course before the bot gives a race up.
constexpr double kWedgedSeconds = 30.0;
// Stopped this long with the gas on, it backs off (reversing, turning the other way) this long.
constexpr double kStuckSeconds = 1.5;
constexpr double kBackOffSeconds = 2.5;
// Back-offs that gained nothing before it asks for the reset, as a player would.
constexpr int kBackOffsBeforeReset = 2;

bool Finished() {
  const FinishPoint* f = eng::SceneObject::FindObjectOfType<FinishPoint>();
  return f && f->positionSaved;
}

}  // namespace

eng::Routine BotRace::Play(AutoplayBot& bot) {
  eng::Ref<RacingManager> m = RacingManager::Instance.get();
  if (!m) co_return;
  BotControls& c = bot.controls();
  if (bot.Chance(0.5) && c.ShownButton("SkipBtn")) bot.Press("SkipBtn");
  while (AtRace(m) && !m->raceStarted()) co_await eng::RealSeconds(0.1f);
  // The wait ends at the start or because the race went away; only the first counts as a race
  // started.
  if (!AtRace(m)) co_return;
  bot.tally().Add("races started");

  const nlohmann::json data = nlohmann::json::parse(RacingData::Text(), nullptr, false);
  const std::vector<glm::vec3> line =
      RaceCourse::Build(RaceCourse::ParsePlan(data.value("course", nlohmann::json::object()))).RaceLine();
  const bool careless = bot.Chance(0.25);
  const double start = bot.clock();
  // A negative stuckSince means no standstill is being timed; reverseUntil at 0 means no back-off
  // is running.
  double reverseUntil = 0.0, stuckSince = -1.0, lastGain = bot.clock();
  bool backingOff = false;
  int backOffs = 0;
  float best = 0.f;
  while (AtRace(m) && !Finished()) {
    eng::SceneObject* car = m->playerCar();
    auto* controller = car ? car->GetComponent<eng::CarController>() : nullptr;
    if (!controller) break;
    const glm::vec3 pos = car->transform().position();
    const float along = RaceDriver::Along(line, pos);
    // A gain must pass the last best by more than 20 m: from 0, 20 m is not enough, 21 m is, and
    // the next must pass 41 m. Rocking on the spot thus neither restarts the 30 s limit nor clears
    // the back-off count.
    if (along > best + 20.f) {
      best = along;
      lastGain = bot.clock();
      backOffs = 0;
      bot.Progress();
    }
    // Wedged for good (neither backing off nor the reset has freed the car):
    // a player would pause and start again or go home, and so does the bot.
    if (bot.clock() - lastGain > kWedgedSeconds) {
      BotControls::Release();
      bot.tally().Add("races abandoned");
      bot.Act("race: no way on, leaving by the pause panel");
      if (bot.Press("PauseBtn")) {
        co_await eng::RealSeconds(1.f);
        bot.Press(bot.Chance(0.5) ? "PausePanel/Restart" : "PausePanel/HomeBtnPause");
        co_await eng::RealSeconds(3.f);
      }
      co_return;
    }
    const float kmh = controller->ForwardSpeedKmh();
    // Against a barrier, a post or another car: back off turning, then go on
    // afresh; when backing off twice has won no ground, press the reset.
    if (bot.clock() >= reverseUntil) {
      if (backingOff) {
        backingOff = false;
        stuckSince = -1.0;  // the way forward gets its own try
      }
      if (std::abs(kmh) < 3.f) {
        if (stuckSince < 0.0) stuckSince = bot.clock();
        // For a car that stays put: stopped at 10 s, it backs off just after 11.5 until about 14;
        // timed again from 14, it backs off a second time just after 15.5 until about 18; just
        // after 19.5 backOffs is 2 and it presses the reset. While that button is not shown, it
        // backs off again instead.
        if (bot.clock() - stuckSince > kStuckSeconds) {
          stuckSince = -1.0;
          if (backOffs >= kBackOffsBeforeReset && c.ShownButton("ResetCarButton")) {
            BotControls::Release();
            bot.Act("race: stuck, reset");
            bot.Press("ResetCarButton");
            bot.tally().Add("race resets");
            backOffs = 0;
          } else {
            reverseUntil = bot.clock() + kBackOffSeconds;
            backingOff = true;
            ++backOffs;
            bot.Act("race: stuck, backing off");
          }
        }
      } else {
        stuckSince = -1.0;
      }
    }
    std::vector<glm::vec3> others;
    for (const auto& ai : m->_aiCarControllers)
      if (ai) others.push_back(ai->transform().position());
    RaceDriver::Pedals p = RaceDriver::Drive(line, pos, controller->Forward(), kmh, RaceDriver::Pace{}, others);
    if (careless) p = {1.f, 0.f, p.steer};  // never brakes for a bend
    // Steering is mirrored because a reversing car swings its nose the other way. The test comes
    // after the careless pedals, so a back-off overrides them.
    if (bot.clock() < reverseUntil) BotControls::Drive(0.f, 1.f, -p.steer);
    else BotControls::Drive(p.throttle, p.brake, p.steer);
    // Drawn every frame, so 0.0005 means about one pause in 2000 frames.
    if (bot.Chance(0.0005) && c.ShownButton("PauseBtn")) {
      BotControls::Release();
      bot.Press("PauseBtn");
      co_await eng::RealSeconds(static_cast<float>(bot.Between(1, 2)));
      bot.Press("PausePanel/Resume");
      bot.tally().Add("race pauses");
    }
    co_await eng::NextFrame();
  }
  BotControls::Release();
  // The loop also ends when the race is gone or the car has no controller; only a saved finish is
  // tallied.
  if (!AtRace(m) || !Finished()) co_return;
  bot.tally().Add(careless ? "careless races finished" : "clean races finished");
  const FinishPoint* f = eng::SceneObject::FindObjectOfType<FinishPoint>();
  bot.tally().Add("race place " + std::to_string(f ? f->position : 0));
  bot.Act("race: finished in " + std::to_string(static_cast<int>(bot.clock() - start)) + " s");
  co_await eng::RealSeconds(3.f);
  if (bot.Chance(0.5) && c.ShownButton("RideCompletePanel/DoubleRewardBtn")) {
    const bool watch = bot.Chance(0.7);
    TestAdProvider::rewardedEnding = watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
    bot.Press("RideCompletePanel/DoubleRewardBtn");
    co_await eng::RealSeconds(1.f);
  }
  bot.Press(bot.Chance(0.8) ? "RideCompletePanel/HomeBtn" : "RideCompletePanel/RestartBtn");
  co_await eng::RealSeconds(3.f);
}

eng::Routine BotRace::Enter(AutoplayBot& bot) {
  co_await eng::RealSeconds(static_cast<float>(bot.Between(1, 2)));
  // With the racing card already shown, PlayButton is not pressed; otherwise that press has to
  // succeed first.
  if (!bot.controls().ShownButton("RacingCard") && !bot.Press("PlayButton")) co_return;
  co_await eng::RealSeconds(1.f);
  if (!bot.Press("RacingCard")) co_return;
  bot.tally().Add("races from the menu");
  // At most 300 waits of 0.1 s, about 30 s. It returns even if the race has not opened; Play then
  // ends at once if there is no manager.
  for (int i = 0; i < 300 && eng::SceneManager::ActiveSceneName() != SceneNames::kRacing; ++i)
    co_await eng::RealSeconds(0.1f);
}

std::optional<InvariantChecker::Violation> RacePayments::Check(int frame, const std::string& scene) {
  const RacingManager* m = RacingManager::Instance.get();
  race_ = m;
  if (!m) return std::nullopt;
  auto fault = [&](const std::string& detail) { return InvariantChecker::Violation{"race", detail, frame, scene}; };
  if (m->completePayments() > 1) return fault("the finish paid " + std::to_string(m->completePayments()) + " times");
  if (m->doublePayments() > 1) return fault("the doubled reward paid " + std::to_string(m->doublePayments()) + " times");
  // Both counts are at most 1 by now, so this catches one case: doubled once, finish not yet paid.
  if (m->doublePayments() > m->completePayments()) return fault("the doubled reward paid before the finish");
  if (m->completePayments() == 1) {
    const FinishPoint* f = eng::SceneObject::FindObjectOfType<FinishPoint>();
    if (f && m->levelReward != f->RewardFor(f->position))
      return fault("place " + std::to_string(f->position) + " was paid a place reward of " + std::to_string(m->levelReward));
  }
  return std::nullopt;
}

}  // namespace game
