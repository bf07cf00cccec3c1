/*
 * Exercises the SDL mixer device and the static AudioSystem that chooses between it and a
 * recording null device. The first test drives SdlMixerDevice directly in real time, while the
 * others go through AudioSystem. The driver is picked by the SDL_AUDIODRIVER environment variable,
 * so each test sets it before Open or Init(false). The fixture clears the captured log before a
 * test, so that message counts start at zero, and shuts the system down afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlMixerDevice.h"
#include "engine/core/Debug.h"

namespace eng {
namespace {

// A line adds one however often the fragment occurs in it, which lets the tests check that a
// message was logged exactly once.
int EngineLinesWith(const std::string& fragment) {
  int n = 0;
  for (const auto& l : Debug::EngineLines()) n += l.find(fragment) != std::string::npos;
  return n;
}

class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEcho(false);
    Debug::ClearCaptured();
  }
  void TearDown() override {
    AudioSystem::Shutdown();
    // The environment belongs to the whole process, and the fallback test leaves a driver name
    // that cannot open. Without this reset a later test would inherit it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Debug::SetEcho(true);
  }
};

TEST_F(AudioSystemTest, SdlMixerDeviceOpensOnTheDummyDriverAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlMixerDevice device;
  ASSERT_TRUE(device.Open()) << device.LastError();
  EXPECT_EQ(device.OutputRate(), AudioClip::kSampleRate);
  SdlMixerDevice second;
  EXPECT_FALSE(second.Open());  // one device at a time

  auto click = std::make_shared<AudioClip>("short", std::vector<float>(2205, 0.2f));  // 50 ms
  VoiceId v = device.PlayVoice(click, 1.0f, 1.0f, false);
  VoiceId loop = device.PlayVoice(click, 0.5f, 1.5f, true);
  EXPECT_TRUE(device.IsPlaying(v));
  // The dummy driver pulls blocks in real time: the one-shot must end.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The deadline turns a stalled driver into a failed expectation instead of a hang; 3 s is sixty
  // times the clip's length.
  while (device.IsPlaying(v) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(device.IsPlaying(v));
  EXPECT_GT(device.MixedBlocks(), 0);
  EXPECT_TRUE(device.IsPlaying(loop));
  device.SetGlobalPause(true);
  EXPECT_TRUE(device.GlobalPaused());
  EXPECT_TRUE(device.IsPlaying(loop));
  device.SetGlobalPause(false);
  device.Close();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_FALSE(device.IsPlaying(loop));
  ASSERT_TRUE(second.Open()) << second.LastError();  // free again after Close
}

TEST_F(AudioSystemTest, HeadlessRecordsAndWindowedFallsBackToSilentOnce) {
  double now = 5.0;
  AudioSystem::SetClock([&now] { return now; });  // set before Init, kept by the new device
  AudioSystem::Init(true);
  ASSERT_NE(AudioSystem::Recorder(), nullptr);
  EXPECT_STREQ(AudioSystem::Device().BackendName(), "null");
  VoiceId horn = AudioSystem::Device().PlayVoice(AudioSystem::Clip("Horn"), 0.7f, 1.0f, false);
  ASSERT_NE(AudioSystem::Recorder()->LastPlay("Horn"), nullptr);
  EXPECT_FLOAT_EQ(AudioSystem::Recorder()->LastPlay("Horn")->volume, 0.7f);
  EXPECT_EQ(AudioSystem::Recorder()->LastPlay("Horn")->time, 5.0);
  // Moves the clock from 5 s to 10 s, well past the horn's end: ClipSynthTest caps that clip at
  // 1.2 s.
  now += 5.0;
  EXPECT_FALSE(AudioSystem::Device().IsPlaying(horn));
  // The clock lambda refers to a local variable of this test, so it is dropped before that
  // variable dies.
  AudioSystem::SetClock(nullptr);

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem::Init(false);
  EXPECT_STREQ(AudioSystem::Device().BackendName(), "sdl-mixer");
  EXPECT_FALSE(AudioSystem::Silent());

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioSystem::Init(false);
  EXPECT_TRUE(AudioSystem::Silent());
  EXPECT_STREQ(AudioSystem::Device().BackendName(), "null");
  // Both windowed Init calls share one captured log, so the count also shows that the working
  // dummy driver did not report silence.
  EXPECT_EQ(EngineLinesWith("no audio device: running silent"), 1);
}

TEST_F(AudioSystemTest, ClipsByNameAndUnknownNamesReportedOnce) {
  // The same number as the rows of the table in ClipSynthTest; a new clip changes both.
  EXPECT_EQ(AudioSystem::Clips().size(), 11u);
  ASSERT_NE(AudioSystem::Clip("EngineLoop"), nullptr);
  EXPECT_TRUE(AudioSystem::Clip("EngineLoop")->LoopFriendly());
  EXPECT_EQ(AudioSystem::Clip("Kazoo"), nullptr);
  // The repeated lookup must fail in the same way but add no second log line.
  EXPECT_EQ(AudioSystem::Clip("Kazoo"), nullptr);
  EXPECT_EQ(EngineLinesWith("Kazoo"), 1);
  // Without Init the device is a harmless null one.
  AudioSystem::Shutdown();
  EXPECT_EQ(AudioSystem::Device().PlayVoice(nullptr, 1.0f, 1.0f, false), 0u);
}

}  // namespace
}  // namespace eng
