#include "game/rides/TypeWriterEffect.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/modes/TypewriterSteps.h"
#include "game/rides/Manager.h"

namespace game {

ENG_REFLECTION(TypeWriterEffect) {
  using T = TypeWriterEffect;
  t.Field("infoText", &T::infoText)
      .Field("successStory", &T::successStory)
      .Field("skipButton", &T::skipButton)
      .Field("fadeImg", &T::fadeImg)
      .Field("successReported", &T::successReported)
      .Op("SkipTexrt", &T::SkipTexrt)
      .Op("PanelOff", &T::PanelOff);
}

// A skip tapped in the frame the panel came up, before its first frame,
// has ended this showing already: nothing is typed (nor paid) again.
void TypeWriterEffect::Start() {
  if (!successReported) StartRoutine(PlayText());
}

// Each showing reports its success once; shown again later in the same
// scene, it types afresh.
void TypeWriterEffect::OnEnable() {
  successReported = false;
  if (!started()) return;
  StopAllRoutines();
  StartRoutine(PlayText());
}

eng::Routine TypeWriterEffect::PlayText() {
  if (skipButton) skipButton->SetActive(true);
  if (infoText) infoText->text = " ";
  if (fadeImg) fadeImg->SetActive(false);
  // One character every kCharSeconds, counted on the game clock rather than
  // wait by wait, so a story of n characters takes n x 0.125 s at any frame rate.
  const TypewriterSteps steps(successStory);
  std::vector<std::size_t> ends;  // steps to show for 1, 2, ... visible characters (tags go with the next one)
  for (std::size_t k = 0; k < steps.size(); ++k)
    if (!steps.IsTag(k)) ends.push_back(k + 1);
  const double start = eng::Time::timeExact;
  const double typingTime = static_cast<double>(ends.size()) * kCharSeconds;
  std::size_t shown = 0;
  for (;;) {
    const double elapsed = eng::Time::timeExact - start + 1e-9;
    const std::size_t due = std::min(ends.size(), static_cast<std::size_t>(elapsed / kCharSeconds) + 1);
    if (due != shown && infoText) infoText->text = " " + steps.Shown(ends[due - 1]);
    shown = due;
    if (elapsed >= typingTime) break;
    co_await eng::NextFrame();
  }
  if (infoText) infoText->text = " " + steps.Shown(steps.size());
  co_await eng::Seconds(kAfterStory);
  Finish();
}

void TypeWriterEffect::SkipTexrt() {
  StopAllRoutines();
  if (infoText) infoText->text = successStory;
  Finish();
}

void TypeWriterEffect::Finish() {
  Invoke([this] { PanelOff(); }, kPanelOffAfter);
  if (!successReported) {
    successReported = true;
    if (Manager* m = Manager::Instance.get()) m->LevelSuccess();
  }
  if (skipButton) skipButton->SetActive(false);
}

void TypeWriterEffect::PanelOff() { gameObject().SetActive(false); }

}  // namespace game
