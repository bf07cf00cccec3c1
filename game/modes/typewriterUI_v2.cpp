/*
 * Types a label's text out over game time, with one coroutine run at a time. The different
 * triggers all end in StartTypewriter, which stops the earlier run and starts TypeWriterText on
 * `writer`. `typing` is true only while such a run is meant to be going.
 */
#include "game/modes/typewriterUI_v2.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/modes/TypewriterSteps.h"

namespace game {

ENG_REFLECTION(typewriterUI_v2) {
  using T = typewriterUI_v2;
  t.Field("text", &T::text)
      .Field("writer", &T::writer)
      .Field("delayBeforeStart", &T::delayBeforeStart)
      .Field("timeBtwChars", &T::timeBtwChars)
      .Field("leadingChar", &T::leadingChar)
      .Field("leadingCharBeforeDelay", &T::leadingCharBeforeDelay)
      .Field("startOnEnable", &T::startOnEnable)
      .Field("clearAtStart", &T::clearAtStart)
      .Field("startOnCollision", &T::startOnCollision)
      .Field("collisionExitOptions", &T::collisionExitOptions)
      .Field("typing", &T::typing)
      .Op("StartTypewriter", &T::StartTypewriter)
      .Op("Type", &T::Type);
}

void typewriterUI_v2::Awake() {
  // The label's starting text is kept here, because each run clears the label before typing.
  if (text) writer = text->text;
}

void typewriterUI_v2::Start() {
  if (clearAtStart && text) text->text.clear();
}

void typewriterUI_v2::OnEnable() {
  if (startOnEnable) StartTypewriter();
}

void typewriterUI_v2::OnDisable() {
  StopAllRoutines();
  typing = false;
}

void typewriterUI_v2::OnTriggerEnter(eng::Collider&) {
  if (startOnCollision) StartTypewriter();
}

void typewriterUI_v2::OnTriggerExit(eng::Collider&) {
  if (text) {
    // `writer` still holds the full line, so a half-typed label can be completed from it.
    if (collisionExitOptions == options::complete) text->text = writer;
    else text->text.clear();
  }
  StopAllRoutines();
  typing = false;
}

void typewriterUI_v2::StartTypewriter() {
  StopAllRoutines();
  typing = false;
  if (!text) return;
  // Switched off, nothing can type: the label shows the whole text at once.
  if (!isActiveAndEnabled()) {
    text->text = writer;
    return;
  }
  text->text.clear();
  typing = true;
  StartRoutine(TypeWriterText());
}

void typewriterUI_v2::Type(const std::string& full) {
  // Copied before StartTypewriter clears the label: TypeCurrent passes the label's own string as
  // `full`.
  writer = full;
  StartTypewriter();
}

void typewriterUI_v2::TypeCurrent() {
  // During a run the label holds a half-typed line, perhaps with the cursor, which must not become
  // the new `writer`.
  if (!text || (typing && isActiveAndEnabled())) return;
  Type(text->text);
}

eng::Routine typewriterUI_v2::TypeWriterText() {
  const TypewriterSteps steps(writer);
  eng::Ref<eng::Text> label = text;
  label->text = leadingCharBeforeDelay ? leadingChar : std::string();
  co_await eng::Seconds(delayBeforeStart);
  for (std::size_t k = 0; k < steps.size(); ++k) {
    // A tag goes out with the character after it (closing tags at the very
    // end with the finished text): it takes no wait of its own.
    if (steps.IsTag(k)) continue;
    if (!label) co_return;
    // Shown joins all earlier steps, so skipped tags come along: "<b>Hi</b>" shows "<b>H</b>",
    // then "<b>Hi</b>", each followed by the cursor.
    label->text = steps.Shown(k + 1) + leadingChar;
    co_await eng::Seconds(timeBtwChars);
  }
  if (label) label->text = steps.Shown(steps.size());
  typing = false;
}

}  // namespace game
