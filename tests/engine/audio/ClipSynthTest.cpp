/*
 * Checks the synthesised clips for length, loudness, clean edges, repeatability and generation
 * time. The whole set is generated once before the first test and kept in static members together
 * with the time it took. The tests only read that shared set and find clips by name, so neither
 * the order of the clips nor the order of the tests matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "engine/audio/ClipSynth.h"

namespace eng {
namespace {

// Clips are made once for the whole file: that is also the start-up cost.
class ClipSynthTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once for the suite but builds a new fixture object for each test, so the
  // results have to live in static members.
  static void SetUpTestSuite() {
    auto start = std::chrono::steady_clock::now();
    clips_ = ClipSynth::GenerateAll();
    millis_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  static std::vector<std::shared_ptr<AudioClip>> clips_;
  static double millis_;
};
std::vector<std::shared_ptr<AudioClip>> ClipSynthTest::clips_;
double ClipSynthTest::millis_ = 0.0;

TEST_F(ClipSynthTest, EveryClipHasItsLengthLevelAndLoopFlag) {
  // One row of limits: the length bounds and the peak ceiling are inclusive, and loop must equal
  // LoopFriendly.
  struct Expect {
    float minSeconds, maxSeconds, maxPeak;
    bool loop;
  };
  const std::map<std::string, Expect> table{
      {"Click", {0.02f, 0.12f, 0.9f, false}},      {"Horn", {0.3f, 1.2f, 0.9f, false}},
      {"EngineLoop", {0.5f, 2.0f, 0.9f, true}},    {"Bonus", {0.3f, 1.2f, 0.9f, false}},
      {"Complete", {0.8f, 2.5f, 0.9f, false}},     {"Fail", {0.8f, 2.5f, 0.9f, false}},
      {"Scream", {0.5f, 1.5f, 0.9f, false}},       {"Cheer", {1.0f, 3.0f, 0.9f, false}},
      {"BarComplete", {0.2f, 1.0f, 0.9f, false}},  {"Music1", {8.0f, 16.5f, 0.5f, true}},
      {"Music2", {8.0f, 16.5f, 0.5f, true}},
  };
  // Equal counts, known names only and as many distinct names as rows together prove that each row
  // is matched exactly once. A duplicated clip would leave the set one short.
  ASSERT_EQ(clips_.size(), table.size());
  std::set<std::string> seen;
  for (const auto& clip : clips_) {
    SCOPED_TRACE(clip->Name());
    // Ends the test on an unknown name, because table.at below would throw for it.
    ASSERT_TRUE(table.count(clip->Name()));
    seen.insert(clip->Name());
    const Expect& e = table.at(clip->Name());
    EXPECT_GE(clip->Length(), e.minSeconds);
    EXPECT_LE(clip->Length(), e.maxSeconds);
    EXPECT_EQ(clip->LoopFriendly(), e.loop);
    EXPECT_GT(clip->Peak(), 0.2f);
    EXPECT_LE(clip->Peak(), e.maxPeak);
    // One loud sample is enough to pass the peak check, so the RMS floor asks for energy across
    // the clip.
    EXPECT_GT(clip->Rms(), 0.02f) << "too quiet";
    EXPECT_TRUE(std::all_of(clip->Samples().begin(), clip->Samples().end(), [](float s) { return std::isfinite(s); }));
  }
  EXPECT_EQ(seen.size(), table.size());
  EXPECT_EQ(ClipSynth::Generate("NoSuchClip"), nullptr);
}

// One-shots must not click: they start and end at silence. Loops must join
// their end to their start no harder than any step inside them.
TEST_F(ClipSynthTest, OneShotsStartAndEndSilentLoopsJoinSmoothly) {
  for (const auto& clip : clips_) {
    SCOPED_TRACE(clip->Name());
    const auto& s = clip->Samples();
    // Keeps front and back valid and leaves at least 100 steps for the percentile below.
    ASSERT_GT(s.size(), 100u);
    if (!clip->LoopFriendly()) {
      EXPECT_LT(std::fabs(s.front()), 1e-3f);
      EXPECT_LT(std::fabs(s.back()), 1e-3f);
      continue;
    }
    std::vector<float> steps(s.size() - 1);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
    // Puts the 99th percentile step in its sorted place without sorting the rest: with 1000 steps
    // the index is 1000 * 99 / 100 = 990. Measuring against the percentile and not the maximum
    // keeps a few sharp jumps inside a loop from excusing an equally sharp seam.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
    const float p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), p99) << "seam jump";
  }
}

TEST_F(ClipSynthTest, DeterministicAndFast) {
  auto again = ClipSynth::Generate("Cheer");
  auto first = std::find_if(clips_.begin(), clips_.end(), [](const auto& c) { return c->Name() == "Cheer"; });
  ASSERT_NE(first, clips_.end());
  // Exact equality of every sample, with no tolerance, so a clip may not depend on what was
  // generated before it.
  EXPECT_EQ(again->Samples(), (*first)->Samples());
  RecordProperty("synth_all_ms", std::to_string(millis_));
  std::printf("all clips synthesised in %.1f ms\n", millis_);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__OPTIMIZE__)
  // The skip comes after the checks above, so those still run in an unoptimised build. A build
  // that defines __SANITIZE_ADDRESS__ neither skips nor checks the time.
  GTEST_SKIP() << "timing is only meaningful in an optimised build";
#elif !defined(__SANITIZE_ADDRESS__)
  // The budget is 200 ms; the bound only catches a pathological slowdown, since a
  // loaded machine (tests run in parallel) can take several times longer.
  EXPECT_LT(millis_, 3000.0);
#endif
}

}  // namespace
}  // namespace eng
