/*
 * Plays a scene's music and keeps its volume in step with the music setting. Awake finds or adds
 * the source, fills an empty track list and settles which player is registered; Start then applies
 * the setting and subscribes to its changes. From there each change goes through OnMusicChanged
 * until OnDestroy unsubscribes.
 */
#include "game/core/MusicBase.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SettingHandler.h"

namespace game {

ENG_REFLECTION(MusicBase) {
  t.Static("Instance", &MusicBase::Instance)
      .Field("music", &MusicBase::music)
      .Field("audioSource", &MusicBase::audioSource)
      .Op("StopMusic", &MusicBase::StopMusic)
      .Op("PlayMusic", &MusicBase::PlayMusic)
      .Op("Play", &MusicBase::Play);
}

void MusicBase::StopMusic() {
  if (audioSource) audioSource->Stop();
}

void MusicBase::PlayMusic() {
  if (audioSource) audioSource->Play();
}

void MusicBase::Play(int track) {
  MusicBase* player = instance();
  // With no registered player, this one's own list is used. Only the list comes from the
  // registered player; the sound comes from this component's source.
  if (!player) player = this;
  const auto& tracks = player->music;
  // The negative test comes first, so the cast never sees one. With two tracks, 0 and 1 pass; 2 is
  // logged and the current track plays on.
  if (track < 0 || static_cast<std::size_t>(track) >= tracks.size()) {
    eng::Debug::EngineLog("MusicBase: no track " + std::to_string(track) + " (the player has " + std::to_string(tracks.size()) + ")");
    return;
  }
  if (!audioSource) return;
  audioSource->Stop();
  audioSource->loop = true;
  audioSource->clip = tracks[static_cast<std::size_t>(track)];
  audioSource->Play();
}

MusicBase* MusicBase::instance() {
  if (!Instance)
    if (MusicBase* found = eng::SceneObject::FindObjectOfType<MusicBase>(true)) Instance = found;
  return Instance.get();
}

void MusicBase::Awake() {
  if (eng::AudioSource* s = GetComponent<eng::AudioSource>()) {
    audioSource = s;
  } else {
    eng::Debug::EngineLog("MusicBase on \"" + name() + "\" has no AudioSource; adding one");
    audioSource = gameObject().AddComponent<eng::AudioSource>();
  }
  if (music.empty()) music = {eng::AudioSystem::Clip("Music1"), eng::AudioSystem::Clip("Music2")};  // unless the scene chose
  if (!Instance) Instance = this;
  else if (Instance.get() != this) eng::SceneObject::Destroy(&gameObject());
  // A track that starts with its object should not blare at full volume
  // until the start hook: take the setting's volume now already.
  if (SettingHandler* settings = SettingHandler::Instance(); settings && audioSource)
    audioSource->SetVolume(settings->isOnMusic ? kOnVolume : 0.f);
}

void MusicBase::Start() {
  // The object is still there while its destruction is pending; without this return the copy would
  // subscribe as well and handle each change a second time.
  if (gameObject().destroyPending()) return;  // a second player on its way out
  const bool on = SettingHandler::Instance()->isOnMusic;
  if (audioSource) audioSource->SetVolume(on ? kOnVolume : 0.f);
  GameConstants::Music = on;
  // The handler holds a Ref and tests it, not a bare this, so a call that comes after the player
  // is gone does nothing.
  eng::Ref<MusicBase> self(this);
  subscription_ = SettingHandler::MusicChanged.Add([self](bool changed) {
    if (self) self->OnMusicChanged(changed);
  });
}

void MusicBase::OnDestroy() {
  // Zero means never subscribed, as with a copy that left Start early.
  if (subscription_) SettingHandler::MusicChanged.Remove(subscription_);
  subscription_ = 0;
}

void MusicBase::OnMusicChanged(bool on) {
  if (audioSource) audioSource->SetVolume(on ? kOnVolume : 0.f);
  PlayerPrefs::SetString(PlayerPrefsHandler::music, on ? SettingHandler::kOn : SettingHandler::kOff);
  GameConstants::Music = on;
}

}  // namespace game
