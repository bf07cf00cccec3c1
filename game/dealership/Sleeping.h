#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SceneNames.h"

namespace eng {
class SceneObject;
}

namespace game {

// The bed: walking into it plays the sleeping cut scene, whose end (Awaken)
// takes the player back to the dealership.
class Sleeping : public eng::Component {
 public:
  static inline const std::string kDealershipScene = SceneNames::kDealership;
  static inline const std::string kPlacement = "SleepComplete";

  eng::Ref<eng::SceneObject> sleepingScene;

  void Awaken();
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
