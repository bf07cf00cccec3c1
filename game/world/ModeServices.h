#pragma once
#include <string>

namespace eng {
class Scene;
}

namespace game {

class MusicBase;
class SoundBase;

// The services block every playable scene starts with: the run-long cash
// and ad services when the scene is started on its own (the boot scene
// normally brings them), then the scene's own effects and music players.
// Cash comes first: the settings' first run adds to it.
class ModeServices {
 public:
  struct Options {
    std::string musicTrack = "Music1";  // a clip of the audio system
    bool ads = true;                    // bring an AdsManager when there is none
  };
  struct Players {
    SoundBase* sound = nullptr;
    MusicBase* music = nullptr;
  };

  static Players Build(eng::Scene& scene, const Options& options);
  static Players Build(eng::Scene& scene) { return Build(scene, Options{}); }
};

}  // namespace game
