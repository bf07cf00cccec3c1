/*
 * Sells the seller's skill levels one at a time and shows what each allows. Start reads the owned
 * level from PlayerPrefs and paints the page; LevelToUpgrade then previews a chosen level and, if
 * it is the next one, keeps it in toUpdateNumber for UpdateLevel to buy. A purchase stores the new
 * level, repaints the page and takes the cash. Each repaint also copies the owned level to
 * GameConstants::BargainLevel, so that value follows skillLevel.
 */
#include "game/dealership/SkillsManager.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameConstants.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/dealership/BargainManager.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/modes/UiRefs.h"

namespace game {

ENG_REFLECTION(SkillsManager) {
  t.Field("_skillLevels", &SkillsManager::_skillLevels)
      .Field("_skillLevelLocks", &SkillsManager::_skillLevelLocks)
      .Field("_skillLevelPricesTexts", &SkillsManager::_skillLevelPricesTexts)
      .Field("_skillLevelSelected", &SkillsManager::_skillLevelSelected)
      .Field("_skillPointNumber", &SkillsManager::_skillPointNumber)
      .Field("_costNumber", &SkillsManager::_costNumber)
      .Field("_allowsText", &SkillsManager::_allowsText)
      .Field("_unlockLevelBtn", &SkillsManager::_unlockLevelBtn)
      .Field("_unlockAudioClip", &SkillsManager::_unlockAudioClip)
      .Field("skillLevel", &SkillsManager::skillLevel)
      .Field("toUpdateNumber", &SkillsManager::toUpdateNumber)
      .Property("finalPrice", [](SkillsManager&) { return eng::Value(SkillsManager::finalPrice); })
      .Property("PriceToUnlockSkillLevel", [](SkillsManager& s) { return eng::Value(s.PriceToUnlockSkillLevel()); })
      .Op("LevelToUpgrade", &SkillsManager::LevelToUpgrade)
      .Op("UpdateLevel", &SkillsManager::UpdateLevel);
}

namespace {
// An index outside the array is ignored, so level 0 (index -1) or an array shorter than the level
// count shows nothing instead of reading out of bounds.
void ShowAt(const std::vector<eng::Ref<eng::SceneObject>>& v, int index, bool on) {
  if (index >= 0 && index < static_cast<int>(v.size())) SetShown(v[static_cast<std::size_t>(index)], on);
}
}  // namespace

// With seven entries, level 6 costs 6 × 500 = 3000, while level 7 is not below the count and costs
// `last`.
int SkillsManager::PriceFor(int level, int levelCount, int last) {
  return level < levelCount ? level * kPricePerLevel : last;
}

// The test above zero is needed because 0 % 3 is also 0.
bool SkillsManager::AsksForInterstitial(int level) { return level > 0 && level % kInterstitialEvery == 0; }

std::string SkillsManager::OffersText(int level) {
  return level == kUnlimitedLevel ? kUnlimitedText : eng::Format::Plain(level);
}

int SkillsManager::DiscountAllowed(int level) { return level * BargainManager::kDiscountPerLevel; }

std::string SkillsManager::AllowsShort(int level) {
  const std::string offers = level == kUnlimitedLevel ? "no limit" : eng::Format::Plain(level) + (level == 1 ? " offer" : " offers");
  return eng::Format::Plain(DiscountAllowed(level)) + " off\n" + offers;
}

std::string SkillsManager::AllowsText(int level) {
  const std::string offers = level == kUnlimitedLevel ? "as many offers as you like"
                                                      : "with " + eng::Format::Plain(level) + (level == 1 ? " offer" : " offers") + " a car";
  return "Level " + eng::Format::Plain(level) + ": talk a seller down by up to " + eng::Format::Plain(DiscountAllowed(level)) +
         ", " + offers;
}

bool SkillsManager::CanSelect(int level, int owned) { return level == owned + 1; }

void SkillsManager::Start() { SetupSkills(); }

void SkillsManager::SetupSkills() {
  skillLevel = PlayerPrefs::GetInt(PlayerPrefsHandler::SkillLevel, PlayerPrefsHandler::kSkillLevelDefault);
  SetUnlockButton(false);
  TraverseSkillsLevel();
}

void SkillsManager::ShowNumbers(int level) {
  if (_skillPointNumber) _skillPointNumber->text = eng::Format::Plain(level);
  if (_costNumber) _costNumber->text = OffersText(level);
  if (_allowsText) _allowsText->text = AllowsText(level);
}

void SkillsManager::ShowSelected(int level) {
  for (const auto& s : _skillLevelSelected) SetShown(s, false);
  ShowAt(_skillLevelSelected, level - 1, true);
}

// Hides the lock and price of entries 0 to skillLevel - 1: at level 3, entries 0, 1 and 2. It
// reads skillLevel, so the field must be set before the call, and it never shows a lock again.
void SkillsManager::TraverseSkillsLevel() {
  ShowNumbers(skillLevel);
  for (int i = 0; i < skillLevel; ++i) {
    ShowAt(_skillLevelLocks, i, false);
    ShowAt(_skillLevelPricesTexts, i, false);
  }
  ShowSelected(skillLevel);
  GameConstants::BargainLevel = skillLevel;
}

// Any level can be previewed, but only the next one turns the button on and changes
// toUpdateNumber; the highlight and texts follow the tap either way.
void SkillsManager::LevelToUpgrade(int level) {
  if (CanSelect(level, skillLevel)) {
    SetUnlockButton(true);
    toUpdateNumber = level;
  } else {
    SetUnlockButton(false);
  }
  ShowSelected(level);
  ShowNumbers(level);
}

void SkillsManager::UpdateLevel() {
  Click();
  // Only the next level can be bought (the button is off otherwise; a call
  // that reaches here anyway, as a scene binding may, buys nothing).
  if (!CanSelect(toUpdateNumber, skillLevel)) return;
  const int price = PriceFor(toUpdateNumber, static_cast<int>(_skillLevels.size()), finalPrice);
  SalePurchaseManager* controller = SalePurchaseManager::Instance.get();
  // Cash equal to the price is enough. With less, the method returns before anything is stored or
  // charged.
  if (PlayerPrefs::GetInt(PlayerPrefsHandler::money) < price) {
    if (controller) SetShown(controller->_rewrdPanelOnSkillPage, true);
    return;
  }
  PlayerPrefs::SetInt(PlayerPrefsHandler::SkillLevel, toUpdateNumber);
  // From here toUpdateNumber equals the owned level, so CanSelect refuses a repeated call until
  // another level is picked.
  skillLevel = toUpdateNumber;
  SetUnlockButton(false);
  TraverseSkillsLevel();
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(_unlockAudioClip, kUnlockVolume);
  // The cash goes through the dealership controller when there is one and straight to MoneyManager
  // otherwise, never both, so the price is taken once.
  if (controller) controller->AddCashReward(-price);
  else if (MoneyManager* cash = MoneyManager::Instance.get()) cash->AddMoney(-price);
  // Asked last, after the level is stored and the price taken.
  if (AsksForInterstitial(toUpdateNumber))
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial(kUnlockPlacement);
}

void SkillsManager::SetUnlockButton(bool on) {
  if (_unlockLevelBtn) _unlockLevelBtn->interactable = on;
}

void SkillsManager::Click() {
  if (SoundBase* s = SoundBase::_instance.get()) s->PlayOne(s->Click, kClickVolume);
}

}  // namespace game
