/*
 * Checks the recording device against a clock that moves only when a test changes it, so the end
 * of a voice can be pinned to hundredths of a second without waiting. The tests start voices on
 * zero-filled clips, where only the length matters, step the clock, and then compare IsPlaying and
 * the record list. Records follow the order of the calls. Calls that change nothing, and voices
 * that simply run out, leave no record.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"

namespace eng {
namespace {

using Kind = AudioRecord::Kind;

// A device on a clock the test moves by hand.
class NullAudioDeviceTest : public ::testing::Test {
 protected:
  // The lambda reads the member through this, so each change to now takes effect at once.
  // Declaring now before device also means that it outlives the device that reads it.
  void SetUp() override { device.SetClock([this] { return now; }); }
  // The sample count is seconds times the sample rate, cut to a whole number, so 1.0 gives exactly
  // kSampleRate samples.
  static std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate)));
  }
  double now = 10.0;
  NullAudioDevice device;
};

TEST_F(NullAudioDeviceTest, RecordsPlaysAndRealVolumeChanges) {
  VoiceId engine = device.PlayVoice(Clip("EngineLoop", 1.0f), 0.3f, 1.2f, true);
  now = 11.0;
  VoiceId horn = device.PlayVoice(Clip("Horn", 0.7f), 2.0f, 1.0f, false);  // volume clamps to 1
  device.SetVolume(engine, 0.3f);                                          // unchanged: no record
  device.SetVolume(engine, 0.6f);
  device.SetVolume(engine, 0.6f);
  device.SetPitch(engine, 9.0f);  // clamps to the maximum
  // Two plays, one volume change and one pitch change; the two SetVolume calls that repeat the
  // current value add nothing.
  ASSERT_EQ(device.Records().size(), 4u);
  const AudioRecord& first = device.Records()[0];
  EXPECT_EQ(first.kind, Kind::Play);
  EXPECT_EQ(first.clip, "EngineLoop");
  EXPECT_FLOAT_EQ(first.volume, 0.3f);
  EXPECT_FLOAT_EQ(first.pitch, 1.2f);
  EXPECT_TRUE(first.loop);
  EXPECT_EQ(first.time, 10.0);
  const AudioRecord& second = device.Records()[1];
  EXPECT_EQ(second.voice, horn);
  EXPECT_FLOAT_EQ(second.volume, 1.0f);
  EXPECT_FALSE(second.loop);
  EXPECT_EQ(second.time, 11.0);
  EXPECT_EQ(device.Records()[2].kind, Kind::Volume);
  EXPECT_FLOAT_EQ(device.Records()[2].volume, 0.6f);
  EXPECT_FLOAT_EQ(device.Records()[3].pitch, AudioDevice::kMaxPitch);
  // Compares addresses: LastPlay points into the record list and does not return a copy.
  EXPECT_EQ(device.LastPlay("Horn"), &device.Records()[1]);
  EXPECT_EQ(device.LastPlay("Cheer"), nullptr);
  EXPECT_EQ(device.PlayCount("EngineLoop"), 1);
}

TEST_F(NullAudioDeviceTest, VoicesLastAsLongAsTheirClipAtTheirPitch) {
  // Length divided by pitch gives the lifetime: one second of clip lasts 2 s at pitch 0.5 and 0.5
  // s at pitch 2. The checks at 0.49 s and 0.51 s therefore bracket the end of the fast voice.
  VoiceId slow = device.PlayVoice(Clip("Fail", 1.0f), 1.0f, 0.5f, false);
  VoiceId fast = device.PlayVoice(Clip("Fail", 1.0f), 1.0f, 2.0f, false);
  VoiceId loop = device.PlayVoice(Clip("Music1", 1.0f), 1.0f, 1.0f, true);
  now += 0.49;
  EXPECT_TRUE(device.IsPlaying(fast));
  now += 0.02;
  EXPECT_FALSE(device.IsPlaying(fast));
  device.SetVolume(fast, 0.1f);  // ended: nothing recorded
  // The last record is still the loop's Play, so running out did not add a Stop either.
  EXPECT_EQ(device.Records().back().kind, Kind::Play);
  now += 1.0;  // 1.51 s at half speed: 0.755 s of the clip played
  EXPECT_TRUE(device.IsPlaying(slow));
  device.SetPitch(slow, 1.0f);  // the remaining 0.245 s now play at full speed
  now += 0.24;
  EXPECT_TRUE(device.IsPlaying(slow));
  // Now 0.755 + 0.25 = 1.005 s of the clip has played, just past its end.
  now += 0.01;
  EXPECT_FALSE(device.IsPlaying(slow));
  now += 100.0;
  EXPECT_TRUE(device.IsPlaying(loop));
}

TEST_F(NullAudioDeviceTest, PausesHoldTheVoiceAndTheGlobalPauseHoldsThemAll) {
  VoiceId a = device.PlayVoice(Clip("Scream", 1.0f), 1.0f, 1.0f, false);
  VoiceId b = device.PlayVoice(Clip("Cheer", 1.0f), 1.0f, 1.0f, false);
  now += 0.5;
  device.Pause(a);
  // A voice paused on its own reports false, unlike the voices held by the global pause below,
  // which still report true.
  EXPECT_FALSE(device.IsPlaying(a));
  device.SetGlobalPause(true);
  device.SetGlobalPause(true);  // no second record
  // Started while everything is held, so its 0.1 s begins to count only at the global resume.
  VoiceId c = device.PlayVoice(Clip("Click", 0.1f), 1.0f, 1.0f, false);
  now += 10.0;
  EXPECT_TRUE(device.IsPlaying(b));  // held, not ended
  EXPECT_TRUE(device.IsPlaying(c));
  EXPECT_TRUE(device.GlobalPaused());
  device.SetGlobalPause(false);
  // The held 10 s do not count: b stands at 0.5 + 0.45 = 0.95 s, while c has passed its 0.1 s.
  now += 0.45;
  EXPECT_TRUE(device.IsPlaying(b));
  EXPECT_FALSE(device.IsPlaying(c));
  EXPECT_FALSE(device.IsPlaying(a));  // its own pause outlasts the global one
  device.Resume(a);
  // Voice a goes on from 0.5 s and reaches 0.95 s, while b is at 1.40 s and over. The last 0.1 s
  // takes a to 1.05 s.
  now += 0.45;
  EXPECT_TRUE(device.IsPlaying(a));
  EXPECT_FALSE(device.IsPlaying(b));
  now += 0.1;
  EXPECT_FALSE(device.IsPlaying(a));

  std::vector<Kind> kinds;
  for (const auto& r : device.Records()) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Pause, Kind::GlobalPause, Kind::Play,
                                      Kind::GlobalResume, Kind::Resume}));
}

TEST_F(NullAudioDeviceTest, StopAndStopAllEndVoicesWithARecord) {
  VoiceId a = device.PlayVoice(Clip("Horn", 1.0f), 1.0f, 1.0f, true);
  device.PlayVoice(Clip("Music2", 1.0f), 1.0f, 1.0f, true);
  device.Stop(a);
  // The second Stop meets an ended voice and must not be recorded. StopAll then adds one record
  // for the remaining loop, which makes two.
  device.Stop(a);
  EXPECT_FALSE(device.IsPlaying(a));
  device.StopAll();
  int stops = 0;
  for (const auto& r : device.Records()) stops += r.kind == Kind::Stop;
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(device.PlayVoice(nullptr, 1.0f, 1.0f, false), 0u);
  device.Pause(12345);  // unknown voices are ignored
  EXPECT_FALSE(device.IsPlaying(12345));
  // A refused PlayVoice returns 0, so that id must not count as a playing voice.
  EXPECT_FALSE(device.IsPlaying(0));
}

}  // namespace
}  // namespace eng
