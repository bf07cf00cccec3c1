#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace game {

// A landing thud: the first body to drop into this trigger volume plays
// `impactSound` once on the scene's sound player, if music is on. `Landed`
// lives for the whole run; the garage clears it whenever it shows another
// vehicle, so each shown vehicle lands with one thud.
class ImpactSound : public eng::Component {
 public:
  std::shared_ptr<const eng::AudioClip> impactSound;
  static inline bool Landed = false;

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
