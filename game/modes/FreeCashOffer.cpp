/*
 * Checks the balance before spending and tops it up through a rewarded advert: a refused Spend
 * shows the offer, Request asks for the advert, and Grant, run as its callback, pays and closes
 * the panels.
 */
#include "game/modes/FreeCashOffer.h"

#include "engine/core/SceneObject.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/Toast.h"

namespace game {

bool FreeCashOffer::Spend(int amount, const eng::Ref<eng::SceneObject>& offer) {
  if (!ModeCash::CanSpend(amount)) {
    if (offer) offer->SetActive(true);
    return false;
  }
  ModeCash::Add(-amount);
  return true;
}

void FreeCashOffer::Request(const eng::Component* owner, std::vector<eng::Ref<eng::SceneObject>> panels, int amount,
                            const std::string& placement) {
  // The callback owns its panel list, so the list stays valid even if the grant runs after Request
  // has returned.
  ModeAdverts::Rewarded(owner, placement, [panels = std::move(panels), amount] { Grant(panels, amount); });
}

void FreeCashOffer::Grant(const std::vector<eng::Ref<eng::SceneObject>>& panels, int amount) {
  ModeCash::Add(amount);
  Toast::Reward("Free cash: " + Toast::Signed(amount));
  for (const auto& p : panels)
    if (p) p->SetActive(false);
}

}  // namespace game
