/*
 * Checks the mixer's output frame by frame. No device or clock takes part: voices advance only by
 * the frames the tests ask Mix for, mostly through Left, which returns one channel. Constant clips
 * make the output show the gain, and ramp clips show the position within the clip. Since volume
 * changes and stops are spread over frames, some tests mix an extra block before they look at the
 * settled result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/VoiceMixer.h"

namespace eng {
namespace {

// With every sample at the same level, a change in the output can come only from volume, a fade or
// the end of the voice.
std::shared_ptr<const AudioClip> Constant(float level, int samples) {
  return std::make_shared<AudioClip>("dc", std::vector<float>(static_cast<std::size_t>(samples), level));
}

// Sample i holds i / samples: what plays shows where the voice is.
std::shared_ptr<const AudioClip> Ramp(int samples) {
  std::vector<float> s(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / samples;
  return std::make_shared<AudioClip>("ramp", std::move(s));
}

// Each call also moves the running voices on, so tests call it just to let time pass. Mix writes
// interleaved stereo, left at 2f and right at 2f + 1, and the check in the loop requires both
// sides to be equal.
std::vector<float> Left(VoiceMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(2 * frames));
  m.Mix(out.data(), frames);
  std::vector<float> left(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    left[static_cast<std::size_t>(f)] = out[static_cast<std::size_t>(2 * f)];
    EXPECT_EQ(out[static_cast<std::size_t>(2 * f)], out[static_cast<std::size_t>(2 * f + 1)]);
  }
  return left;
}

TEST(VoiceMixer, PitchIsPlaybackRateAndOneShotsEnd) {
  struct Case {
    float pitch;
    bool loop;
    int framesToEnd;  // -1: never ends
  } cases[] = {{1.0f, false, 1000}, {2.0f, false, 500}, {0.5f, false, 2000}, {1.0f, true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.loop ? " loop" : ""));
    VoiceMixer m;
    VoiceId v = m.Play(Constant(0.5f, 1000), 1.0f, c.pitch, c.loop);
    ASSERT_NE(v, 0u);
    // Stops 10 frames before the expected end, and the 20 frames mixed later go 10 past it. At
    // pitch 2 the voice must therefore end between frames 490 and 510. The loop gets 3000 frames,
    // three passes over its 1000 samples.
    const int before = c.framesToEnd < 0 ? 3000 : c.framesToEnd - 10;
    auto out = Left(m, before);
    EXPECT_FLOAT_EQ(out.front(), 0.5f);
    EXPECT_FLOAT_EQ(out.back(), 0.5f);
    EXPECT_TRUE(m.IsPlaying(v));
    Left(m, 20);
    EXPECT_EQ(m.IsPlaying(v), c.loop);
  }
}

TEST(VoiceMixer, VolumeChangesGlideAcrossABlock) {
  VoiceMixer m;
  VoiceId v = m.Play(Constant(1.0f, 10000), 0.8f, 1.0f, true);
  EXPECT_FLOAT_EQ(Left(m, 64).front(), 0.8f);  // a new voice starts at its volume
  // The change is spread over the next Mix call: its first frame is still near 0.8 and its last
  // near 0. The loop below allows no rise on the way, apart from rounding.
  m.SetVolume(v, 0.0f);
  auto out = Left(m, 256);
  EXPECT_NEAR(out.front(), 0.8f, 0.01f);
  EXPECT_NEAR(out.back(), 0.0f, 0.01f);
  for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-6f);
  m.SetVolume(v, 7.0f);  // clamped to 1
  // This block carries the glide up from 0, so the next one shows the settled gain.
  Left(m, 64);
  EXPECT_FLOAT_EQ(Left(m, 64).back(), 1.0f);
}

TEST(VoiceMixer, PauseAndGlobalPauseHoldThePlace) {
  VoiceMixer m;
  VoiceId v = m.Play(Ramp(1000), 1.0f, 1.0f, false);
  Left(m, 100);
  m.Pause(v);
  EXPECT_FALSE(m.IsPlaying(v));
  // These 50 frames must not move the voice: had it run on silently, the ramp would read 0.15
  // after Resume and not 0.1.
  EXPECT_FLOAT_EQ(Left(m, 50).back(), 0.0f);
  m.Resume(v);
  EXPECT_NEAR(Left(m, 1).front(), 0.1f, 1e-4f);  // continues at sample 100

  m.SetGlobalPause(true);
  VoiceId late = m.Play(Constant(0.25f, 1000), 1.0f, 1.0f, false);  // waits for the pause to lift
  auto silent = Left(m, 300);
  EXPECT_FLOAT_EQ(silent.back(), 0.0f);
  EXPECT_TRUE(m.IsPlaying(v));
  EXPECT_TRUE(m.IsPlaying(late));
  m.SetGlobalPause(false);
  // The single frame read after Resume used sample 100, so the ramp continues with sample 101,
  // worth 0.101, and the late voice adds its 0.25.
  EXPECT_NEAR(Left(m, 1).front(), 0.101f + 0.25f, 1e-4f);
}

TEST(VoiceMixer, StopFadesQuicklyWithoutAJump) {
  VoiceMixer m;
  VoiceId v = m.Play(Constant(1.0f, 100000), 1.0f, 1.0f, true);
  Left(m, 64);
  m.Stop(v);
  // Callers see the voice as ended at once, although the mixer still fades it out in the next
  // block.
  EXPECT_FALSE(m.IsPlaying(v));
  auto out = Left(m, 1024);
  EXPECT_GT(out.front(), 0.9f);
  EXPECT_EQ(out[400], 0.0f);  // gone within ~6 ms
  // The faded voice is removed as well as silent, so it no longer takes up a place.
  EXPECT_EQ(m.VoiceCount(), 0);
  m.SetVolume(v, 1.0f);  // calls on an ended voice do nothing
  m.Resume(v);
  EXPECT_FALSE(m.IsPlaying(v));
}

TEST(VoiceMixer, FullMixerDropsTheOldestOneShotAndRejectsEmptyClips) {
  // There is room for two voices, so the third Play has to drop one. The looping music is older,
  // yet the one-shot a goes.
  VoiceMixer m(AudioClip::kSampleRate, 2);
  VoiceId music = m.Play(Constant(0.1f, 1000), 1.0f, 1.0f, true);
  VoiceId a = m.Play(Constant(0.1f, 1000), 1.0f, 1.0f, false);
  VoiceId b = m.Play(Constant(0.1f, 1000), 1.0f, 1.0f, false);
  EXPECT_TRUE(m.IsPlaying(music));
  EXPECT_FALSE(m.IsPlaying(a));
  EXPECT_TRUE(m.IsPlaying(b));
  EXPECT_EQ(m.Play(nullptr, 1.0f, 1.0f, false), 0u);
  EXPECT_EQ(m.Play(std::make_shared<AudioClip>(), 1.0f, 1.0f, false), 0u);
}

TEST(VoiceMixer, Pcm16RoundsOffLoudSumsInsteadOfWrapping) {
  const float in[] = {0.0f, 0.5f, -0.5f, 0.8f, 1.0f, 3.0f, -40.0f, std::numeric_limits<float>::quiet_NaN()};
  std::int16_t out[std::size(in)];
  VoiceMixer::ToPcm16(in, out, static_cast<int>(std::size(in)));
  EXPECT_EQ(out[0], 0);
  // Values up to 0.8 scale in proportion: 0.8 is 1.6 times 0.5, and 1.6 * 16384 rounds to 26214.
  EXPECT_EQ(out[1], 16384);
  EXPECT_EQ(out[2], -16384);
  EXPECT_EQ(out[3], 26214);
  // Above that the curve flattens: 1.0 and 3.0 keep their order and still fit in 16 bits, where a
  // plain cut-off would make them equal.
  EXPECT_GT(out[4], 26214);
  EXPECT_LT(out[4], out[5]);
  EXPECT_LE(out[5], 32767);
  EXPECT_GE(out[6], -32767);
  // Converting NaN to an integer is undefined in C++, so it has to be turned into silence first.
  EXPECT_EQ(out[7], 0);
}

}  // namespace
}  // namespace eng
