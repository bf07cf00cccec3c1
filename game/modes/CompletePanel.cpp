/*
 * Pays out the end of a level in two steps: Show fills in the panel, pays reward plus bonus and
 * asks for the advert, and GrantDouble may later pay the reward once more. No state is kept here;
 * the button's `interactable` flag records that the doubling is spent.
 */
#include "game/modes/CompletePanel.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/modes/Toast.h"

namespace game {

namespace {
void SetText(const eng::Ref<eng::Text>& t, int n) {
  if (t) t->text = eng::Format::Plain(n);
}
}  // namespace

void CompletePanel::Show(const Parts& parts, int levelReward, int bonus, const std::string& placement) {
  SetText(parts.bonusReward, bonus);
  SetText(parts.levelReward, levelReward);
  SetText(parts.doubleReward, 2 * levelReward);
  if (parts.panel) parts.panel->SetActive(true);
  ModeCash::Add(bonus + levelReward);
  Toast::Reward("Level reward " + Toast::Signed(levelReward) + "  Bonus " + Toast::Signed(bonus));
  ModeAdverts::Interstitial(placement);
}

bool CompletePanel::GrantDouble(const Parts& parts, int levelReward) {
  if (parts.doubleRewardBtn && !parts.doubleRewardBtn->interactable) return false;
  SetText(parts.levelReward, 2 * levelReward);
  if (parts.doubleRewardBtn) parts.doubleRewardBtn->interactable = false;
  // Show has already paid the reward once: with levelReward 200 and bonus 100, 300 and then 200
  // make 500.
  ModeCash::Add(levelReward);
  Toast::Reward("Reward doubled: " + Toast::Signed(levelReward));
  return true;
}

}  // namespace game
