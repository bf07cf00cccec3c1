#pragma once
#include <string>
#include <vector>

#include "game/ads/HouseAdvert.h"

namespace game {

// The ad service's fixed settings: the three addresses the menu opens, the
// house adverts' texts and colours, and the advert timings. They come from
// data/ads.json, built into the game (EmbeddedJson), so no file is read at
// run time.
class AdConfig {
 public:
  std::string RateUsLink;
  std::string MoreGames;
  std::string PrivacyPolicy;
  std::vector<HouseAdvert> houseAdverts;
  float interstitialInterval = 180.f;  // seconds of play: at most one interstitial shown per this
  float interstitialGrace = 120.f;     // seconds of play at the start of a session without any
  float interstitialCloseDelay = 3.f;  // real seconds before an interstitial can be closed
  float rewardedSeconds = 5.f;         // real seconds a rewarded advert must be watched

  // Reads the JSON form. False with `error` when it does not fit (bad JSON,
  // a link that is not an https address, no house adverts); this config is
  // then left as it was.
  bool Parse(const std::string& text, std::string& error);

  // The built-in copy of data/ads.json, and the config read from it (once).
  static const std::string& EmbeddedJson();
  static const AdConfig& Default();
};

}  // namespace game
