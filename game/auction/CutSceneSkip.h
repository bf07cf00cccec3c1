#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CutScene;
class SceneObject;
}  // namespace eng

namespace game {

// Shows a skip button only while its cut scene plays (put it on an object
// that stays on; the button itself calls the cut scene's Skip).
class CutSceneSkip : public eng::Component {
 public:
  eng::Ref<eng::CutScene> cutScene;
  eng::Ref<eng::SceneObject> button;

  void Update() override;
};

}  // namespace game
