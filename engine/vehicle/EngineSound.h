#pragma once
#include "engine/core/Ref.h"

namespace eng {

class AudioSource;
class SceneObject;

// A car's engine note: the looping "EngineLoop" clip on an AudioSource of the
// car, its volume and pitch following the revs. Silent while the engine is off.
class EngineSound {
 public:
  struct Levels {
    float idle = 0.15f;  // standing, no throttle
    float min = 0.25f;   // volume at the bottom of the rev range
    float max = 0.7f;    // at the top
    float minPitch = 0.75f;
    float maxPitch = 1.9f;
  };

  // Uses the car's AudioSource, or adds one; sets the clip (looping).
  void Bind(SceneObject& car);
  // revs: 0 (idle) .. 1 (top speed); idling: standing with no throttle.
  void Update(bool running, float revs, bool idling, const Levels& levels);
  // The voice ended (the source was switched off): the next Update starts it again.
  void Forget() { playing_ = false; }
  AudioSource* source() const { return source_.get(); }
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }

  static float Volume(float revs, bool idling, const Levels& levels);
  static float Pitch(float revs, const Levels& levels);

 private:
  Ref<AudioSource> source_;
  bool playing_ = false;
  float volume_ = 0.f, pitch_ = 1.f;
};

}  // namespace eng
