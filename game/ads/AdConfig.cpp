/*
 * Reads the advert settings from JSON and carries a built-in copy of that text. Default parses the
 * copy on first use and hands out the same constant object afterwards. Parse checks links, timings
 * and house adverts in that order, stops at the first fault with a message, and fills a separate
 * config that replaces this one only at the end. Links and house adverts are required, while
 * timings and an advert's colours may be missing.
 */
#include "game/ads/AdConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace game {
namespace {

// The build's copy of data/ads.json, so the game needs no file at run time
// and works from any directory. A test keeps the two the same.
const char* const kEmbeddedJson = R"json({
  "links": {
    "RateUsLink": "https://play.google.com/store/apps/details?id=com.smalltownstudio.usedcardealer",
    "MoreGames": "https://play.google.com/store/apps/developer?id=Small+Town+Studio",
    "PrivacyPolicy": "https://smalltownstudio.example/usedcardealer/privacy"
  },
  "interstitialIntervalSeconds": 180,
  "interstitialGraceSeconds": 120,
  "interstitialCloseAfterSeconds": 3,
  "rewardedSeconds": 5,
  "houseAdverts": [
    {
      "headline": "Sell more cars!",
      "body": "Give every car on your lot a sharp title and a fair price. Buyers are walking in.",
      "action": "Open the lot",
      "color": "#E8833A",
      "accent": "#2E5E8C"
    },
    {
      "headline": "Bargain like a pro",
      "body": "Level up your seller skills and talk roadside prices down.",
      "action": "Learn the trade",
      "color": "#3F8F6B",
      "accent": "#F2C94C"
    },
    {
      "headline": "Going once, going twice...",
      "body": "The auction house is open. Bidders are waiting for your best cars.",
      "action": "Grab a paddle",
      "color": "#7A4FB5",
      "accent": "#F29E4C"
    },
    {
      "headline": "Need a ride?",
      "body": "Drive passengers across town for fares between deals. Mind the fuel gauge!",
      "action": "Start driving",
      "color": "#2D7FB8",
      "accent": "#F25C54"
    },
    {
      "headline": "Park it perfect",
      "body": "Squeeze into the marked spot, beat the clock and get paid for it.",
      "action": "Take the keys",
      "color": "#C2453D",
      "accent": "#F7F3E3"
    }
  ]
}
)json";

// Takes exactly # and six hex digits, so the value fits in 24 bits, and writes `out` only on
// success. #E8833A gives red 232 / 255 = 0.91, green 131 / 255 = 0.51, blue 58 / 255 = 0.23 and
// alpha 1.
bool ParseColor(const std::string& s, glm::vec4& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  unsigned value = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    value = value * 16 + digit;
  }
  out = {static_cast<float>((value >> 16) & 0xFF) / 255.f, static_cast<float>((value >> 8) & 0xFF) / 255.f,
         static_cast<float>(value & 0xFF) / 255.f, 1.f};
  return true;
}

// A fixed address the platform opener can take: https, no blanks or controls.
bool IsAddress(const std::string& s) {
  // rfind from position 0 can match only at the start, which makes it a prefix test. The prefix is
  // 8 characters long, and something must follow it.
  if (s.rfind("https://", 0) != 0 || s.size() <= 8) return false;
  // Read as unsigned, bytes from 0x80 up do not turn negative and so are not taken for blanks.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

// A text member: absent leaves `out` empty; any other type is refused.
bool TextOf(const nlohmann::json& o, const char* key, std::string& out) {
  const auto it = o.find(key);
  if (it == o.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

const std::string& AdConfig::EmbeddedJson() {
  static const std::string text = kEmbeddedJson;
  return text;
}

bool AdConfig::Parse(const std::string& text, std::string& error) {
  // With exceptions switched off, bad text comes back as a discarded value to test for.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // A fresh object, so a timing missing from the text gets the class default, not the value this
  // config held before.
  AdConfig out;
  const nlohmann::json* links = j.contains("links") ? &j["links"] : nullptr;
  if (!links || !links->is_object()) {
    error = "no \"links\" object";
    return false;
  }
  for (auto [name, field] : {std::pair{"RateUsLink", &out.RateUsLink}, std::pair{"MoreGames", &out.MoreGames},
                             std::pair{"PrivacyPolicy", &out.PrivacyPolicy}}) {
    const auto it = links->find(name);
    if (it == links->end() || !it->is_string() || !IsAddress(it->get<std::string>())) {
      error = std::string("links.") + name + " is not an https address";
      return false;
    }
    *field = it->get<std::string>();
  }
  for (auto [name, field] : {std::pair{"interstitialIntervalSeconds", &out.interstitialInterval},
                             std::pair{"interstitialGraceSeconds", &out.interstitialGrace},
                             std::pair{"interstitialCloseAfterSeconds", &out.interstitialCloseDelay},
                             std::pair{"rewardedSeconds", &out.rewardedSeconds}}) {
    // A timing may be absent, but one that is present must be a number from 0 to 3600, both ends
    // included.
    const auto it = j.find(name);
    if (it == j.end()) continue;
    if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 3600.0) {
      error = std::string(name) + " is not a number of seconds";
      return false;
    }
    *field = it->get<float>();
  }
  const auto adverts = j.find("houseAdverts");
  if (adverts == j.end() || !adverts->is_array() || adverts->empty()) {
    error = "no \"houseAdverts\"";
    return false;
  }
  for (const nlohmann::json& a : *adverts) {
    HouseAdvert ad;
    // The headline is checked first because the later messages use it to name the advert.
    if (!a.is_object() || !TextOf(a, "headline", ad.headline) || ad.headline.empty()) {
      error = "a house advert without a headline";
      return false;
    }
    if (!TextOf(a, "body", ad.body) || !TextOf(a, "action", ad.action)) {
      error = "house advert \"" + ad.headline + "\": body and action must be texts";
      return false;
    }
    // Without this member the HouseAdvert default stays. A wrong type or form refuses the whole
    // text, not just this advert.
    if (a.contains("color") && !(a["color"].is_string() && ParseColor(a["color"].get<std::string>(), ad.color))) {
      error = "house advert \"" + ad.headline + "\": color is not #rrggbb";
      return false;
    }
    if (a.contains("accent") && !(a["accent"].is_string() && ParseColor(a["accent"].get<std::string>(), ad.accent))) {
      error = "house advert \"" + ad.headline + "\": accent is not #rrggbb";
      return false;
    }
    out.houseAdverts.push_back(std::move(ad));
  }
  *this = std::move(out);
  return true;
}

const AdConfig& AdConfig::Default() {
  // Runs once. If the copy does not parse, `c` is still as constructed, with empty links, no house
  // adverts and the default timings, so callers must cope with an empty list.
  static const AdConfig config = [] {
    AdConfig c;
    std::string error;
    if (!c.Parse(EmbeddedJson(), error)) eng::Debug::EngineLog("the built-in advert settings do not read (" + error + "); adverts show without art");
    return c;
  }();
  return config;
}

}  // namespace game
