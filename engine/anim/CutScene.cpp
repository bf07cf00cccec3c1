/*
 * Plays a clip on its own object from enabling to the end call. Enabling joins the animation
 * system and starts playback; each Advance moves the clock, writes the pose and hands the passed
 * events to Finish, which Skip reaches too after jumping to the end. The serial number, changed by
 * Play and Stop, tells Finish when one of its calls has restarted or stopped the scene.
 */
#include "engine/anim/CutScene.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(CutScene) {
  t.Field("clip", &CutScene::clip)
      .Field("onEnd", &CutScene::onEnd)
      .Field("unscaledTime", &CutScene::unscaledTime)
      .Property("isPlaying", [](CutScene& c) { return Value(c.isPlaying()); })
      .Property("time", [](CutScene& c) { return Value(c.time()); })
      .Op("Play", &CutScene::Play)
      .Op("Skip", &CutScene::Skip)
      .Op("Stop", &CutScene::Stop);
}

void CutScene::Play() {
  ++serial_;
  playback_.Start(clip);
  playing_ = true;
  if (!clip) Debug::EngineLog("CutScene on \"" + name() + "\": no clip; it ends at once");
}

void CutScene::Stop() {
  ++serial_;
  playing_ = false;
}

void CutScene::Advance(float dt) {
  if (!playing_) return;
  std::vector<int> passed;
  if (playback_.clip()) {
    playback_.Advance(dt, false, passed);
    playback_.ApplyPose(gameObject(), 1.0f, "CutScene on \"" + name() + "\"");
  }
  Finish(passed);
}

void CutScene::Skip() {
  if (!playing_) return;
  std::vector<int> passed;
  if (playback_.clip()) {
    playback_.JumpToEnd(passed);
    playback_.ApplyPose(gameObject(), 1.0f, "CutScene on \"" + name() + "\"");
  }
  Finish(passed);
}

// Makes the calls passed, then, at the end, onEnd. A call may stop, restart
// or switch off this scene: the rest is then left alone.
void CutScene::Finish(const std::vector<int>& passed) {
  const Ref<CutScene> self(this);
  const unsigned serial = serial_;
  const auto keep = playback_.clip();  // the clip outlives a call that replaces it
  // playing_ alone would miss a Stop followed by a Play inside one call; the changed serial
  // catches that.
  auto still = [&] { return self && playing_ && serial_ == serial && isActiveAndEnabled(); };
  for (int e : passed) {
    if (!still()) return;
    keep->events[static_cast<std::size_t>(e)].call.Call(&gameObject());
  }
  // Without a clip this goes straight on to onEnd, so such a scene ends on its first Advance.
  if (!still() || (keep && !playback_.ended())) return;
  // Cleared before onEnd, so a Play made by that call is not undone afterwards.
  playing_ = false;
  if (!onEnd.empty()) onEnd.Call(&gameObject());
}

void CutScene::OnEnable() {
  AnimationSystem::Instance().Add(this);
  Play();
}

void CutScene::OnDisable() {
  Stop();
  AnimationSystem::Instance().Remove(this);
}

}  // namespace eng
