#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameConstants.h"
#include "game/core/MusicBase.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SettingHandler.h"
#include "game/core/SoundBase.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace coregame {
namespace {

using game::MusicBase;
using game::PlayerPrefsHandler;
using game::SettingHandler;
using game::SoundBase;

// A scene with a music player playing its looped track and a sound player.
void BuildPlayers(eng::Scene& s) {
  eng::SceneObject* music = s.CreateObject("Music");
  eng::AudioSource* track = music->AddComponent<eng::AudioSource>();
  track->clip = eng::AudioSystem::Clip("Music1");
  track->loop = true;
  music->AddComponent<MusicBase>()->music = {track->clip};
  eng::SceneObject* sound = s.CreateObject("Sound");
  sound->AddComponent<eng::AudioSource>()->playOnAwake = false;
  sound->AddComponent<SoundBase>()->Click = eng::AudioSystem::Clip("Click");
}

class AudioPlayersTest : public GameCoreTest {
 protected:
  void SetUp() override {
    GameCoreTest::SetUp();
    Store().SetInt(PlayerPrefsHandler::isFirstTime, 1);
    Store().SetString(PlayerPrefsHandler::music, "ON");
    Store().SetString(PlayerPrefsHandler::sound, "ON");
    Load("Players", BuildPlayers);
    Frames(2);  // start hooks
  }
  eng::AudioSource& Track() { return *MusicBase::Instance->audioSource; }
  eng::AudioSource& Effects() { return *SoundBase::_instance->audioSource; }
};

TEST_F(AudioPlayersTest, MusicToggleMutesWithoutStopping) {
  ASSERT_TRUE(Track().isPlaying());
  EXPECT_FLOAT_EQ(Track().volume, 0.125f);
  EXPECT_TRUE(game::GameConstants::Music);

  SettingHandler::Instance()->ChangeMusicSetting();
  EXPECT_FLOAT_EQ(Track().volume, 0.f);
  EXPECT_TRUE(Track().isPlaying()) << "muted, not stopped";
  EXPECT_FALSE(game::GameConstants::Music);
  EXPECT_EQ(Store().GetString(PlayerPrefsHandler::music), "OFF");

  Frames(30);
  const float before = Track().time();
  SettingHandler::Instance()->ChangeMusicSetting();
  Frames(1);
  EXPECT_FLOAT_EQ(Track().volume, 0.125f);
  EXPECT_GT(Track().time(), before) << "the track goes on where it was";
  EXPECT_TRUE(game::GameConstants::Music);
  EXPECT_EQ(Store().GetString(PlayerPrefsHandler::music), "ON");
}

TEST_F(AudioPlayersTest, SoundToggleMutesEffectsAndWritesTheSetting) {
  EXPECT_FLOAT_EQ(Effects().volume, 1.f);
  SettingHandler::Instance()->ChangeSoundSetting();
  EXPECT_FLOAT_EQ(Effects().volume, 0.f);
  EXPECT_EQ(Store().GetString(PlayerPrefsHandler::sound), "OFF");

  SoundBase::_instance->ClickActionSound();
  const eng::AudioRecord* click = eng::AudioSystem::Recorder()->LastPlay("Click");
  ASSERT_NE(click, nullptr) << "a muted source still plays, silently";
  EXPECT_FLOAT_EQ(click->volume, 0.f);

  SettingHandler::Instance()->ChangeSoundSetting();
  SoundBase::_instance->ClickActionSound();
  EXPECT_FLOAT_EQ(eng::AudioSystem::Recorder()->LastPlay("Click")->volume, 0.5f);
}

TEST_F(AudioPlayersTest, ASecondPlayerInASceneRemovesItself) {
  MusicBase* first = MusicBase::Instance.get();
  SoundBase* firstSound = SoundBase::_instance.get();
  eng::SceneObject* extra = eng::SceneObject::Create("MoreMusic");
  extra->AddComponent<eng::AudioSource>();
  extra->AddComponent<MusicBase>();
  eng::SceneObject* extraSound = eng::SceneObject::Create("MoreSound");
  extraSound->AddComponent<eng::AudioSource>();
  extraSound->AddComponent<SoundBase>();
  Frames(2);
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<MusicBase>(true), std::vector<MusicBase*>{first});
  EXPECT_EQ(eng::SceneObject::FindObjectsOfType<SoundBase>(true), std::vector<SoundBase*>{firstSound});
  EXPECT_EQ(MusicBase::Instance.get(), first);

  // The one that went left no listener behind.
  SettingHandler::Instance()->ChangeMusicSetting();
  EXPECT_FLOAT_EQ(Track().volume, 0.f);
}

// A player starting with the setting off mirrors it at once; the next scene's
// players register once the old ones are gone.
TEST_F(AudioPlayersTest, PlayersFollowTheSettingIntoTheNextScene) {
  SettingHandler::Instance()->ChangeMusicSetting();  // off
  Load("Players");
  Frames(2);
  ASSERT_TRUE(MusicBase::Instance);
  EXPECT_EQ(MusicBase::Instance->name(), "Music");
  EXPECT_FLOAT_EQ(Track().volume, 0.f);
  EXPECT_FALSE(game::GameConstants::Music);
  EXPECT_EQ(MusicBase::instance(), MusicBase::Instance.get());
}

}  // namespace
}  // namespace coregame
