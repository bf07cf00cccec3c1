/*
 * Plays the dealership game as a player would: each goal is a coroutine that walks or drives to a
 * place, waits for a panel, taps through it and counts the outcome in the bot's tally. The static
 * predicates read the sale manager and the persistent store to tell what can be done at the
 * moment. Walks and drives go through moves_, which is handed the pop-up check and the pop-up
 * answer. Helpers report through the shared `ok`, which the next helper overwrites, so a goal has
 * to test it straight after the step it depends on. Success is mostly judged by stored cash, level
 * or listing rather than by the tap, and a purchase or relisting that doesn't add up is reported
 * through Broken.
 */
#include "game/autoplay/AutoplayGoals.h"
#include "game/autoplay/BotRideBoard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/store/PersistentStore.h"
#include "game/ads/TestAdProvider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/SalePurchaseManager.h"

namespace game {
namespace {

// May be null, so callers test the result before they use it.
SalePurchaseManager* Dealer() { return SalePurchaseManager::Instance.get(); }

// A null reference counts as not visible, so callers need no check of their own.
bool Visible(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }

int StoredInt(const std::string& key, int fallback = 0) { return eng::PersistentStore::Instance().GetInt(key, fallback); }

// Read from the store, so two reads around a tap give what the tap cost or earned.
int Cash() { return StoredInt(PlayerPrefsHandler::money); }

// With no stored value the fallback 0 applies, which counts as not listed.
bool Listed() { return StoredInt(PlayerPrefsHandler::Car_Sell) == 1; }

// Where a trigger volume on `o` is (its box's centre), else the object itself.
glm::vec3 VolumeCentre(eng::SceneObject& o) {
  // The first active trigger wins and solid colliders are passed over. A walk aimed at the
  // object's origin could stop beside a volume that is set off from it.
  for (eng::Collider* c : o.GetComponents<eng::Collider>())
    if (c->isTrigger && c->isActiveAndEnabled()) return c->bounds().center;
  return o.transform().position();
}

// The on-foot character stands in the trigger volume on `o` (seen from above).
bool DriverInside(eng::SceneObject& o) {
  SalePurchaseManager* m = Dealer();
  if (!m || !m->driver) return false;
  const glm::vec3 p = m->driver->transform().position();
  for (eng::Collider* c : o.GetComponents<eng::Collider>()) {
    if (!c->isTrigger || !c->isActiveAndEnabled()) continue;
    const eng::Bounds b = c->bounds();
    const glm::vec3 lo = b.min(), hi = b.max();
    // Height is left out and the edges count as inside: a box from x 2 to 4 and z 0 to 2 holds a
    // driver at (4, 9, 1).
    if (p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z) return true;
  }
  return false;
}

// The object is looked up again on each call, so a target that has gone gives nullopt rather than
// a stale position.
std::optional<glm::vec3> Place(const std::string& name) {
  eng::SceneObject* o = eng::SceneObject::Find(name);
  if (!o) return std::nullopt;
  return VolumeCentre(*o);
}

}  // namespace

// --- what the dealership offers -------------------------------------------------------------------

bool AutoplayGoals::OnFoot() {
  // Both the character and its on-screen controls must be visible. A character standing there with
  // hidden controls is not on foot in this sense, which is how a panel over the play is told
  // apart.
  SalePurchaseManager* m = Dealer();
  return m && Visible(m->driver) && Visible(m->driverCanvasControls);
}

// Not the opposite of OnFoot. The two can't hold together, since one needs the driver visible and
// the other hidden, but both can be false, and Look handles that state.
bool AutoplayGoals::Driving() {
  SalePurchaseManager* m = Dealer();
  return m && Visible(m->drivingControls) && !Visible(m->driver);
}

// Turns false once the car is listed, so the computer isn't visited to list it a second time.
bool AutoplayGoals::CarToList() {
  SalePurchaseManager* m = Dealer();
  return m && !m->vehiclesInHand.empty() && !Listed();
}

// A visible buyer doesn't count while nothing is listed.
bool AutoplayGoals::BuyerWaiting() {
  SalePurchaseManager* m = Dealer();
  if (!m || !Listed()) return false;
  for (const auto& b : m->_buyers)
    if (Visible(b)) return true;
  return false;
}

// Uses the same test as the list built in BuyFromSeller, so true here means that list has an entry
// unless the sellers change in between.
bool AutoplayGoals::SellerAvailable() {
  for (ConversationManager* s : eng::SceneObject::FindObjectsOfType<ConversationManager>())
    if (s->isActiveAndEnabled() && s->_vehicleController) return true;
  return false;
}

// The finish object tells the course from an ordinary drive. Driving is tested first, so the scene
// is searched only with the car in hand.
bool AutoplayGoals::OnStuntCourse() { return Driving() && eng::SceneObject::Find("StuntFinish") != nullptr; }

bool AutoplayGoals::BusStopOpen() {
  SalePurchaseManager* m = Dealer();
  return m && m->_busStop && m->_busStop->gameObject().activeInHierarchy();
}

// --- moves ------------------------------------------------------------------------------------------

eng::Routine AutoplayGoals::Pause(float seconds) { co_await eng::RealSeconds(seconds); }

// Both callbacks capture this, so moves_ depends on the object staying at its address: a copied or
// moved AutoplayGoals would leave them pointing at the old one.
AutoplayGoals::AutoplayGoals(AutoplayBot& bot)
    : bot_(bot), moves_(bot, {[this] { return PopupShown(); }, [this] { return AnswerPopups(); }}) {}

// moves_ keeps its own `ok`; copying it lets a goal test one flag whichever helper ran last. The
// conditions come by reference, so the caller's locals must live until the await ends.
eng::Routine AutoplayGoals::WalkTo(const Where& where, const Done& arrived, float radius, float seconds) {
  co_await moves_.WalkTo(where, arrived, radius, seconds);
  ok = moves_.ok;
}

// Same hand-over as WalkTo. `route` is true for the drive home and false on the stunt course.
eng::Routine AutoplayGoals::DriveTo(const Where& where, const Done& done, bool route, float seconds) {
  co_await moves_.DriveTo(where, done, route, seconds);
  ok = moves_.ok;
}

// A condition that already holds returns without a frame passing. It is tested again after the
// loop, so one that comes true just as the time runs out still counts.
eng::Routine AutoplayGoals::WaitFor(const Done& done, float seconds) {
  const double until = bot_.clock() + seconds;
  while (!done() && bot_.clock() < until) co_await eng::NextFrame();
  ok = done();
}

// Waits for the control to be shown, pressable or not; Tap is stricter and waits for a button.
eng::Routine AutoplayGoals::WaitShown(const char* path, float seconds) {
  const std::string p = path;
  const double until = bot_.clock() + seconds;
  while (!bot_.controls().Shown(p) && bot_.clock() < until) co_await eng::NextFrame();
  ok = bot_.controls().Shown(p);
}

// Waits until the button can be found, then presses it. On a timeout the reason is logged and the
// press is still tried, so `ok` comes from Press alone.
eng::Routine AutoplayGoals::Tap(const char* path, float seconds) {
  const std::string p = path;
  const double until = bot_.clock() + seconds;
  while (!bot_.controls().ShownButton(p) && bot_.clock() < until) co_await eng::NextFrame();
  std::string why;
  if (!bot_.controls().ShownButton(p, &why)) bot_.Act("cannot tap " + p + ": " + why);
  ok = bot_.Press(p);
  if (ok) co_await eng::NextFrame();  // one tap a frame, as a finger would
}

// Has to be called before the tap that starts the advert, because the provider's setting is static
// and stays until it is set again. The tally counts the choice, not the advert's end.
void AutoplayGoals::RewardedEnding(bool watch) {
  // Headless adverts end as the test provider is told: a player who watches to
  // the end, or one who closes it. In a window the house advert plays and the
  // pop-up answer below closes it.
  TestAdProvider::rewardedEnding = watch ? TestAdProvider::RewardedEnding::Grant : TestAdProvider::RewardedEnding::Close;
  bot_.tally().Add(watch ? "adverts watched" : "adverts refused");
}

// Each name in this list has its branch in AnswerPopups. A panel added here alone would be seen
// again and again but not answered.
bool AutoplayGoals::PopupShown() {
  BotControls& c = bot_.controls();
  static const char* const kPopups[] = {"HouseAdvert",       "ChallengePanel",   "RideCompletePanel",
                                        "RewardPanelDriver", "RewardPanelDriving", "RewardPanelOnBuy",
                                        "RewardOnSkillPage", "FreeCoinsPanel",   "PausePanel",
                                        "WatchVideoPanel",   "ExitPanel",        "ModesPanel",
                                        BotRideBoard::kBoard};
  for (const char* p : kPopups)
    if (c.Shown(p)) return true;
  return false;
}

// Deals with one panel a call, the first match in the order below; a second panel waits for the
// next call. The branches set `ok` to true at the end because their taps have overwritten it.
eng::Routine AutoplayGoals::AnswerPopups() {
  BotControls& c = bot_.controls();
  // Stays false when no branch below matches.
  ok = false;
  // Looked for first: with an advert and a reward panel both up, the advert is closed now and the
  // panel is left for the next call.
  if (c.Shown("HouseAdvert")) {
    // A house advert in the window: watch it a while, then close it when it lets us.
    co_await Pause(static_cast<float>(bot_.Between(2, 8)));
    co_await Tap("HouseAdvert/Card/Close", 30.f);
    ok = true;
    co_return;
  }
  if (c.Shown("ChallengePanel")) {
    // Offered ten seconds after a purchase, parked or not; taken only with the car in hand
    // (taken on foot it sends the parked, frozen car to the course).
    if (!OnFoot() && bot_.Chance(0.4)) {
      // Stunt ends by calling AnswerPopups again for the ride's result panel, so this routine can
      // be on the stack twice.
      bot_.tally().Add("challenges accepted");
      co_await Tap("ChallengePanel/Accept");
      co_await Stunt();
    } else {
      bot_.tally().Add("challenges declined");
      co_await Tap("ChallengePanel/Decline");
    }
    ok = true;
    co_return;
  }
  // An empty choice means there is nothing to tap this time. The half second still ends with `ok`
  // true, and a board that stays up is met again by the next call.
  if (c.Shown(BotRideBoard::kBoard)) {
    const std::string choice = BotRideBoard::Choice(bot_, c);
    if (choice.empty()) co_await Pause(0.5f);
    else co_await Tap(choice.c_str());
    ok = true;
    co_return;
  }
  if (c.Shown("RideCompletePanel")) {
    bot_.tally().Add("stunts finished");
    // The ending is chosen before the tap that needs it. Continue is tapped afterwards whether or
    // not the double reward was taken.
    if (c.ShownButton("RideCompletePanel/DoubleRewardBtn") && bot_.Chance(0.4)) {
      RewardedEnding(bot_.Chance(0.7));
      co_await Tap("RideCompletePanel/DoubleRewardBtn");
      co_await Pause(0.5f);
    }
    co_await Tap("RideCompletePanel/Continue");
    co_await Pause(1.5f);
    ok = true;
    co_return;
  }
  // These panels name their buttons alike, so one loop serves them: RewardPanelOnBuy gives
  // RewardPanelOnBuy/FreeCoins and RewardPanelOnBuy/Close.
  for (const char* panel : {"RewardPanelDriver", "RewardPanelDriving", "RewardPanelOnBuy", "RewardOnSkillPage"}) {
    if (!c.Shown(panel)) continue;
    const std::string p = panel;
    if (bot_.Chance(0.6)) {
      RewardedEnding(bot_.Chance(0.75));
      // A named local, because Tap takes a plain C string that must stay valid while it is
      // awaited.
      const std::string coins = p + "/FreeCoins";
      co_await Tap(coins.c_str());
      co_await Pause(0.3f);
    }
    const std::string close = p + "/Close";
    // The advert may have closed the panel already. Tapping Close without this test would wait out
    // the three seconds and log a failed tap.
    if (c.Shown(panel)) co_await Tap(close.c_str());
    ok = true;
    co_return;
  }
  if (c.Shown("FreeCoinsPanel")) {
    if (bot_.Chance(0.6)) {
      RewardedEnding(bot_.Chance(0.75));
      co_await Tap("FreeCoinsPanel/FreeCoins");
      co_await Pause(0.3f);
    }
    if (c.Shown("FreeCoinsPanel")) co_await Tap("FreeCoinsPanel/CloseFreeCoins");
    ok = true;
    co_return;
  }
  if (c.Shown("WatchVideoPanel")) {
    // The menu's offer of cash for an advert.
    if (bot_.Chance(0.6)) {
      RewardedEnding(bot_.Chance(0.7));
      co_await Tap("WatchVideoPanel/Card/WatchVideo");
      co_await Pause(1.f);
    }
    // Tested again for the same reason as with the reward panels: taking the offer may have closed
    // it.
    if (c.Shown("WatchVideoPanel")) co_await Tap("WatchVideoPanel/Card/CloseWatch");
    ok = true;
    co_return;
  }
  if (c.Shown("ExitPanel")) {
    co_await Tap("ExitPanel/Card/QuitNo");
    ok = true;
    co_return;
  }
  if (c.Shown("ModesPanel")) {
    // Walked through the bus stop on the way somewhere else.
    co_await Tap("ModesPanel/CloseModes");
    ok = true;
    co_return;
  }
  if (c.Shown("PausePanel")) {
    co_await Tap("PausePanel/Resume");
    ok = true;
  }
}

eng::Routine AutoplayGoals::Stunt() {
  // The car stands at the course start; the finish line lies ahead.
  co_await Pause(1.5f);
  SalePurchaseManager* m = Dealer();
  AutoplayBot& bot = bot_;
  const Where finish = [] { return Place("StuntFinish"); };
  // The result panel decides that the ride is over, not the car's distance from the finish.
  const Done finished = [&bot] { return bot.controls().Shown("RideCompletePanel"); };
  co_await DriveTo(finish, finished, false, 90.f);
  if (!ok) {
    // Never got there: the pause menu's restart takes the car back.
    bot_.tally().Add("stunts abandoned");
    if (m) {
      co_await Tap("PauseBtn");
      co_await Tap("PausePanel/Restart");
    }
    co_return;
  }
  // The result panel is up by now, and the finished stunt is counted in its branch rather than
  // here.
  co_await AnswerPopups();
}

eng::Routine AutoplayGoals::OpenComputer() {
  AutoplayBot& bot = bot_;
  // The computer opens on stepping into its spot: standing in it already, step out first.
  SalePurchaseManager* m = Dealer();
  const std::optional<glm::vec3> pc = Place("PC");
  if (m && m->driver && pc) {
    // The offset from the computer to the driver, flattened so that a difference in height doesn't
    // count as distance.
    glm::vec3 away = m->driver->transform().position() - *pc;
    away.y = 0.f;
    // Worked through: with the computer at (10, 0, 4) and the driver at (11, 0, 4) the offset is 1
    // long, under 3, so the bot first walks to (15, 0, 4), five units out on the side it stands
    // on.
    if (glm::length(away) < 3.f) {
      // Normalising a zero vector divides by zero, so a driver right at the centre is sent along x
      // instead.
      away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(1.f, 0.f, 0.f);
      const glm::vec3 outside = *pc + away * 5.f;
      const Where out = [outside] { return std::optional<glm::vec3>(outside); };
      // Left empty: this walk is about reaching a place, not about something being shown.
      const Done none;
      co_await WalkTo(out, none, 0.8f, 10.f);
    }
  }
  const Where atComputer = [] { return Place("PC"); };
  const Done pageShown = [&bot] { return bot.controls().Shown("MainPage"); };
  // This walk sets the `ok` that callers test. The step outside is not tested, so the walk in is
  // tried even if it failed.
  co_await WalkTo(atComputer, pageShown, 0.8f, 90.f);
}

eng::Routine AutoplayGoals::CloseComputer() {
  // Subpages go back to the main page first, because the last tap needs MainPage's own close
  // button. Pages that aren't shown are skipped without waiting.
  static const char* const kBacks[] = {"UpdatePage/CloseUpdate", "SkillPage/BackSkills", "WebPage/BackWeb"};
  for (const char* back : kBacks) {
    std::string why;
    if (!bot_.controls().Shown(back)) continue;
    if (!bot_.controls().ShownButton(back, &why)) bot_.Act(std::string("cannot go back with ") + back + ": " + why);
    co_await Tap(back);
    co_await WaitShown("MainPage", 3.f);
  }
  co_await Tap("MainPage/CloseMainBtn", 3.f);
  const Done onFoot = [] { return OnFoot(); };
  // `ok` ends up meaning that the character is on foot again, whatever the taps before it
  // returned.
  co_await WaitFor(onFoot, 4.f);
}

// --- the menu ---------------------------------------------------------------------------------------------

eng::Routine AutoplayGoals::PlayCareer() {
  if (PopupShown()) co_await AnswerPopups();
  co_await Pause(static_cast<float>(bot_.Between(1, 3)));
  // Back from a mode (a parking's Next) the menu opens on its modes page.
  const bool modesPage = !bot_.controls().ShownButton("MainMenu/CareerButton") && bot_.controls().ShownButton("CareerCard");
  co_await Tap(modesPage ? "CareerCard" : "MainMenu/CareerButton", 10.f);
  if (!ok) co_return;
  bot_.tally().Add("careers started");
  // Arrival is the active scene's name, with up to 30 seconds for the change. The career was
  // counted at the tap, before the scene came up.
  const Done inDealership = [] { return eng::SceneManager::ActiveSceneName() == SalePurchaseManager::kDealershipScene; };
  co_await WaitFor(inDealership, 30.f);
}

eng::Routine AutoplayGoals::FreeCash() {
  co_await Tap(bot_.Chance(0.5) ? "MainMenu/FreeCashButton" : "MainMenu/Cash/CashPlus", 5.f);
  if (!ok) co_return;
  co_await WaitShown("WatchVideoPanel", 2.f);
  // The offer is one of the pop-ups, so whether to watch or refuse is decided there.
  if (ok) co_await AnswerPopups();
  co_await Pause(1.f);
}

eng::Routine AutoplayGoals::Settings() {
  co_await Tap("MainMenu/SettingsButton", 5.f);
  if (!ok) co_return;
  co_await Pause(1.f);
  const char* toggles[] = {"MusicToggle", "SoundToggle", "VibrationToggle"};
  const char* toggle = toggles[bot_.Pick(3)];
  co_await Tap(toggle);
  co_await Pause(0.5f);
  // The second tap on the same toggle puts the setting back, so later play isn't changed by this
  // visit.
  co_await Tap(toggle);
  co_await Tap("Settings/Card/SettingsDone");
  co_await Pause(1.f);
}

// --- the dealership -------------------------------------------------------------------------------------

eng::Routine AutoplayGoals::Look() {
  // Neither walking nor driving: a panel is up. Answer it or back out of it as a player would.
  BotControls& c = bot_.controls();
  // Pop-ups come before the computer's pages and the conversations, since they may lie over them.
  if (PopupShown()) {
    co_await AnswerPopups();
    co_return;
  }
  if (c.Shown("MainPage") || c.Shown("UpdatePage") || c.Shown("SkillPage") || c.Shown("WebPage")) {
    co_await CloseComputer();
    co_return;
  }
  static const char* const kWayOut[] = {"SellerConversation/Decline", "BuyerConversation/SendAway",
                                        "BargainPanel/LeaveBargain", "ModesPanel/CloseModes", "TryAgainPanel/BackToWork"};
  // Asks for a button rather than a shown panel and leaves after one tap, so the next call looks
  // at the screen afresh.
  for (const char* out : kWayOut)
    if (c.ShownButton(out)) {
      co_await Tap(out);
      co_return;
    }
  co_await Pause(static_cast<float>(bot_.Between(1, 4)));
}

eng::Routine AutoplayGoals::RunStunt() {
  // A stunt from the bus stop: each finish starts the next one; the pause menu's Home leaves.
  co_await Stunt();
}

eng::Routine AutoplayGoals::Drive() {
  // The car in hand goes to the dealership's parking spot along the route line.
  const Where home = [] { return Place("Home"); };
  // The car being near the spot isn't enough: the drive is done when the character is out of it
  // and has the walking controls back.
  const Done parked = [] { return !Driving() && OnFoot(); };
  // The longest time limit among the moves here; if it runs out, nothing is counted.
  co_await DriveTo(home, parked, true, 230.f);
  if (ok) bot_.tally().Add("cars parked");
}

// Picks one seller, walks up and talks, then declines, bargains or pays the asking price. A
// purchase shows as Driving() turning true; the cash spent is then checked against the agreed
// price before the car is driven home.
eng::Routine AutoplayGoals::BuyFromSeller() {
  std::vector<eng::Ref<eng::SceneObject>> sellers;
  for (ConversationManager* s : eng::SceneObject::FindObjectsOfType<ConversationManager>())
    if (s->isActiveAndEnabled() && s->_vehicleController) sellers.emplace_back(&s->gameObject());
  // The sellers may have gone since SellerAvailable was asked, and picking from an empty list
  // would have no valid index.
  if (sellers.empty()) co_return;
  eng::Ref<eng::SceneObject> seller = sellers[static_cast<std::size_t>(bot_.Pick(static_cast<int>(sellers.size())))];
  bot_.Act("to the seller " + seller->name());
  AutoplayBot& bot = bot_;
  // Holds its own reference and tests it on each call, because the seller can be switched off or
  // removed during the walk; nullopt then says there is no target.
  const Where atSeller = [seller]() -> std::optional<glm::vec3> {
    if (!seller || !seller->activeInHierarchy()) return std::nullopt;
    return VolumeCentre(*seller);
  };
  // The talk button is the nearest seller's: walking past another seller on
  // the way shows it too, and the price asked is then that seller's.
  const Done talkShown = [&bot, seller] {
    return seller && DriverInside(*seller) && bot.controls().ShownButton("TalkToSeller") != nullptr;
  };
  co_await WalkTo(atSeller, talkShown, 0.5f, 200.f);
  if (!ok) co_return;
  co_await Tap("TalkToSeller");
  if (!ok) co_return;
  co_await WaitShown("SellerConversation/Buy", 8.f);
  if (!ok) co_return;
  co_await Pause(0.5f);
  // Must be read before any tap that can spend cash, as the price check subtracts the later cash
  // from it.
  const int cashBefore = Cash();
  ConversationManager* talk = seller ? seller->GetComponent<ConversationManager>() : nullptr;
  // The cast drops any fraction, so the comparisons below are in whole cash. With no conversation
  // component the price counts as 0.
  const int asked = talk ? static_cast<int>(talk->_vehiclePrice) : 0;
  // One draw settles the whole plan: 0.05 declines, 0.3 bargains if the button is there, and 0.8
  // buys at the asking price.
  const double r = bot_.Uniform();
  if (r < 0.1) {
    bot_.tally().Add("sellers declined");
    co_await Tap("SellerConversation/Decline");
    co_return;
  }
  int agreed = asked;  // what the car must cost: the asked price, or the offer the seller takes
  if (r < 0.45 && bot_.controls().ShownButton("SellerConversation/BargainButton")) {
    co_await Tap("SellerConversation/BargainButton");
    // At most three offers. `ok` carries over from the last step, so an offer that gets no answer
    // within its wait also ends the loop.
    for (int attempt = 0; attempt < 3 && ok; ++attempt) {
      co_await WaitShown("BargainPanel/Offer", 4.f);
      if (!ok) break;
      const int level = StoredInt(PlayerPrefsHandler::SkillLevel, PlayerPrefsHandler::kSkillLevelDefault);
      // At level 1 with 5000 asked, the cut is drawn between 0 and 300, so the offer lies from
      // 4700 to 5000. A cut larger than the price would go below zero; max keeps the offer at 1 or
      // more.
      const int offer = std::max(1, asked - bot_.Between(0, level * 100 + 200));
      bot_.tally().Add("offers made");
      if (!bot_.TypeInto("BargainPanel/Offer", std::to_string(offer))) break;
      co_await Tap("BargainPanel/MakeOffer");
      if (!ok) break;
      // Set before the answer is known: if the seller accepts, the loop breaks with this offer as
      // the price to check.
      agreed = offer;
      // `agreed` keeps the offer that was sent, so a retyped figure taken as the price shows up in
      // the cash check.
      if (bot_.Chance(0.7)) co_await RetypeWhileAnswering();
      // The seller thinks it over: the car is ours, the cash is short, or the offer button comes back.
      const Done answered = [this] {
        return Driving() || PopupShown() || bot_.controls().ShownButton("BargainPanel/MakeOffer") != nullptr;
      };
      co_await WaitFor(answered, 8.f);
      if (Driving() || PopupShown()) break;
      agreed = asked;  // refused: the asked price stands
    }
    // The bargain panel has to be left before Buy on the conversation can be tried.
    if (!Driving() && !PopupShown() && bot_.controls().ShownButton("BargainPanel/LeaveBargain")) {
      co_await Tap("BargainPanel/LeaveBargain");
      co_await Pause(0.5f);
    }
  }
  // Reached with no car yet, either because no bargain was struck or none was tried, so this
  // purchase is at the asking price.
  if (!Driving() && !PopupShown()) {
    co_await Tap("SellerConversation/Buy", 3.f);
    const Done boughtOrAsked = [this] { return Driving() || PopupShown(); };
    co_await WaitFor(boughtOrAsked, 4.f);
  }
  if (!Driving()) {
    if (PopupShown()) co_await AnswerPopups();
    // Still talking (no cash, or the bargaining ran out): walk away.
    if (bot_.controls().ShownButton("SellerConversation/Decline")) co_await Tap("SellerConversation/Decline");
    co_return;
  }
  // Counted before the drive, so a car that doesn't reach its spot is still a purchase. With 6000
  // before and 1200 after, 4800 was paid, and that must equal `agreed`.
  bot_.tally().Add("purchases");
  // The price agreed is the price paid.
  if (cashBefore - Cash() != agreed)
    bot_.Broken("cash", "the car was agreed at " + std::to_string(agreed) + " but the purchase took " +
                            std::to_string(cashBefore - Cash()));
  // A bargain means something was paid, but less than asked: 4800 against 5000 counts, while 5000
  // does not.
  if (Cash() < cashBefore && cashBefore - Cash() < asked) bot_.tally().Add("bargains won");
  co_await Drive();
}

eng::Routine AutoplayGoals::ListCar() {
  co_await OpenComputer();
  if (!ok) co_return;
  co_await Tap("MainPage/UpdatePageBtn");
  co_await WaitShown("UpdatePage/TitleInput", 4.f);
  // Covers a failed tap on the page button too, since the title field doesn't show in that case.
  if (!ok) {
    co_await CloseComputer();
    co_return;
  }
  co_await Pause(0.3f);
  static const char* const kTitles[] = {"Clean family car", "One owner, low km", "<b>Bargain</b> of the week",
                                        "Runs great", "Sporty & fast", "Mint condition!"};
  bot_.TypeInto("UpdatePage/TitleInput", kTitles[bot_.Pick(static_cast<int>(std::size(kTitles)))]);
  co_await Pause(0.3f);
  if (bot_.Chance(0.4) && bot_.controls().ShownButton("UpdatePage/FixPriceButton")) {
    co_await Tap("UpdatePage/FixPriceButton");
    const std::string preset = "FixPricePanel/Preset" + std::to_string(bot_.Between(1, 3));
    co_await Tap(preset.c_str());
    if (ok) bot_.tally().Add("preset prices");
  } else {
    // Drawn 100 to 1500 above the game's purchase price constant, so a typed price lies above that
    // figure.
    const int price = static_cast<int>(GameConstants::CarPriceOnBuy) + bot_.Between(100, 1500);
    if (bot_.TypeInto("UpdatePage/PriceInput", std::to_string(price))) bot_.tally().Add("typed prices");
  }
  co_await Pause(0.3f);
  co_await Tap("UpdatePage/PutOnSaleBtn", 2.f);
  const Done listed = [] { return Listed(); };
  // The stored flag decides whether the car is listed; a tap that went through is not proof.
  if (ok) co_await WaitFor(listed, 3.f);
  if (ok) {
    bot_.tally().Add("listings");
    const Done onFoot = [] { return OnFoot(); };
    // After a listing the bot waits to be on foot and doesn't touch the computer's close buttons.
    co_await WaitFor(onFoot, 5.f);
    co_return;
  }
  // Reached when the tap or the listing failed. `ok` then tells that the computer was left, not
  // that a car was listed.
  co_await CloseComputer();
}

eng::Routine AutoplayGoals::SellToBuyer() {
  SalePurchaseManager* m = Dealer();
  if (!m) co_return;
  eng::Ref<eng::SceneObject> buyer;
  // There is no break, so with several visible buyers the last in the list is chosen.
  for (const auto& b : m->_buyers)
    if (Visible(b)) buyer = b;
  if (!buyer) co_return;
  AutoplayBot& bot = bot_;
  // Wait by the door until the buyer stands there, then step up to it.
  const Where atBuyer = [buyer]() -> std::optional<glm::vec3> {
    if (!buyer || !buyer->activeInHierarchy()) return std::nullopt;
    return buyer->transform().position();
  };
  const Done talkShown = [&bot] { return bot.controls().ShownButton("TalkToBuyer") != nullptr; };
  co_await WalkTo(atBuyer, talkShown, 0.3f, 100.f);
  if (!ok) co_return;
  co_await Tap("TalkToBuyer");
  co_await WaitShown("BuyerConversation/Sell", 8.f);
  if (!ok) co_return;
  co_await Pause(0.5f);
  // Taken before the sale, because the rise in cash is what proves it.
  const int before = Cash();
  if (bot_.Chance(0.12)) {
    bot_.tally().Add("buyers sent away");
    co_await Tap("BuyerConversation/SendAway");
    co_return;
  }
  co_await Tap("BuyerConversation/Sell");
  co_await Pause(0.5f);
  // Without a rise in cash no sale is counted and the relisting attempt is skipped.
  if (Cash() <= before) co_return;
  bot_.tally().Add("sales");
  if (bot_.Chance(0.5)) co_await RelistSoldCar();
}

eng::Routine AutoplayGoals::RetypeWhileAnswering() {
  // A player keeps typing while the seller answers the offer.
  co_await Pause(0.3f);
  if (!bot_.controls().Shown("SellerConversation/BargainTexts")) co_return;  // no answer under way (cash short)
  // A field that is hidden and one that refuses the text both count as locked.
  if (bot_.controls().ShownField("BargainPanel/Offer") && bot_.TypeInto("BargainPanel/Offer", bot_.Chance(0.5) ? "1" : "0.5"))
    bot_.tally().Add("offers retyped while answered");
  else
    bot_.tally().Add("offer field locked while answered");
}

eng::Routine AutoplayGoals::RelistSoldCar() {
  // Straight back to the computer after a sale: a "Put on sale" still shown
  // gets pressed, as a curious player would.
  if (eng::SceneManager::ActiveSceneName() != SalePurchaseManager::kDealershipScene) co_return;
  const Done onFoot = [] { return OnFoot(); };
  co_await WaitFor(onFoot, 5.f);
  if (!ok) co_return;
  co_await OpenComputer();
  if (!ok) co_return;
  co_await Tap("MainPage/UpdatePageBtn");
  co_await WaitShown("UpdatePage/TitleInput", 4.f);
  if (ok && bot_.controls().ShownButton("UpdatePage/FixPriceButton")) {
    co_await Tap("UpdatePage/FixPriceButton");
    co_await Tap("FixPricePanel/Preset1");
  }
  if (ok && bot_.controls().ShownButton("UpdatePage/PutOnSaleBtn")) {
    // Read before the tap, so a listing that was already there isn't blamed on this press.
    const bool wasListed = Listed();
    co_await Tap("UpdatePage/PutOnSaleBtn");
    // Fetched again after the waits rather than kept from before them.
    SalePurchaseManager* m = Dealer();
    // With a car still in hand a new listing is proper. It is broken when the flag went from
    // unlisted to listed and there is no car to hand over.
    if (ok && !wasListed && Listed() && m && m->vehiclesInHand.empty())
      bot_.Broken("cash", "a sold car was put on sale again: the next buyer would pay for a car that is gone");
    bot_.tally().Add("put on sale pressed after a sale");
    const Done back = [] { return OnFoot(); };
    co_await WaitFor(back, 5.f);
    co_return;
  }
  bot_.tally().Add("nothing to put on sale after a sale");
  co_await CloseComputer();
}

eng::Routine AutoplayGoals::BuySkill() {
  co_await OpenComputer();
  if (!ok) co_return;
  co_await Tap("MainPage/SkillsBtn");
  co_await WaitShown("SkillPage/BackSkills", 4.f);
  if (ok) {
    const int owned = StoredInt(PlayerPrefsHandler::SkillLevel, PlayerPrefsHandler::kSkillLevelDefault);
    // At level 6 the bot goes for SkillLevel7; at 7 it goes straight to closing, so SkillLevel8
    // isn't looked for.
    if (owned < 7) {
      const std::string level = "SkillsPageView/SkillLevel" + std::to_string(owned + 1);
      co_await Tap(level.c_str());
      if (ok) {
        co_await Tap("SkillsPageView/UnlockSkill");
        co_await Pause(0.5f);
        // A tap on the unlock button isn't enough: the stored level must have risen.
        if (StoredInt(PlayerPrefsHandler::SkillLevel, PlayerPrefsHandler::kSkillLevelDefault) > owned)
          bot_.tally().Add("skill levels bought");
        // Answered before closing, since a panel over the page could stand in the way of the back
        // button.
        if (PopupShown()) co_await AnswerPopups();
      }
    }
  }
  co_await CloseComputer();
}

eng::Routine AutoplayGoals::EatAtFoodStand() {
  AutoplayBot& bot = bot_;
  const Where atStand = [] { return Place("FoodStand"); };
  const Done menuShown = [&bot] { return bot.controls().Shown("FoodMenu"); };
  co_await WalkTo(atStand, menuShown, 0.8f, 120.f);
  if (!ok) co_return;
  const char* dishes[] = {"BurgerButton", "PizzaButton", "TacoButton"};
  const int before = Cash();
  const std::string dish = std::string("FoodMenu/") + dishes[bot_.Pick(3)];
  co_await Tap(dish.c_str());
  if (!ok) co_return;
  co_await Pause(0.3f);
  // Counted only when cash went down, so a dish that wasn't paid for is no order.
  if (Cash() < before) bot_.tally().Add("food orders");
  // A panel at this point ends the visit once it is answered; the wait for the way back is for an
  // order that went through.
  if (PopupShown()) {
    co_await AnswerPopups();
    co_return;
  }
  co_await WaitShown("TryAgainPanel/BackToWork", 20.f);
  if (!ok) co_return;
  co_await Tap("TryAgainPanel/BackToWork");
  const Done backInDealership = [] { return SalePurchaseManager::Instance && OnFoot(); };
  co_await WaitFor(backInDealership, 20.f);
}

eng::Routine AutoplayGoals::Sleep() {
  const Where atBed = [] { return Place("Bed"); };
  // Losing the walking state is taken as falling asleep, and getting it back as waking up.
  const Done asleep = [] { return !OnFoot(); };
  co_await WalkTo(atBed, asleep, 0.6f, 120.f);
  if (!ok) co_return;
  bot_.tally().Add("sleeps");
  const Done awake = [] { return OnFoot(); };
  co_await WaitFor(awake, 25.f);
}

// `wanted` is taken by value so that the text lives in the coroutine's frame through the long
// walk.
eng::Routine AutoplayGoals::BusStop(std::string wanted) {
  AutoplayBot& bot = bot_;
  const Where atStop = [] { return Place("BusStop"); };
  const Done modesShown = [&bot] { return bot.controls().Shown("ModesPanel"); };
  co_await WalkTo(atStop, modesShown, 0.6f, 150.f);
  if (!ok) co_return;
  co_await Pause(0.5f);
  BotControls& c = bot_.controls();
  // One draw against rising limits: 0.25 passes 0.1 and 0.18 and lands on the neighbours. If that
  // button isn't there it falls through to the next shown one, the stunt. From 0.87 up the panel
  // is just closed.
  const double r = bot_.Uniform();
  // A wanted mode beats the draw, but if its button isn't shown the draw decides after all.
  if (!wanted.empty() && c.ShownButton(wanted)) {
    co_await Tap(wanted.c_str());  // the side mode the bot came for, for its fee
    if (ok) bot_.tally().Add("side modes from the bus stop");
  } else if (r < 0.1 && c.ShownButton("ModesPanel/ModeCareerDayScene")) {
    co_await Tap("ModesPanel/ModeCareerDayScene");
    if (ok) bot_.tally().Add("side modes from the bus stop");
  } else if (r < 0.18 && c.ShownButton("ModesPanel/ModeFreeMode")) {
    co_await Tap("ModesPanel/ModeFreeMode");
    if (ok) bot_.tally().Add("side modes from the bus stop");
  } else if (r < 0.35 && c.ShownButton("ModesPanel/NeighboursBtn")) {
    co_await Tap("ModesPanel/NeighboursBtn");
    if (ok) bot_.tally().Add("neighbour visits");
    co_await Pause(2.5f);
  } else if (r < 0.58 && c.ShownButton("ModesPanel/StuntBtn")) {
    co_await Tap("ModesPanel/StuntBtn");
    if (ok) {
      bot_.tally().Add("stunts from the bus stop");
      // The stunt is played out here, unlike the other choices, which end with the tap.
      co_await Stunt();
    }
  } else if (r < 0.72 && c.ShownButton("ModesPanel/ModeAuction")) {
    co_await Tap("ModesPanel/ModeAuction");  // the auction house, for its fee
    if (ok) bot_.tally().Add("trips to the auction");
  } else if (r < 0.87 && c.ShownButton("ModesPanel/ModeParking")) {
    // The parking lot for 10 cash; its goals play it (ParkingGoals).
    co_await Tap("ModesPanel/ModeParking");
    if (ok) bot_.tally().Add("trips to the parking lot");
  } else {
    co_await Tap("ModesPanel/CloseModes");
  }
}

eng::Routine AutoplayGoals::PauseAndResume() {
  co_await Tap("PauseBtn");
  if (!ok) co_return;
  bot_.tally().Add("pauses");
  co_await WaitShown("PausePanel/Resume", 2.f);
  co_await Pause(static_cast<float>(bot_.Between(1, 3)));
  if (bot_.Chance(0.25)) {
    bot_.tally().Add("trips home");
    co_await Tap("PausePanel/HomeBtn");
    const Done inMenu = [] { return eng::SceneManager::ActiveSceneName() == "Main"; };
    // Going home ends the routine in the menu scene, so the Resume tap below is skipped.
    co_await WaitFor(inMenu, 30.f);
    co_return;
  }
  co_await Tap("PausePanel/Resume");
}

}  // namespace game
