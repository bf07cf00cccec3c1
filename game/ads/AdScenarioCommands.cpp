// The scenario language's advert lines, answered by the ad service:
//   ads rewarded grant|close|nofill        how the following rewarded adverts end
//   expect ad interstitial|rewarded "P"    such a request was made with placement P
//   expect event "NAME"                    an analytics event carried the text NAME
#include <string>

#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "game/ads/AdsModule.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/ads/TestAdProvider.h"

namespace game {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// An empty return means the line passed; other text is the failure message. The choice goes into a
// static of TestAdProvider, so it outlasts this line. It is stored before the provider check and
// stays set even when that check fails the line.
std::string SteerRewarded(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  if (c.word == "grant") TestAdProvider::rewardedEnding = TestAdProvider::RewardedEnding::Grant;
  else if (c.word == "close") TestAdProvider::rewardedEnding = TestAdProvider::RewardedEnding::Close;
  else if (c.word == "nofill") TestAdProvider::rewardedEnding = TestAdProvider::RewardedEnding::NoFill;
  else return "expected grant, close or nofill, saw " + c.word;
  // With no manager or no provider there is nothing to compare, and the line passes.
  if (AdsManager* ads = AdsManager::Instance.get())
    if (ads->provider() && std::string(ads->provider()->Name()) != "test")
      return std::string("ads rewarded steers the test adverts, but the ad service shows ") + ads->provider()->Name() +
             " adverts (call AdsManager.UseProvider \"test\")";
  return "";
}

// The outcome is not compared, so a request recorded as capped or unfilled matches as well. A word
// other than "rewarded" counts as interstitial.
std::string ExpectAd(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  const AdKind kind = c.word == "rewarded" ? AdKind::Rewarded : AdKind::Interstitial;
  const auto& requests = AdsManager::Requests();
  for (const AdRequest& r : requests)
    if (r.kind == kind && r.placement == c.text) return "";
  // The message lists the newest six requests, banners included: with eight recorded, six are
  // named and ", ..." stands for the rest.
  std::string seen;
  int shown = 0;
  for (auto it = requests.rbegin(); it != requests.rend() && shown < 6; ++it, ++shown)
    seen += std::string(seen.empty() ? "" : ", ") + AdRequest::KindName(it->kind) + " " + Quoted(it->placement);
  if (seen.empty()) seen = "no advert requests";
  else seen = "only " + seen + (requests.size() > 6 ? ", ..." : "") + " (latest first)";
  return std::string(kind == AdKind::Rewarded ? "expected a rewarded" : "expected an interstitial") + " request " + Quoted(c.text) +
         ", saw " + seen;
}

// Passes when a text of some reported event equals the wanted one exactly. The failure message
// shows just the latest event's first text, or empty quotes when that event carries none, and the
// number of events.
std::string ExpectEvent(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  const auto& events = AnalyticsManager::Reported();
  for (const auto& e : events)
    for (const std::string& text : e.data)
      if (text == c.text) return "";
  std::string seen = events.empty() ? "no analytics events" : "last " + Quoted(events.back().data.empty() ? "" : events.back().data.front()) +
                                                                   " (" + std::to_string(events.size()) + " events)";
  return "expected an analytics event " + Quoted(c.text) + ", saw " + seen;
}
}  // namespace

void AddAdScenarioCommands() {
  eng::ScenarioExtensions::AddCommand("ads", SteerRewarded);
  eng::ScenarioExtensions::AddExpectation("ad", ExpectAd);
  eng::ScenarioExtensions::AddExpectation("event", ExpectEvent);
}

}  // namespace game
