#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoundCall.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace eng {

// A clip on its own object (the eating and sleeping scenes, the auction's
// opening, story panels): it plays from the start each time its object is
// switched on, in game time, moves the object's children, makes its timed
// calls, and makes `onEnd` once it has played through or been skipped. It
// plays once even if its clip loops. Switching the object off stops it
// without the end call.
class CutScene : public Component {
 public:
  std::shared_ptr<const AnimationClip> clip;  // reflected by name
  BoundCall onEnd;
  bool unscaledTime = false;  // real time instead (keeps going at time scale 0)

  void Play();  // from the start
  // Jumps to the end: the calls not made yet, in order, the end pose, then onEnd.
  void Skip();
  void Stop();  // without the end call
  bool isPlaying() const { return playing_; }
  float time() const { return static_cast<float>(playback_.time()); }

  // One step of `dt` seconds (the animation system calls it).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Finish(const std::vector<int>& passed);

  ClipPlayback playback_;
  bool playing_ = false;
  unsigned serial_ = 0;  // bumped by Play and Stop, so calls made by a restarted scene stop
};

}  // namespace eng
