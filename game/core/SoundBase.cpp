/*
 * Plays one-shot effects through a single AudioSource and keeps its volume in step with the sound
 * setting. Awake claims _instance and finds the source, Start applies the current setting and
 * subscribes to SoundChanged, and OnDestroy unsubscribes. Start reads the flag that SettingHandler
 * loads in its own Awake, so that must have run first.
 */
#include "game/core/SoundBase.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SettingHandler.h"

namespace game {

ENG_REFLECTION(SoundBase) {
  t.Field("Click", &SoundBase::Click)
      .Field("audioSource", &SoundBase::audioSource)
      .Static("_instance", &SoundBase::_instance)
      .Op("ClickActionSound", &SoundBase::ClickActionSound)
      .Op("Stop", &SoundBase::Stop)
      .Op("Pause", &SoundBase::Pause);
}

namespace {
// The AudioSource of `c`'s object; a missing one is added, with one log line.
eng::AudioSource* SourceOf(eng::Component& c, const char* who) {
  if (eng::AudioSource* s = c.GetComponent<eng::AudioSource>()) return s;
  eng::Debug::EngineLog(std::string(who) + " on \"" + c.name() + "\" has no AudioSource; adding one");
  return c.gameObject().AddComponent<eng::AudioSource>();
}
}  // namespace

void SoundBase::PlayOne(std::shared_ptr<const eng::AudioClip> clip, float volume) {
  if (audioSource) audioSource->PlayOneShot(std::move(clip), volume);
}

void SoundBase::PlayOne(std::shared_ptr<const eng::AudioClip> clip) { PlayOne(std::move(clip), kDefaultOneShotVolume); }

void SoundBase::ClickActionSound() { PlayOne(Click, kDefaultOneShotVolume); }

void SoundBase::Stop() {
  if (audioSource) audioSource->Stop();
}

void SoundBase::Pause() {
  if (audioSource) audioSource->Pause();
}

void SoundBase::Awake() {
  // A duplicate marks its object for destruction but still runs the lines below; Start then
  // returns early, so it never subscribes.
  if (!_instance) _instance = this;
  else if (_instance.get() != this) eng::SceneObject::Destroy(&gameObject());
  audioSource = SourceOf(*this, "SoundBase");
  if (!Click) Click = eng::AudioSystem::Clip("Click");  // the synthesised click unless the scene chose another
}

void SoundBase::Start() {
  if (gameObject().destroyPending()) return;  // a second player on its way out
  if (audioSource) audioSource->SetVolume(SettingHandler::Instance()->isOnSound ? kOnVolume : 0.f);
  // The listener holds a Ref and tests it before the call, because the static event can outlive
  // this component.
  eng::Ref<SoundBase> self(this);
  subscription_ = SettingHandler::SoundChanged.Add([self](bool on) {
    if (self) self->OnSoundChanged(on);
  });
}

void SoundBase::OnDestroy() {
  // Zero means not subscribed, as for a duplicate that left Start early.
  if (subscription_) SettingHandler::SoundChanged.Remove(subscription_);
  subscription_ = 0;
}

// Runs inside SettingHandler::ChangeSoundSetting, through Raise. The text written here is what
// SettingHandler::Awake reads on the next start.
void SoundBase::OnSoundChanged(bool on) {
  if (audioSource) audioSource->SetVolume(on ? kOnVolume : 0.f);
  PlayerPrefs::SetString(PlayerPrefsHandler::sound, on ? SettingHandler::kOn : SettingHandler::kOff);
}

}  // namespace game
