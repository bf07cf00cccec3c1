#include <gtest/gtest.h>

#include "engine/audio/AudioEngineSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scenario/ScenarioRunner.h"

namespace eng {
namespace {

using Kind = AudioRecord::Kind;

// Headless sound on the engine's clock, the audio system in the frame loop.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    AudioSystem::Init(true);
    AudioEngineSystem::Instance().Install();
    Engine::AddSystem(&AudioEngineSystem::Instance());
    recorder = AudioSystem::Recorder();
    ASSERT_NE(recorder, nullptr);
  }
  void TearDown() override {
    AudioListener::pause = false;
    Engine::Pause(false);
    Engine::Reset();
    Engine::RemoveSystem(&AudioEngineSystem::Instance());
    AudioSystem::Shutdown();
  }
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Engine::RunFrame(dt);
  }
  AudioSource* Source(const char* clip, bool loop) {
    auto* s = SceneObject::Create(std::string("Src") + clip)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = AudioSystem::Clip(clip);
    s->loop = loop;
    return s;
  }
  int Count(Kind kind) const {
    int n = 0;
    for (const auto& r : recorder->Records()) n += r.kind == kind;
    return n;
  }
  NullAudioDevice* recorder = nullptr;
};

TEST_F(AudioSourceTest, PlayAndOneShotsReachTheRecorderAndDisablingStopsThem) {
  AudioSource* music = Source("Music1", true);
  music->volume = 0.4f;
  music->Play();
  const VoiceId musicVoice = recorder->Records().back().voice;
  music->PlayOneShot("Horn", 0.5f);
  ASSERT_NE(recorder->LastPlay("Music1"), nullptr);
  EXPECT_FLOAT_EQ(recorder->LastPlay("Music1")->volume, 0.4f);
  EXPECT_TRUE(recorder->LastPlay("Music1")->loop);
  ASSERT_NE(recorder->LastPlay("Horn"), nullptr);
  EXPECT_FLOAT_EQ(recorder->LastPlay("Horn")->volume, 0.2f);
  Frames(3);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.3f, 1e-4f);

  // The clip is reflected by name, and set by name.
  const FieldInfo* clip = TypeRegistry::Of<AudioSource>()->FindField("clip");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->get(music).AsString(), "Music1");
  EXPECT_TRUE(clip->set(music, Value("Music2")));
  EXPECT_EQ(music->clip->Name(), "Music2");

  // An object switched on with playOnAwake plays; switched off, all its voices stop.
  SceneObject* car = SceneObject::Create("Car");
  car->SetActive(false);
  auto* engine = car->AddComponent<AudioSource>();
  engine->clip = AudioSystem::Clip("EngineLoop");
  engine->loop = true;
  car->SetActive(true);
  EXPECT_TRUE(engine->isPlaying());
  engine->PlayOneShot(AudioSystem::Clip("Scream"));
  const int stops = Count(Kind::Stop);
  car->SetActive(false);
  EXPECT_FALSE(engine->isPlaying());
  EXPECT_EQ(Count(Kind::Stop), stops + 2);
  SceneObject::Destroy(music);
  EXPECT_TRUE(AudioSystem::Device().IsPlaying(musicVoice));  // until the end of the frame
  Frames(1);
  EXPECT_FALSE(AudioSystem::Device().IsPlaying(musicVoice));
  EXPECT_EQ(AudioEngineSystem::Instance().sourceCount(), 0u);
}

TEST_F(AudioSourceTest, MutedOrSilentMusicKeepsPlayingAndVolumeChangesApplyInTheFrame) {
  AudioSource* music = Source("Music2", true);
  music->Play();
  const VoiceId voice = recorder->Records().back().voice;
  music->mute = true;
  Frames(1);
  EXPECT_EQ(recorder->VoiceVolume(voice), 0.0f);
  EXPECT_TRUE(music->isPlaying());
  music->mute = false;
  music->volume = 0.0f;
  Frames(20);
  EXPECT_TRUE(music->isPlaying());
  music->SetVolume(0.7f);  // at once, without waiting for the frame
  EXPECT_FLOAT_EQ(recorder->VoiceVolume(voice), 0.7f);

  // A volume that follows something every frame keeps one record (the
  // latest), not one a frame.
  const std::size_t before = recorder->Records().size();
  for (int i = 1; i <= 30; ++i) {
    music->volume = 0.01f * static_cast<float>(i);
    Frames(1);
  }
  EXPECT_EQ(recorder->Records().size(), before);
  EXPECT_FLOAT_EQ(recorder->Records().back().volume, 0.3f);
}

TEST_F(AudioSourceTest, GlobalPauseAndFocusLossHoldEveryVoice) {
  AudioSource* sfx = Source("Click", false);
  AudioSource* music = Source("Music1", true);
  music->Play();
  AudioListener::pause = true;  // as the game's pause menu does, or a scenario through reflection
  sfx->PlayOneShot(AudioSystem::Clip("Complete"));
  const float length = AudioSystem::Clip("Complete")->Length();
  Frames(static_cast<int>(length / 0.1f) + 5);
  EXPECT_TRUE(AudioSystem::Device().GlobalPaused());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), 0.0f);  // held
  const VoiceId complete = recorder->LastPlay("Complete")->voice;
  EXPECT_TRUE(AudioSystem::Device().IsPlaying(complete));  // waits, does not end
  AudioListener::pause = false;
  Frames(static_cast<int>(length / 0.1f) + 2);
  EXPECT_FALSE(AudioSystem::Device().IsPlaying(complete));  // it played out once the pause lifted
  EXPECT_FALSE(AudioSystem::Device().GlobalPaused());

  // Focus loss pauses at once and focus brings the sound back.
  Engine::Pause(true);
  EXPECT_TRUE(AudioSystem::Device().GlobalPaused());
  Engine::Pause(false);
  EXPECT_FALSE(AudioSystem::Device().GlobalPaused());
  EXPECT_EQ(Count(Kind::GlobalPause), 2);
  EXPECT_EQ(Count(Kind::GlobalResume), 2);

  const TypeInfo* listener = TypeRegistry::FindByName("AudioListener");
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->isStatic);
  ASSERT_NE(listener->FindField("pause"), nullptr);
  EXPECT_TRUE(listener->FindField("pause")->set(nullptr, Value(true)));
  Frames(1);
  EXPECT_TRUE(AudioSystem::Device().GlobalPaused());
}

// What a scenario sees: both a clip's play and a one-shot, with their volumes.
TEST_F(AudioSourceTest, ScenarioExpectSoundSeesPlaysAndOneShots) {
  SceneManager::Register("AudioProbe", [](Scene& s) {
    auto* jukebox = s.CreateObject("Jukebox")->AddComponent<AudioSource>();
    jukebox->clip = AudioSystem::Clip("Music1");
    jukebox->volume = 0.4f;
    jukebox->loop = true;
  });
  ScenarioRunner runner;
  const bool ok = runner.RunText(R"(
scene AudioProbe
frames 2
expect sound Music1 volume 0.4
expect AudioSource#Jukebox.isPlaying == true
expect AudioSource#Jukebox.clip == "Music1"
call AudioSource#Jukebox.PlayOneShot "Horn" 0.5
expect sound Horn volume 0.2
expect AudioListener.pause == false
)",
                                 "audio.scn");
  EXPECT_TRUE(ok) << runner.failure();
}

TEST(NullAudioDeviceTrim, CapsTheListKeepingPlaysFirst) {
  NullAudioDevice device;
  auto clip = std::make_shared<AudioClip>("Loop", std::vector<float>(441), true);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 4; ++i) voices.push_back(device.PlayVoice(clip, 1.0f, 1.0f, true));
  for (int i = 0; i < 20; ++i) {
    device.Pause(voices[0]);
    device.Resume(voices[0]);
  }
  ASSERT_EQ(device.Records().size(), 44u);
  device.TrimRecords(100);
  EXPECT_EQ(device.Records().size(), 44u);  // under the cap: untouched
  device.TrimRecords(20);  // down to 15: the oldest pauses and resumes go, the plays stay
  EXPECT_EQ(device.Records().size(), 15u);
  EXPECT_EQ(device.DroppedRecords(), 29u);
  EXPECT_EQ(device.PlayCount("Loop"), 4);
  EXPECT_EQ(device.Records().back().kind, Kind::Resume);
  device.TrimRecords(2);  // plays alone are too many: the oldest of them go too
  ASSERT_EQ(device.Records().size(), 2u);
  EXPECT_EQ(device.PlayCount("Loop"), 2);
  EXPECT_EQ(device.Records()[1].voice, voices[3]);
  EXPECT_EQ(device.DroppedRecords(), 42u);
}

}  // namespace
}  // namespace eng
