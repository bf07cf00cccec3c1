// The listing's rules on their own: price texts, presets, the asking-price
// limit, titles, reading typed prices, the loading bar.
#include <gtest/gtest.h>

#include <string>

#include "game/dealership/SalePurchaseManager.h"

namespace {

using game::SalePurchaseManager;

// Price texts keep one decimal and a spaced dollar sign for display. The plain form has neither,
// which suits an input field.
TEST(ListingRules, PriceTextsAndPlainNumbers) {
  EXPECT_EQ(SalePurchaseManager::PriceText(450.f), "450.0 $");
  EXPECT_EQ(SalePurchaseManager::PriceText(0.f), "0.0 $");
  EXPECT_EQ(SalePurchaseManager::PlainNumber(7500.f), "7500");
}

TEST(ListingRules, PresetsAreThousandsAboveThePurchase) {
  struct Case { int count; float expected; };
  // Preset n adds n thousands to the purchase price, so preset 2 on 4000 gives 6000. A count
  // outside 1 to 3, negative ones included, returns the purchase price unchanged.
  const Case cases[] = {{1, 5000.f}, {2, 6000.f}, {3, 7000.f}, {0, 4000.f}, {4, 4000.f}, {-1, 4000.f}};
  for (const Case& c : cases)
    EXPECT_EQ(SalePurchaseManager::PresetPrice(4000.f, c.count), c.expected) << "preset " << c.count;
}

TEST(ListingRules, TypedAskingPriceMustStayBelowTwiceThePurchase) {
  struct Case { float asking, bought; bool empty, accepted; };
  // The price must lie strictly between zero and twice the purchase: for 4000, 7999.99 passes and
  // 8000 does not. A purchase of 0 makes the limit 0 as well, which is why 100 fails there.
  const Case cases[] = {
      {7999.f, 4000.f, false, true},  {8000.f, 4000.f, false, false}, {7999.99f, 4000.f, false, true},
      {1.f, 4000.f, false, true},     {0.f, 4000.f, false, false},    {-5.f, 4000.f, false, false},
      {100.f, 4000.f, true, false},   // an empty input never confirms
      {100.f, 0.f, false, false},     // restored listing in a new run: nothing passes until a purchase
  };
  for (const Case& c : cases)
    EXPECT_EQ(SalePurchaseManager::AskingPriceAccepted(c.asking, c.bought, c.empty), c.accepted)
        << c.asking << " for a car bought at " << c.bought << (c.empty ? " (empty)" : "");
}

TEST(ListingRules, TitlesNeedTwoCharacters) {
  struct Case { std::string title; bool accepted; };
  // Length is counted in characters, not bytes. The single accented letter takes two bytes in
  // UTF-8, so a plain size check would wrongly let it through.
  const Case cases[] = {{"", false}, {"A", false}, {"AB", true}, {"\xC3\xA9", false},  // one accented letter
                        {"\xC3\xA9\xC3\xA9", true}, {"Good car", true}};
  for (const Case& c : cases) EXPECT_EQ(SalePurchaseManager::TitleAccepted(c.title), c.accepted) << c.title;
}

TEST(ListingRules, TypedPricesReadOnlyAsFiniteDecimals) {
  struct Case { std::string text; bool ok; float value; };
  // Exponents, hex, inf and nan are refused although the standard float parsers read them. Sixty
  // nines is about 1e60, while a float ends near 3.4e38.
  const Case cases[] = {
      {"7500", true, 7500.f}, {"7500.5", true, 7500.5f}, {"-20", true, -20.f}, {".5", true, 0.5f},
      {"", false, 0.f},       {"abc", false, 0.f},       {"1e5", false, 0.f},  {"inf", false, 0.f},
      {"nan", false, 0.f},    {"12 34", false, 0.f},     {"1.2.3", false, 0.f}, {"-", false, 0.f},
      {"0x10", false, 0.f},   {std::string(60, '9'), false, 0.f},  // beyond the float range
  };
  for (const Case& c : cases) {
    float v = -1.f;
    EXPECT_EQ(SalePurchaseManager::ReadPrice(c.text, v), c.ok) << '"' << c.text << '"';
    // The output is compared only after a successful read; what a refused text leaves in it is not
    // pinned down.
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ListingRules, LoadingBarFromEngineProgress) {
  struct Case { float progress; float fill; std::string percent; };
  // The fill is progress divided by 0.9 and capped at 1, so 0.45 gives 0.5, and both 0.9 and 1
  // show a full bar.
  const Case cases[] = {{0.f, 0.f, "0%"}, {0.45f, 0.5f, "50%"}, {0.9f, 1.f, "100%"}, {1.f, 1.f, "100%"}};
  for (const Case& c : cases) {
    const float fill = SalePurchaseManager::LoadFill(c.progress);
    EXPECT_FLOAT_EQ(fill, c.fill) << c.progress;
    EXPECT_EQ(SalePurchaseManager::LoadPercentText(fill), c.percent) << c.progress;
  }
  // 0.125 is exact in binary, so 12.5 is a true tie and goes down to 12; rounding halves up would
  // give 13.
  EXPECT_EQ(SalePurchaseManager::LoadPercentText(0.125f), "12%");  // halves to the even neighbour
  EXPECT_EQ(SalePurchaseManager::LoadPercentText(0.135f), "14%");
}

TEST(ListingRules, NeighbourPlacesWrap) {
  // An index of -1 steps to the first place and the last one wraps to 0. An empty list also gives
  // 0, so the result alone does not prove that a place exists.
  EXPECT_EQ(SalePurchaseManager::NextPositionIndex(-1, 3), 0);
  EXPECT_EQ(SalePurchaseManager::NextPositionIndex(1, 3), 2);
  EXPECT_EQ(SalePurchaseManager::NextPositionIndex(2, 3), 0);
  EXPECT_EQ(SalePurchaseManager::NextPositionIndex(5, 0), 0);
}

TEST(ListingRules, PitchQuotesThePriceInput) {
  EXPECT_EQ(SalePurchaseManager::PitchText("7500"),
            "Trust me, you need to buy this car! And the Price? Only <b><color=yellow>7500$</color></b>! Where will "
            "you find a deal like this.");
}

}  // namespace
