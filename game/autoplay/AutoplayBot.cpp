/*
 * Plays the game by starting one goal at a time as a routine, and checks the rules after each
 * frame. Update stops a goal when the scene changes or its time runs out, then has Choose draw
 * another from the list Goals builds for the current scene. The goals' taps and typing come
 * through Press and TypeInto, which log them and tell the checker of progress. AfterFrame sets the
 * clock that the deadlines are measured against and keeps the first violation, after which Update
 * does nothing more.
 */
#include "game/autoplay/AutoplayBot.h"

#include <cstdio>
#include <cstdlib>

#include "engine/vehicle/CarRescue.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/ads/AdsManager.h"
#include "game/auction/AuctionManager.h"
#include "game/autoplay/AutoplayGoals.h"
#include "game/autoplay/ParkingGoals.h"
#include "game/autoplay/RideGoals.h"
#include "game/autoplay/GarageGoals.h"
#include "game/core/SceneNames.h"
#include "game/garage/Garage.h"
#include "game/world/VehicleRoster.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/racing/RacingManager.h"

namespace game {

ENG_REFLECTION(AutoplayBot) {}

namespace {

constexpr std::uint64_t kFnvBasis = 1469598103934665603ull;
// XORs each byte in and then multiplies, in the manner of FNV-1a; the unsigned overflow is part of
// the hash. The closing 0xff marks the end of a string, so "ab" then "c" hashes differently from
// "a" then "bc".
void Mix(std::uint64_t& h, const std::string& s) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  h = (h ^ 0xff) * 1099511628211ull;
}

// Walks the tree depth first and drops a hidden object together with its children. Plain label
// text is not mixed in, so a label that only changes its words leaves the hash as it was.
void MixShown(std::uint64_t& h, eng::SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  Mix(h, o.name());
  if (auto* b = o.GetComponent<eng::Button>()) Mix(h, b->interactable ? "+" : "-");
  if (auto* f = o.GetComponent<eng::InputField>()) Mix(h, f->text);
  for (eng::Transform* child : o.transform().children()) MixShown(h, child->gameObject());
}

// Store keys the checker treats as counters: alone, or followed by an index.
const char* const kCounterKeys[] = {"CompletedRides", "CompletedParkingRides", "FirstFiveRidesCount", "SkillLevel",
                                    "CM_Levels", "NightModeVideoCount", "SpeedCounter", "BrakeCounter",
                                    "GripCounter", "HandlingCounter", "UnlockVideoCounter"};

// "SkillLevel" and "SkillLevel12" match, "SkillLevelMax" does not. A base that fails on its tail
// does not end the search, since the loop goes on to the remaining names.
bool IsCounterKey(const std::string& key) {
  for (const char* base : kCounterKeys) {
    const std::string b = base;
    if (key.compare(0, b.size(), b) != 0) continue;
    // Starts true so that the bare name, with no characters left to test, passes.
    bool digits = true;
    for (std::size_t i = b.size(); i < key.size(); ++i) digits = digits && key[i] >= '0' && key[i] <= '9';
    if (digits) return true;
  }
  return false;
}

}  // namespace

// The generator is seeded here, before a goal can draw from it. Since the object outlives scene
// loads, the checker's state, the summary and the action log span the whole run.
AutoplayBot* AutoplayBot::Create(std::uint64_t seed, bool headless) {
  eng::SceneObject* o = eng::SceneObject::Create("Autoplay");
  eng::SceneObject::DontDestroyOnLoad(o);
  auto* bot = o->AddComponent<AutoplayBot>();
  bot->rng_.seed(seed ^ 0x5eed0fa17e5ull);
  bot->headless_ = headless;
  return bot;
}

void AutoplayBot::Start() {
  goals_ = std::make_unique<AutoplayGoals>(*this);
  parking_ = std::make_unique<ParkingGoals>(*this);
  rides_ = std::make_unique<RideGoals>(*this);
  garage_ = std::make_unique<GarageGoals>(*this);
  InvariantChecker* checker = &checker_;
  // The handler holds a plain pointer into this component, so the subscription must not outlive
  // it; OnDestroy removes it.
  cashSub_ = MoneyManager::Changed.Add([checker](int before, int after) { checker->CashChanged(before, after); });
  loadSub_ = eng::SceneManager::sceneLoaded.Add([this](const std::string&) { ++loads_; });
  loadsSeen_ = loads_;
}

void AutoplayBot::OnDestroy() {
  if (cashSub_) MoneyManager::Changed.Remove(cashSub_);
  if (loadSub_) eng::SceneManager::sceneLoaded.Remove(loadSub_);
  // Zero means no subscription, the same value the members start with.
  cashSub_ = loadSub_ = 0;
  BotControls::Release();
}

bool AutoplayBot::Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
double AutoplayBot::Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
// With one choice or none, the answer is 0 and no number is drawn, so such a call does not shift
// the random sequence of the run.
int AutoplayBot::Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
int AutoplayBot::Between(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(rng_); }

// Prefixes the text with frame and time, as in "frame 120, 4.0 s: tap ...". The time is the one
// last given to AfterFrame, so it can lag the frame number by a frame.
void AutoplayBot::Act(const std::string& text) {
  char head[64];
  std::snprintf(head, sizeof head, "frame %d, %.1f s: ", eng::Time::frameCount, clock_);
  actions_.push_back(head + text);
  if (std::getenv("USEDCARS_AUTOPLAY_TRACE")) std::fprintf(stderr, "autoplay: %s\n", actions_.back().c_str());
  while (actions_.size() > kActionsKept) actions_.pop_front();
}

void AutoplayBot::Progress() { checker_.Progress(clock_); }

bool AutoplayBot::Press(const std::string& path) {
  eng::Button* b = controls_.ShownButton(path);
  if (!b) return false;
  // Taken before the tap, because the control may answer inside the Tap call itself.
  const std::uint64_t before = Signature();
  std::string why;
  // Both a control that isn't shown and a refused tap return false, but only the refusal is
  // logged.
  if (!controls_.Tap(*b, why)) {
    Act("could not tap " + path + ": " + why);
    return false;
  }
  Act("tap " + path);
  // Most controls answer at once; the others (a page that loads, an advert) within a few frames.
  if (Signature() == before) checker_.Pressed(path, before, eng::Time::frameCount);
  // The tap itself counts as progress; whether a reaction follows is watched separately through
  // Pressed.
  Progress();
  return true;
}

bool AutoplayBot::TypeInto(const std::string& path, const std::string& text) {
  eng::InputField* f = controls_.ShownField(path);
  if (!f) return false;
  std::string why;
  if (!controls_.Type(*f, text, why)) {
    Act("could not type into " + path + ": " + why);
    return false;
  }
  Act("type \"" + text + "\" into " + path);
  Progress();
  return true;
}

// Meant only for comparing two moments for equality. It walks the whole shown UI and the whole
// store, so AfterFrame asks for it only while a tap still awaits its reaction.
std::uint64_t AutoplayBot::Signature() const {
  std::uint64_t h = kFnvBasis;
  Mix(h, eng::SceneManager::ActiveSceneName());
  // Only stopped or not stopped matters here; a change from one nonzero time scale to another
  // leaves the hash alone.
  Mix(h, eng::Time::timeScale == 0.f ? "paused" : "running");
  // An advert asked for is on the player's screen (the test provider shows none headless).
  const auto& adverts = AdsManager::Requests();
  // Only the latest request enters, with its outcome, so the hash moves both when a new advert is
  // asked for and when that one is settled.
  if (!adverts.empty()) Mix(h, std::to_string(adverts.back().id) + AdRequest::OutcomeName(adverts.back().outcome));
  // Every shown canvas that is not inside another one (an advert's screen sits below its service's object).
  for (eng::Canvas* canvas : eng::SceneObject::FindObjectsOfType<eng::Canvas>()) {
    const eng::Transform* up = canvas->transform().parent();
    while (up && !up->gameObject().GetComponent<eng::Canvas>()) up = up->parent();
    // A nested canvas is reached by the walk from the canvas above it; starting from it too would
    // mix it twice.
    if (!up) MixShown(h, canvas->gameObject());
  }
  // The car on the garage's turntable.
  if (Garage::Instance) Mix(h, "garage car " + std::to_string(Garage::vehicleIndex));
  // A lost car put back on the road: the view jumps with it.
  for (eng::CarRescue* rescue : eng::SceneObject::FindObjectsOfType<eng::CarRescue>())
    Mix(h, "car put back " + std::to_string(rescue->rescues));
  const eng::PersistentStore& store = eng::PersistentStore::Instance();
  for (const std::string& key : store.Keys()) {
    Mix(h, key);
    // The stored type picks the getter. Floats pass through std::to_string, which writes six
    // decimals, so a smaller change goes unnoticed.
    switch (store.Type(key)) {
      case eng::PersistentStore::ValueType::Int: Mix(h, std::to_string(store.GetInt(key))); break;
      case eng::PersistentStore::ValueType::Float: Mix(h, std::to_string(store.GetFloat(key))); break;
      case eng::PersistentStore::ValueType::String: Mix(h, store.GetString(key)); break;
      case eng::PersistentStore::ValueType::None: break;
    }
  }
  return h;
}

// Gathers the values handed to the checker as counters. It isn't const because it also tracks
// which dealership controller the sales count belongs to. An unlock enters as a number: 1 for the
// stored text "true", 0 for any other text.
std::map<std::string, int> AutoplayBot::Counters() {
  std::map<std::string, int> out;
  const eng::PersistentStore& store = eng::PersistentStore::Instance();
  for (const std::string& key : store.Keys())
    if (store.Type(key) == eng::PersistentStore::ValueType::Int && IsCounterKey(key)) out[key] = store.GetInt(key);
  // The dealership's own count of sales starts again with each visit.
  SalePurchaseManager* m = SalePurchaseManager::Instance.get();
  // A different pointer, null included, means the visit has ended or changed, so the old count is
  // forgotten and the new one isn't measured against it. dealer_ is only compared, never
  // dereferenced.
  if (m != dealer_) {
    checker_.Forget("sold this visit");
    dealer_ = m;
  }
  if (m) out["sold this visit"] = m->vehicelSoldCount;
  // A garage car once unlocked stays unlocked.
  for (const VehicleRoster::Vehicle& v : VehicleRoster::All())
    if (store.Type(v.vehName) == eng::PersistentStore::ValueType::String) out["unlocked " + v.vehName] = store.GetString(v.vehName) == "true";
  return out;
}

// Builds one sample of the frame and runs the three checkers on it. Returns true while no rule has
// broken, and false on every call from the first violation on.
bool AutoplayBot::AfterFrame(double clockSeconds, double realMs, bool sceneBuilt, bool checkFrameTime,
                             std::vector<std::string> engineLines) {
  clock_ = clockSeconds;
  // Keeps the first violation, with its frame and scene, from being replaced by a later one.
  if (violation_) return false;
  InvariantChecker::Sample s;
  s.frame = eng::Time::frameCount;
  s.scene = eng::SceneManager::ActiveSceneName();
  s.clock = clockSeconds;
  const eng::PersistentStore& store = eng::PersistentStore::Instance();
  // Without a stored whole-number amount the sample keeps its default cash.
  if (store.Type(PlayerPrefsHandler::money) == eng::PersistentStore::ValueType::Int)
    s.cash = store.GetInt(PlayerPrefsHandler::money);
  s.counters = Counters();
  s.signature = checker_.waitingForReaction() ? Signature() : 0;
  s.frameMs = checkFrameTime ? realMs : 0.0;
  s.sceneBuilt = sceneBuilt;
  s.engineLines = std::move(engineLines);
  violation_ = checker_.Check(s);
  // The payment checks run only while nothing is broken yet, so when several rules break in one
  // frame the earliest check in this order is the one reported.
  if (!violation_) violation_ = auctionPayments_.Check(s.frame, s.scene);
  if (!violation_) violation_ = racePayments_.Check(s.frame, s.scene);
  return !violation_;
}

// Can be called without a violation, and then lists only the last actions. The goal named is the
// last one chosen, which may already have ended.
std::string AutoplayBot::Report() const {
  std::string out;
  if (violation_) {
    const auto& v = *violation_;
    out += "autoplay: FAULT (" + v.rule + "): " + v.detail + "\n";
    out += "  frame " + std::to_string(v.frame) + ", scene " + v.scene + ", goal " + goal_ + "\n";
  }
  out += "  last actions:\n";
  for (const std::string& a : actions_) out += "    " + a + "\n";
  return out;
}

// --- goals --------------------------------------------------------------------------------------------

std::vector<AutoplayBot::Goal> AutoplayBot::Goals() {
  // Each entry holds a name, a weight, a time limit in seconds and the routine to start. Weights
  // count only relative to the others in the same list. The lambdas refer to this bot and its
  // helper objects, which must therefore outlive the running goal.
  AutoplayGoals& g = *goals_;
  std::vector<Goal> out;
  const std::string& scene = eng::SceneManager::ActiveSceneName();
  // Tested ahead of the plain menu, so an open mode page leaves going back as the only goal.
  if (scene == "Main" && controls_.Shown("ModesMenu")) {
    out.push_back({"mode page back", 1.0, 20.0, [this] { return garage_->ModePageBack(); }});
  } else if (scene == "Main") {
    out.push_back({"career", 8.0, 40.0, [&g] { return g.PlayCareer(); }});
    out.push_back({"free cash", 1.0, 20.0, [&g] { return g.FreeCash(); }});
    out.push_back({"settings", 0.7, 20.0, [&g] { return g.Settings(); }});
    out.push_back({"look", 0.5, 30.0, [&g] { return g.Look(); }});
    out.push_back({"race", 3.0, 40.0, [this] { return BotRace::Enter(*this); }});
    // With every menu goal on offer the weights add up to 19.7 and a ride has 3 of them, about
    // 15%. With ridesFirst they add up to 37.2, of which ride and career days together hold 22,
    // about 59%.
    if (RideGoals::CanEnter()) out.push_back({"ride", ridesFirst ? 16.0 : 3.0, 60.0, [this] { return rides_->Enter(); }});
    out.push_back({"career days", ridesFirst ? 6.0 : 1.5, 40.0, [this] { return rides_->CareerDays(); }});
    if (controls_.ShownButton("MainMenu/GarageButton"))
      out.push_back({"garage", 2.0, 20.0, [this] { return garage_->Open(); }});
  } else if (scene == SceneNames::kGarage) {
    if (RideGoals::ChosenFromGarage()) out.push_back({"garage ride", 6.0, 30.0, [this] { return rides_->FromGarage(); }});
    out.push_back({"garage shop", 6.0, 30.0, [this] { return garage_->Shop(); }});
    out.push_back({"garage leave", 1.0, 20.0, [this] { return garage_->Leave(); }});
  } else if (scene == SalePurchaseManager::kDealershipScene && SalePurchaseManager::Instance) {
    // The order of these tests matters: stunt course, driving, open panel, not on foot. Each
    // returns its own short list, so the errands further down are offered only to a player on foot
    // with no panel in the way.
    if (AutoplayGoals::OnStuntCourse()) {
      out.push_back({"stunt", 3.0, 150.0, [&g] { return g.RunStunt(); }});
      out.push_back({"pause", 1.0, 30.0, [&g] { return g.PauseAndResume(); }});
      return out;
    }
    if (AutoplayGoals::Driving()) {
      out.push_back({"drive home", 1.0, 240.0, [&g] { return g.Drive(); }});
      return out;
    }
    if (g.PanelUp()) {
      out.push_back({"answer panel", 1.0, 30.0, [&g] { return g.AnswerPanel(); }});
      return out;
    }
    if (!AutoplayGoals::OnFoot()) {
      out.push_back({"look", 1.0, 30.0, [&g] { return g.Look(); }});
      return out;
    }
    // Sent from the menu's level grid: the bus stop's career day.
    if (rides_->careerDayWanted && AutoplayGoals::BusStopOpen())
      out.push_back({"career day", 40.0, 150.0, [&g] { return g.BusStop(RideGoals::kCareerDayButton); }});
    // Kept in variables because they do two jobs: they offer their own goals and lower the weight
    // of buying.
    const bool toList = AutoplayGoals::CarToList();
    const bool buyer = AutoplayGoals::BuyerWaiting();
    if (buyer) out.push_back({"sell", 12.0, 120.0, [&g] { return g.SellToBuyer(); }});
    if (toList) out.push_back({"list", 10.0, 150.0, [&g] { return g.ListCar(); }});
    // Buying drops from 10 to 1.5 while a car waits to be listed or a buyer waits, so the bot
    // mostly finishes a sale before taking on another car.
    if (AutoplayGoals::SellerAvailable())
      out.push_back({"buy", toList || buyer ? 1.5 : 10.0, 420.0, [&g] { return g.BuyFromSeller(); }});
    out.push_back({"skills", 1.2, 150.0, [&g] { return g.BuySkill(); }});
    out.push_back({"food", 0.8, 150.0, [&g] { return g.EatAtFoodStand(); }});
    out.push_back({"bed", 0.5, 150.0, [&g] { return g.Sleep(); }});
    if (AutoplayGoals::BusStopOpen()) out.push_back({"bus stop", 0.8, 150.0, [&g] { return g.BusStop(); }});
    out.push_back({"pause", 0.8, 30.0, [&g] { return g.PauseAndResume(); }});
    out.push_back({"look", 0.4, 30.0, [&g] { return g.Look(); }});
  } else if (scene == SceneNames::kAuction && AuctionManager::Instance) {
    // Offered only once the scene's manager exists; until then the scene falls through to the
    // branches below.
    out.push_back({"auction", 1.0, BotAuction::kGoalSeconds, [this] { return BotAuction::Play(*this); }});
  } else if (scene == SceneNames::kRacing && RacingManager::Instance) {
    out.push_back({"race", 1.0, BotRace::kGoalSeconds, [this] { return BotRace::Play(*this); }});
  } else if (scene == SceneNames::kParking) {
    ParkingGoals& p = *parking_;
    // An open panel comes before parking, and looking around fills the time when neither applies.
    if (ParkingGoals::PanelShown()) out.push_back({"parking panel", 1.0, 20.0, [&p] { return p.AnswerPanels(); }});
    else if (ParkingGoals::InLot()) out.push_back({"park", 1.0, 130.0, [&p] { return p.Park(); }});
    else out.push_back({"look", 1.0, 10.0, [&g] { return g.Look(); }});
  } else if (RideGoals::InRide()) {
    RideGoals& r = *rides_;
    out.push_back({"ride", 1.0, 180.0, [&r] { return r.Play(); }});
  } else {
    // Gives a scene with no branch of its own something to do, so the list isn't empty there.
    out.push_back({"look", 1.0, 30.0, [&g] { return g.Look(); }});
  }
  return out;
}

// The function is taken by value so that the coroutine keeps its own copy. Choose passes it from a
// local list that is gone when Choose returns, while the goal may run on for many frames.
eng::Routine AutoplayBot::RunGoal(std::function<eng::Routine()> run) {
  co_await run();
  // Reached only when the goal ends by itself; a goal stopped from outside has the flag cleared by
  // StopGoal.
  goalRunning_ = false;
}

void AutoplayBot::Choose() {
  std::vector<Goal> goals = Goals();
  double total = 0.0;
  for (const Goal& g : goals) total += g.weight;
  // Nothing is started, and the next Update tries again.
  if (goals.empty() || total <= 0.0) return;
  // Weighted draw: r falls in [0, total) and each goal passed over takes its weight off it. With
  // weights 3 and 1, r = 3.5 passes the first goal, becomes 0.5 and lands on the second. The loop
  // stops at the last goal, so rounding can't carry the index past the end.
  double r = std::uniform_real_distribution<double>(0.0, total)(rng_);
  std::size_t i = 0;
  while (i + 1 < goals.size() && r >= goals[i].weight) r -= goals[i++].weight;
  Goal& g = goals[i];
  goal_ = g.name;
  goalDeadline_ = clock_ + g.seconds;
  // Set before the routine starts, so that a goal finishing at once can clear it without the flag
  // being raised again afterwards.
  goalRunning_ = true;
  // The flag sits on an object shared by successive goals, so the last goal's value is cleared
  // first.
  goals_->ok = false;
  Act("goal: " + g.name);
  summary_.Add("goal " + g.name);
  goalRoutine_ = StartRoutine(RunGoal(g.run));
}

// Ends the running goal from outside and logs the reason. With no goal running nothing is logged,
// but the controls are still released.
void AutoplayBot::StopGoal(const std::string& why) {
  if (goalRunning_) {
    StopRoutine(goalRoutine_);
    Act("stopped " + goal_ + ": " + why);
  }
  goalRunning_ = false;
  BotControls::Release();
}

void AutoplayBot::Update() {
  // goals_ is null until Start has run.
  if (violation_ || !goals_) return;
  const std::string& scene = eng::SceneManager::ActiveSceneName();
  // The first Update also comes through here, because scene_ is still empty; that pass isn't
  // counted as a scene change in the summary.
  if (scene != scene_ || loads_ != loadsSeen_) {
    // Another scene (or the same one again): the plan made for the last one no longer holds.
    if (!scene_.empty()) summary_.Add("scene " + scene);
    scene_ = scene;
    loadsSeen_ = loads_;
    controls_.Forget();
    if (scene == "Main") rides_->careerDayWanted = false;  // back home: that plan is over
    StopGoal("the scene became " + scene);
    // A scene change counts as progress even if no tap led to it.
    Progress();
  }
  // A goal chosen at 100 s with a limit of 40 is given up once the clock passes 140.
  if (goalRunning_ && clock_ > goalDeadline_) {
    summary_.Add("given up " + goal_);
    StopGoal("out of time");
  }
  // Runs in the same Update as a stop above, so a replacement is picked without waiting a frame.
  if (!goalRunning_) Choose();
}

}  // namespace game
