/*
 * Writes a countdown into a label, restarting from the top whenever the component is enabled.
 */
#include "game/racing/RaceCountdown.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

ENG_REFLECTION(RaceCountdown) {
  t.Field("label", &RaceCountdown::label).Field("seconds", &RaceCountdown::seconds).Field("from", &RaceCountdown::from);
}

void RaceCountdown::OnEnable() { StartRoutine(Count()); }

eng::Routine RaceCountdown::Count() {
  // 1.5 s over 3 numbers gives 0.5 s each; a count of 0 avoids the division and goes straight to
  // "GO!".
  const float step = from > 0 ? seconds / static_cast<float>(from) : seconds;
  for (int n = from; n > 0; --n) {
    if (label) label->text = eng::Format::Plain(n);
    co_await eng::Seconds(step);
  }
  if (label) label->text = "GO!";
}

}  // namespace game
