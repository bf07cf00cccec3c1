#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Component;
class SceneObject;
}  // namespace eng

namespace game {

// The guard on every spend and the offer it opens: too little cash shows a
// panel offering cash for a rewarded advert, and nothing else changes. The
// grant adds the cash and closes every offer panel of the scene.
class FreeCashOffer {
 public:
  static constexpr int kRewardedCash = 1000;
  static inline const std::string kPlacement = "_FreeCoins";

  // Spends `amount` when the balance covers it (true); otherwise shows
  // `offer` (when given) and changes nothing (false).
  static bool Spend(int amount, const eng::Ref<eng::SceneObject>& offer);

  // Asks for the rewarded advert; its grant (once) calls Grant on `panels`
  // while `owner` is alive.
  static void Request(const eng::Component* owner, std::vector<eng::Ref<eng::SceneObject>> panels,
                      int amount = kRewardedCash, const std::string& placement = kPlacement);

  // Adds `amount` and hides every panel of `panels`.
  static void Grant(const std::vector<eng::Ref<eng::SceneObject>>& panels, int amount = kRewardedCash);
};

}  // namespace game
