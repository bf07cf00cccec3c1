#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

// A bus of the buses set-piece: the first vehicle into its trigger wrecks
// it (the wreck shows, the bus goes, a crash plays) and counts it for the
// finish's bigger reward.
class SchoolBus : public eng::Component {
 public:
  static constexpr float kCrashVolume = 0.3f;
  eng::Ref<eng::SceneObject> _destroyedBus;
  std::shared_ptr<const eng::AudioClip> _collisionSound;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
