#pragma once

namespace eng {

// The ear of the game, as static state: `pause` holds every voice where it is
// (the game pauses all sound while the game is paused) and lifts them all
// again. Scenarios read and set it as `AudioListener.pause`. The audio frame
// system applies it within the frame it changes (and at once from any
// AudioSource call), together with the pause the platform asks for when the
// window loses focus.
class AudioListener {
 public:
  static bool pause;
};

}  // namespace eng
