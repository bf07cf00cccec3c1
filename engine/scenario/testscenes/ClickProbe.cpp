/*
 * Receives clicks and finished text from the test UI and exposes the results to scenarios.
 */
#include "engine/scenario/testscenes/ClickProbe.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(ClickProbe) {
  t.Field("clicks", &ClickProbe::clicks)
      .Field("lastClicked", &ClickProbe::lastClicked)
      .Field("typed", &ClickProbe::typed)
      .Op("Count", &ClickProbe::Count)
      .Op("Typed", &ClickProbe::Typed);
}

void ClickProbe::Count(std::string who) {
  ++clicks;
  lastClicked = std::move(who);
  // The count and name are already updated here, so without a "Click" clip only the sound is
  // skipped.
  if (auto clip = AudioSystem::Clip("Click")) AudioSystem::Device().PlayVoice(clip, kClickVolume, 1.f, false);
}

void ClickProbe::Typed(std::string text) { typed = std::move(text); }

void ClickProbe::OnDestroy() {}

}  // namespace eng
