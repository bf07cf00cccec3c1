// Data files: any bytes given as a data file (data/ads.json, the advert
// settings) are either read into a config that holds what the game relies on,
// or refused with a reason, leaving the config as it was; the same bytes as a
// stored or remote ad unit record are read whole or refused. The bare JSON read
// of the same bytes, with exceptions off, must never throw.
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdmobAdUnits.h"

namespace {

bool InUnit(const glm::vec4& c) {
  for (int k = 0; k < 4; ++k)
    if (!(c[k] >= 0.f && c[k] <= 1.f)) return false;
  return true;
}

bool IsSeconds(float s) { return std::isfinite(s) && s >= 0.f && s <= 3600.f; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::AsText(data, size));

  // Every data file goes through this read first.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_discarded()) (void)j.dump();

  game::AdConfig config;
  config.RateUsLink = "https://before.example/";
  std::string error;
  if (config.Parse(text, error)) {
    FUZZ_CHECK(!config.houseAdverts.empty(), "read without house adverts");
    for (const std::string* link : {&config.RateUsLink, &config.MoreGames, &config.PrivacyPolicy})
      FUZZ_CHECK(link->rfind("https://", 0) == 0 && link->size() > 8, "not an https address: " + *link);
    FUZZ_CHECK(IsSeconds(config.interstitialInterval) && IsSeconds(config.interstitialCloseDelay) &&
                   IsSeconds(config.rewardedSeconds),
               "timings out of range");
    for (const game::HouseAdvert& ad : config.houseAdverts)
      FUZZ_CHECK(InUnit(ad.color) && InUnit(ad.accent), "colour out of range: " + ad.headline);
  } else {
    FUZZ_CHECK(!error.empty(), "refused without a reason");
    FUZZ_CHECK(config.RateUsLink == "https://before.example/" && config.houseAdverts.empty(),
               "a refused read changed the config");
  }

  // The ad unit record (stored or remote): read whole, or refused with a reason.
  std::string unitsError, note;
  if (const auto units = game::AdmobAdUnits::Parse(text, unitsError, &note)) {
    std::string again;
    const auto back = game::AdmobAdUnits::Parse(units->ToJson(), again);
    FUZZ_CHECK(back && *back == *units, "a record read does not write back the same: " + again);
  } else {
    FUZZ_CHECK(!unitsError.empty(), "an ad unit record refused without a reason");
  }

  fuzz::ForgetLog();
  return 0;
}
