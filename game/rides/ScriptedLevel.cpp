/*
 * Plays a career level as a chain of pickups and drops. Begin starts Run once, which reads the
 * stored progress, hands out the passengers and arms a single checkpoint. Update then watches that
 * target; when its object has gone inactive, Reached notes it in awaitingPay and RouteOn arms the
 * next one, so the car may be heading on while the last payout is still due. StepPaid and DropOff
 * act on awaitingPay, not on target, so both need Update to have seen the arrival first.
 */
#include "game/rides/ScriptedLevel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/modes/typewriterUI_v2.h"
#include "game/rides/LevelManager.h"
#include "game/rides/Manager.h"
#include "game/rides/MoveTowardsVehicle.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/Player.h"
#include "game/rides/SittingPositionsInVehicle.h"
#include "game/world/GpsHandler.h"

namespace game {

ENG_REFLECTION(ScriptedLevel) {
  using S = ScriptedLevel;
  t.Static("Instance", &S::Instance)
      .Field("levelManager", &S::levelManager)
      .Field("bubble", &S::bubble)
      .Field("bubbleTyping", &S::bubbleTyping)
      .Field("passengersFemale", &S::passengersFemale)
      .Field("passengersMale", &S::passengersMale)
      .Field("level", &S::level)
      .Field("target", &S::target)
      .Field("awaitingPay", &S::awaitingPay)
      .Field("running", &S::running)
      .Property("paid", [](S& s) { return eng::Value(PlayerPrefs::GetInt(S::PaidKey(s.level))); });
}

namespace {

PassengersPosition* PointAt(const LevelManager& lm, int i) {
  if (i < 0 || i >= lm.Count()) return nullptr;
  eng::SceneObject* o = lm.checkPoints[static_cast<std::size_t>(i)].get();
  return o ? o->GetComponent<PassengersPosition>() : nullptr;
}

}  // namespace

std::string ScriptedLevel::PaidKey(int level) {
  return PlayerPrefsHandler::Composed(PlayerPrefsHandler::ScriptedStopsPaid, level);
}

void ScriptedLevel::Awake() { Instance = eng::Ref<ScriptedLevel>(this); }

// Clears Instance only if it still points here, so a later ScriptedLevel that has already taken
// over in Awake stays registered.
void ScriptedLevel::OnDestroy() {
  if (Instance.get() == this) Instance = eng::Ref<ScriptedLevel>();
}

bool ScriptedLevel::Begin() {
  ScriptedLevel* self = Instance.get();
  if (!self || !self->levelManager || self->levelManager->Count() == 0) return false;
  if (!self->running) self->Run();
  return true;
}

void ScriptedLevel::Run() {
  LevelManager& lm = *levelManager;
  Manager* m = Manager::Instance.get();
  running = true;
  // With 5 checkpoints, 2 paid resumes at index 2, while 0 or 5 paid starts at index 0.
  const int from = ResumeAt(PlayerPrefs::GetInt(PaidKey(level)), lm.Count());
  // Has to come before the loop below, which hides the passengers that Cast puts at the finished
  // pickups.
  Cast(from);
  lm.StartGame();
  int picksBefore = 0;
  for (int i = 0; i < lm.Count(); ++i) {
    PassengersPosition* p = PointAt(lm, i);
    if (!p) continue;
    if (i < from) {
      // Done before the reload: its passenger is aboard or already home.
      if (p->scenario == GameScenario::Pick) {
        ++picksBefore;
        for (auto& who : p->passengersAtCheckPoint)
          if (who) who->SetActive(false);
      }
      p->gameObject().SetActive(false);
    }
    // Arm ignores inactive objects, so the checkpoints just switched off stay untouched.
    Arm(i, i == from);
  }
  lm.checkPointIndex = from;
  lm.pickupIndex = picksBefore;
  lm.FadeImage(true);
  target = from;
  if (m) {
    m->SetGPSHandler();
    if (m->gpsHandler) m->gpsHandler->gameObject().SetActive(true);
    if (m->mapCamera) m->mapCamera->SetActive(true);
    m->TurnDrivingControlsOn();
  }
}

// Who is where: each pickup a passenger of its own (women and men in turn),
// each drop the passenger of the pickup before it, or one riding from the
// start when there is none (an all-drop sequence). A drop from `from` on
// whose passenger boarded before `from` has that passenger aboard already.
void ScriptedLevel::Cast(int from) {
  LevelManager& lm = *levelManager;
  int cast = 0;
  // With two people in each pool, casts 0 to 3 give female 0, male 0, female 1, male 1, and cast 4
  // is back at female 0.
  auto next = [&]() -> eng::SceneObject* {
    const bool woman = cast % 2 == 0 || passengersMale.empty();
    const auto& pool = woman && !passengersFemale.empty() ? passengersFemale : passengersMale;
    const int k = cast++ / 2;
    return pool.empty() ? nullptr : pool[static_cast<std::size_t>(k) % pool.size()].get();
  };
  eng::SceneObject* boarded = nullptr;
  int boardedAt = -1;
  // Starts at 0 even on a resume, so the turns fall as before and a drop gets the same passenger
  // its pickup had.
  for (int i = 0; i < lm.Count(); ++i) {
    PassengersPosition* p = PointAt(lm, i);
    if (!p) continue;
    eng::SceneObject* who = nullptr;
    if (LevelManager::ScenarioOf(lm.scenarioToDrive, i) == GameScenario::Pick) {
      who = boarded = next();
      boardedAt = i;
    } else {
      const bool fresh = !boarded;
      who = fresh ? next() : boarded;
      // For a pickup at 0 and its drop at 1, a `from` of 1 seats the passenger now, while 0 leaves
      // them waiting at the pickup. A fresh passenger has no pickup to board at, so is seated in
      // both cases.
      if (i >= from && (fresh || boardedAt < from)) Seat(who);
      boarded = nullptr;
    }
    p->passengersAtCheckPoint = {eng::Ref<eng::SceneObject>(who)};
  }
}

// A passenger already aboard: in a seat of the car, riding unseen, as after boarding.
void ScriptedLevel::Seat(eng::SceneObject* passenger) {
  const Manager* m = Manager::Instance.get();
  eng::SceneObject* car = m ? m->Vehicle() : nullptr;
  if (!passenger || !car) return;
  auto* seats = car->GetComponentInChildren<SittingPositionsInVehicle>(true);
  // Each call to PositionInVehicle can move on to the next seat, so ask once per passenger.
  // Without a seat the passenger keeps their place but is still set to sitting and hidden.
  if (eng::Transform* seat = seats ? seats->PositionInVehicle() : nullptr) {
    passenger->transform().SetParent(&car->transform(), true);
    passenger->transform().SetPositionAndRotation(seat->position(), seat->rotation());
  }
  if (auto* walk = passenger->GetComponent<MoveTowardsVehicle>()) walk->SetEnabled(false);
  if (auto* anim = passenger->GetComponent<eng::Animator>()) anim->SetBool("Sit", true);
  passenger->SetActive(false);
}

// Only the checkpoint driven to takes the car and shows its ring.
void ScriptedLevel::Arm(int index, bool on) {
  PassengersPosition* p = PointAt(*levelManager, index);
  if (!p || !p->gameObject().activeSelf()) return;
  if (p->trigger) p->trigger->SetEnabled(on);
  // Despite the name, these objects are switched on as well as off.
  for (auto& o : p->toDisableObjects)
    if (o) o->SetActive(on);
}

void ScriptedLevel::Update() {
  if (!running || target < 0 || !levelManager) return;
  // A point switches itself off once its passenger boards or gets out.
  const eng::SceneObject* point = levelManager->DestinationPoint(target)
                                      ? &levelManager->DestinationPoint(target)->gameObject()
                                      : nullptr;
  if (!point || !point->activeSelf()) Reached(target);
}

void ScriptedLevel::Reached(int index) {
  awaitingPay = index;
  const PassengersPosition* p = PointAt(*levelManager, index);
  if (p && p->scenario == GameScenario::Pick) Say(levelManager->PickupDialogue());
  RouteOn();
}

// Once per checkpoint: the route leads on to the next one, if there is one.
void ScriptedLevel::RouteOn() {
  const int next = target + 1;
  // Cleared first, so after the last checkpoint Update has nothing to watch, while running stays
  // true for the final StepPaid.
  target = -1;
  if (next >= levelManager->Count()) return;
  Arm(next, true);
  target = next;
  if (Manager* m = Manager::Instance.get()) m->SetGPSHandler();
}

void ScriptedLevel::Say(const std::string& line) {
  if (line.empty() || !bubble) return;
  bubble->SetActive(true);
  if (bubbleTyping) bubbleTyping->Type(line);
  // A hide still pending from the previous line would cut this one short.
  if (lineOff_) StopRoutine(lineOff_);
  // A line of 40 bytes at 0.05 s each types for 2 s, so the bubble closes after 8 s.
  const float typing = bubbleTyping ? bubbleTyping->timeBtwChars * static_cast<float>(line.size()) : 0.f;
  eng::Ref<eng::SceneObject> shown = bubble;
  lineOff_ = Invoke([shown] {
    if (shown) shown->SetActive(false);
  }, typing + kLineSeconds);
}

void ScriptedLevel::StepPaid() {
  ScriptedLevel* self = Instance.get();
  if (!self || !self->running || self->awaitingPay < 0 || !self->levelManager) return;
  // Of 4 checkpoints, index 1 paid stores 2, where a reload resumes; index 3 is the last and
  // clears the key.
  if (self->awaitingPay >= self->levelManager->Count() - 1) PlayerPrefs::DeleteKey(PaidKey(self->level));
  else PlayerPrefs::SetInt(PaidKey(self->level), self->awaitingPay + 1);
  self->awaitingPay = -1;
}

bool ScriptedLevel::DropOff() {
  ScriptedLevel* self = Instance.get();
  if (!self || !self->running || self->awaitingPay < 0 || !self->levelManager) return false;
  if (self->awaitingPay >= self->levelManager->Count() - 1) return false;
  // DropOff itself leaves awaitingPay set, since StepPaid needs it to record the payment.
  if (Manager* m = Manager::Instance.get()) m->TaskCompleted();
  return true;
}

}  // namespace game
