#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/SceneNames.h"

namespace eng {
class SceneObject;
}

namespace game {

// Where the player goes from the dealership for the fee: another mode's
// scene (the modes panel) or the next neighbour place (the bus stop's ride).
// Too little cash opens the free-cash offer and goes nowhere (the balance
// never drops below 0); a mode this build does not have takes no fee.
class DealerTrips {
 public:
  static constexpr int kFee = 10;
  static inline const std::string kRestartSceneName = SceneNames::kDealershipRestart;  // the restart's spelling

  // The fee for `scene` is paid (true): the scene is in this build and the cash covered it.
  static bool PayForMode(const std::string& scene, const eng::Ref<eng::SceneObject>& cashOffer);
  // The fee for a ride is paid (true).
  static bool PayForRide(const eng::Ref<eng::SceneObject>& cashOffer);
  // The place after `index` among `places` (index moves on, wrapping); null without places.
  static eng::Transform* NextPlace(const std::vector<eng::Ref<eng::Transform>>& places, int& index);
  // The scene a load of `asked` loads: the restart's spelling reloads the
  // dealership when the build has no scene of that name.
  static std::string SceneFor(const std::string& asked);
  // The next index after `current` among `count` places, 0 after the last.
  static int NextIndex(int current, int count) { return count <= 0 || current + 1 >= count ? 0 : current + 1; }
};

}  // namespace game
