/*
 * Holds the global pause flag, off at first, and reflects it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Reflection.h"

namespace eng {

bool AudioListener::pause = false;

ENG_REFLECTION(AudioListener) { t.Static("pause", &AudioListener::pause); }

}  // namespace eng
