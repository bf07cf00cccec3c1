#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The panel that ends a level or a challenge: the level reward, the bonus
// and twice the reward on show, with a button that doubles the reward for a
// rewarded advert. The controller keeps `levelReward` and `bonus` and asks
// for the advert (ModeAdverts::Rewarded); the grant calls GrantDouble.
class CompletePanel {
 public:
  static constexpr int kBonus = 100;
  static inline const std::string kCompletePlacement = "_RaceComplete";
  static inline const std::string kDoublePlacement = "DoubleRwd";

  struct Parts {
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<eng::Text> levelReward;
    eng::Ref<eng::Text> bonusReward;
    eng::Ref<eng::Text> doubleReward;
    eng::Ref<eng::Button> doubleRewardBtn;
  };

  // Shows the panel with `levelReward`, `bonus` and twice the reward as plain
  // numbers, pays bonus + reward, and asks for the interstitial `placement`.
  static void Show(const Parts& parts, int levelReward, int bonus, const std::string& placement = kCompletePlacement);

  // The doubled reward: the level reward shows doubled, the button goes
  // non-interactive and the reward is paid once more. A button already spent
  // pays nothing (false): one doubling per button.
  static bool GrantDouble(const Parts& parts, int levelReward);
};

}  // namespace game
