/*
 * Drives one looping AudioSource from the car's revs: Bind picks the source, and each Update then
 * sets its levels and starts or stops it as the engine does.
 */
#include "engine/vehicle/EngineSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"

namespace eng {

void EngineSound::Bind(SceneObject& car) {
  AudioSource* s = car.GetComponent<AudioSource>();
  if (!s) {
    s = car.AddComponent<AudioSource>();
    // An added source stays quiet until Update finds the engine running.
    s->playOnAwake = false;
  }
  // A clip already set on the car is kept.
  if (!s->clip) s->clip = AudioSystem::Clip("EngineLoop");
  s->loop = true;
  source_ = s;
  playing_ = false;
}

// Idling overrides the revs. Otherwise, with the default levels, revs of 0.5 give 0.25 + 0.45 *
// 0.5 = 0.475.
float EngineSound::Volume(float revs, bool idling, const Levels& l) {
  if (idling) return l.idle;
  return l.min + (l.max - l.min) * std::clamp(revs, 0.f, 1.f);
}

float EngineSound::Pitch(float revs, const Levels& l) {
  return l.minPitch + (l.maxPitch - l.minPitch) * std::clamp(revs, 0.f, 1.f);
}

void EngineSound::Update(bool running, float revs, bool idling, const Levels& levels) {
  AudioSource* s = source_.get();
  if (!s) return;
  if (!running) {
    if (playing_) s->Stop();
    playing_ = false;
    volume_ = 0.f;
    return;
  }
  volume_ = Volume(revs, idling, levels);
  pitch_ = Pitch(revs, levels);
  s->SetVolume(volume_);
  s->SetPitch(pitch_);
  // Plays once per start, after the levels are set; an inactive source is tried again on later
  // updates.
  if (!playing_ && s->isActiveAndEnabled()) {
    s->Play();
    playing_ = true;
  }
}

}  // namespace eng
