#pragma once
#include <cstdint>
#include <string>

namespace game {

enum class AdKind { Interstitial, Rewarded, Banner };

// How a request ended (Pending: a rewarded advert still on screen).
enum class AdOutcome { Pending, Shown, Granted, Closed, NoFill, Capped, Busy };

// One request the game made of the ad service, as recorded for tests and
// scenarios (`expect ad interstitial "PLACEMENT"`).
struct AdRequest {
  std::uint64_t id = 0;
  AdKind kind = AdKind::Interstitial;
  std::string placement;
  float realTime = 0.f;  // Time::realtimeSinceStartup when asked
  AdOutcome outcome = AdOutcome::Pending;

  // "interstitial", "rewarded", "banner".
  static const char* KindName(AdKind kind);
  // "pending", "shown", "granted", "closed", "nofill", "capped", "busy".
  static const char* OutcomeName(AdOutcome outcome);
};

}  // namespace game
