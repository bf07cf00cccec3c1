/*
 * Brings up a scene's services and hands back its two players. The cash and ads objects are
 * created only while their Instance pointers are null, so existing ones are kept. The sound and
 * music objects are made anew on each call.
 */
#include "game/world/ModeServices.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/core/MoneyManager.h"
#include "game/core/MusicBase.h"
#include "game/core/SoundBase.h"

namespace game {

ModeServices::Players ModeServices::Build(eng::Scene& scene, const Options& options) {
  if (!MoneyManager::Instance) scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  if (options.ads && !AdsManager::Instance) scene.CreateObject("AdsManager")->AddComponent<AdsManager>();
  Players players;
  eng::SceneObject* sound = scene.CreateObject("SoundBase");
  // Keeps the effects source silent when the scene starts.
  sound->AddComponent<eng::AudioSource>()->playOnAwake = false;
  players.sound = sound->AddComponent<SoundBase>();
  players.sound->Click = eng::AudioSystem::Clip("Click");
  eng::SceneObject* music = scene.CreateObject("MusicBase");
  auto* track = music->AddComponent<eng::AudioSource>();
  track->clip = eng::AudioSystem::Clip(options.musicTrack);
  track->loop = true;
  players.music = music->AddComponent<MusicBase>();
  // The source and the player's list share one clip, so both name the same track.
  players.music->music = {track->clip};
  return players;
}

}  // namespace game
