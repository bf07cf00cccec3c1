/*
 * Checks the advert configuration and the colour rule that keeps advert text readable. The
 * embedded JSON must equal the data file, and it then serves as the good text in which single
 * values are spoilt to see Parse refuse them. The colour tests pass the shipped advert colours and
 * a few fixed ones through DarkenedFor and measure the result with Contrast.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/ads/AdConfig.h"
#include "game/ads/ReadableColour.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace adstest {
namespace {

using game::AdConfig;

// The path starts at USEDCARS_SOURCE_DIR. A file that cannot be opened gives an empty string, not
// an error, so the caller has to check for that.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(std::string(USEDCARS_SOURCE_DIR) + "/" + relative);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The game carries its own copy of data/ads.json; the two must not drift.
TEST(AdConfigTest, TheBuiltInCopyMatchesTheDataFile) {
  const std::string file = ReadSource("data/ads.json");
  // Stops here on a missing file, since parsing empty text would throw.
  ASSERT_FALSE(file.empty());
  // Parsed values are compared, so layout and member order may differ between the two.
  EXPECT_EQ(nlohmann::json::parse(file), nlohmann::json::parse(AdConfig::EmbeddedJson()));
  const AdConfig& c = AdConfig::Default();
  EXPECT_GE(c.houseAdverts.size(), 3u);
  EXPECT_EQ(c.houseAdverts.front().headline, "Sell more cars!");
  EXPECT_FLOAT_EQ(c.interstitialCloseDelay, 3.f);
  EXPECT_FLOAT_EQ(c.rewardedSeconds, 5.f);
}

TEST(AdConfigTest, ABadConfigIsRefusedAndChangesNothing) {
  const nlohmann::json good = nlohmann::json::parse(AdConfig::EmbeddedJson());
  struct Case {
    const char* what;
    nlohmann::json::json_pointer at;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"a link that is not https", nlohmann::json::json_pointer("/links/MoreGames"), "http://example.com"},
      {"a link with a blank", nlohmann::json::json_pointer("/links/RateUsLink"), "https://example.com/a b"},
      {"a shell command for a link", nlohmann::json::json_pointer("/links/PrivacyPolicy"), "https://x;rm -rf ~"},
      {"no adverts", nlohmann::json::json_pointer("/houseAdverts"), nlohmann::json::array()},
      {"a colour that is no colour", nlohmann::json::json_pointer("/houseAdverts/0/color"), "orange"},
      {"a body that is no text", nlohmann::json::json_pointer("/houseAdverts/1/body"), 42},
      {"negative seconds", nlohmann::json::json_pointer("/rewardedSeconds"), -1},
  };
  for (const Case& c : cases) {
    nlohmann::json bad = good;
    // One value differs from the good text, so a refusal can be put down to it. A pointer to a
    // missing object member would add it instead of replacing one, so the paths must match the
    // data.
    bad[c.at] = c.value;
    AdConfig config = AdConfig::Default();
    std::string error;
    EXPECT_FALSE(config.Parse(bad.dump(), error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(config.MoreGames, AdConfig::Default().MoreGames) << c.what;
    // With houseAdverts set to [] a half-applied parse would leave 0 adverts instead of at least
    // 3.
    EXPECT_EQ(config.houseAdverts.size(), AdConfig::Default().houseAdverts.size()) << c.what;
  }
  AdConfig config;
  std::string error;
  EXPECT_FALSE(config.Parse("{not json", error));
}

}  // namespace
}  // namespace adstest

namespace {

// The house adverts' text stays readable whatever colours the data gives:
// white text on each card, the accent word on the white pill.
TEST(ReadableColour, EveryShippedAdvertReadsAgainstWhite) {
  const glm::vec4 white(1.f);
  for (const game::HouseAdvert& ad : game::AdConfig::Default().houseAdverts) {
    EXPECT_GE(game::ReadableColour::Contrast(game::ReadableColour::DarkenedFor(ad.color, white), white), 4.5f) << ad.headline;
    EXPECT_GE(game::ReadableColour::Contrast(game::ReadableColour::DarkenedFor(ad.accent, white), white), 4.5f) << ad.headline;
  }
}

TEST(ReadableColour, DarkensOnlyWhatIsTooLight) {
  struct Case {
    glm::vec4 colour;
    bool changes;
  };
  const glm::vec4 white(1.f);
  for (const Case& c : std::vector<Case>{{{0.97f, 0.95f, 0.89f, 1.f}, true},   // cream
                                         {{1.f, 1.f, 1.f, 0.5f}, true},       // white itself
                                         {{0.11f, 0.14f, 0.19f, 1.f}, false},  // ink
                                         {{0.f, 0.f, 0.f, 1.f}, false}}) {
    const glm::vec4 out = game::ReadableColour::DarkenedFor(c.colour, white);
    EXPECT_GE(game::ReadableColour::Contrast(out, white), 4.5f);
    // Compared exactly: a colour that is dark enough must come back untouched, while white at
    // alpha 0.5 gets darker and keeps that alpha.
    EXPECT_EQ(out != c.colour, c.changes);
    EXPECT_EQ(out.a, c.colour.a);  // alpha kept
  }
  // The largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(game::ReadableColour::Contrast(white, glm::vec4(0.f, 0.f, 0.f, 1.f)), 21.f, 0.01f);
}

}  // namespace
