#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A scene's bank of shared clips (the ride scenes have one); a clip the
// scene leaves empty is the synthesised one of that kind. The last one
// created is the Instance.
class GameAudios : public eng::Component {
 public:
  static inline eng::Ref<GameAudios> Instance;

  std::shared_ptr<const eng::AudioClip> Fail;
  std::shared_ptr<const eng::AudioClip> Complete;
  std::shared_ptr<const eng::AudioClip> HornSoundClip;
  std::shared_ptr<const eng::AudioClip> ScreamSound;
  std::shared_ptr<const eng::AudioClip> RideBarCompleteSound;

  void Awake() override;
};

}  // namespace game
