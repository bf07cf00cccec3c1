#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Makes the game's sounds in code, so no sound files ship: "Click", "Horn",
// "EngineLoop" (a seamless loop; its pitch follows the revs at play time),
// "Bonus", "Complete", "Fail", "Scream", "Cheer", "BarComplete", and two
// looping music tracks "Music1" and "Music2" (chords, bass, melody, light
// drums). One-shots start and end at silence; loops are rendered wrapped
// around, so notes ringing past the end continue from the start and the seam
// is inaudible. Output is deterministic (fixed seeds).
class ClipSynth {
 public:
  static const std::vector<std::string>& Names();
  // A fresh clip, or null for a name not in Names().
  static std::shared_ptr<AudioClip> Generate(std::string_view name);
  static std::vector<std::shared_ptr<AudioClip>> GenerateAll();
};

}  // namespace eng
