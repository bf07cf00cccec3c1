#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The place display of a race: every frame, after all movement, each racer's
// straight-line distance to the finish into its slot (the player's first),
// and the player's place among the sorted slots (RacePlace) on `posText`
// as " {0} / {1}".
class PositionManager : public eng::Component {
 public:
  eng::Ref<eng::Transform> _finalPoint;      // at the finish
  std::vector<float> carPositions{0.f, 0.f, 0.f, 0.f};  // m: slot 0 the player, 1..3 the opponents
  std::vector<eng::Ref<eng::Transform>> AI;  // the three opponents
  eng::Ref<eng::Text> posText;
  eng::Ref<eng::SceneObject> player;         // the player's car (RacingManager sets it)
  float playerPosition = 0.f;                // m: the player's distance to the finish
  int currentPos = 1;                        // the place shown

  void SetPlayer(eng::SceneObject* car);

  void LateUpdate() override;
};

}  // namespace game
