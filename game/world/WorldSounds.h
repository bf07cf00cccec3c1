#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

// Clips of the world's props that the engine's sound bank does not have,
// synthesised once on first use.
class WorldSounds {
 public:
  // A short, low landing thud (named "Thud").
  static std::shared_ptr<const eng::AudioClip> Thud();
};

}  // namespace game
