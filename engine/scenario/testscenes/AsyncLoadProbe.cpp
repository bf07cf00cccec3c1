/*
 * Starts loading the target scene and appends each changed progress value to a history shared by
 * all probes.
 */
#include "engine/scenario/testscenes/AsyncLoadProbe.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"

namespace eng {

ENG_REFLECTION(AsyncLoadProbe) {
  t.Field("target", &AsyncLoadProbe::target).Field("progress", &AsyncLoadProbe::progress).Static("history", &AsyncLoadProbe::history);
}

void AsyncLoadProbe::Start() {
  history.clear();
  op_ = SceneManager::LoadSceneAsync(target);
}

void AsyncLoadProbe::Update() {
  if (!op_) return;
  const std::string shown = Format::Percent(op_->progress() / 0.9f);
  // The empty test lets the first value in even when it equals the initial progress of 0.
  if (history.empty() || op_->progress() != progress) history += (history.empty() ? "" : " ") + shown;
  progress = op_->progress();
}

}  // namespace eng
