#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The skills page of the dealership computer: the seller skill level (1..7)
// bought step by step. The level is the bargaining allowance: up to level ×
// 100 off a seller's price and level offers per bargaining, unlimited at 7.
// Every array has one entry per level, entry i for level i + 1.
class SkillsManager : public eng::Component {
 public:
  static constexpr int kPricePerLevel = 500;
  static constexpr int kUnlimitedLevel = 7;
  static constexpr int kInterstitialEvery = 3;
  static constexpr float kClickVolume = 0.4f;
  static constexpr float kUnlockVolume = 0.7f;
  static inline const std::string kUnlimitedText = "Unlimited";
  static inline const std::string kUnlockPlacement = "_UnlockSkill";

  // --- pure rules ---
  // Price of buying `level` on a page of `levelCount` entries: level × 500,
  // the last entry (and anything past it) finalPrice.
  static int PriceFor(int level, int levelCount, int finalPrice);
  // Buying `level` asks for the "_UnlockSkill" interstitial (levels 3 and 6).
  static bool AsksForInterstitial(int level);
  // What the offers label shows for a level: its number, or "Unlimited" at 7.
  static std::string OffersText(int level);
  // The most a seller's price may be talked down at `level` (cash).
  static int DiscountAllowed(int level);
  // What a level allows, short for its entry ("300 off, 3 offers") and in
  // full for the page ("Level 3: talk a seller down by up to 300, with 3
  // offers a car").
  static std::string AllowsShort(int level);
  static std::string AllowsText(int level);
  // `level` may be bought while `owned` is the level owned: only the next one.
  static bool CanSelect(int level, int owned);

  // --- scene-editor fields ---
  std::vector<eng::Ref<eng::SceneObject>> _skillLevels;
  std::vector<eng::Ref<eng::SceneObject>> _skillLevelLocks;
  std::vector<eng::Ref<eng::SceneObject>> _skillLevelPricesTexts;
  std::vector<eng::Ref<eng::SceneObject>> _skillLevelSelected;
  eng::Ref<eng::Text> _skillPointNumber;
  eng::Ref<eng::Text> _costNumber;
  eng::Ref<eng::Text> _allowsText;  // what the level on show allows
  eng::Ref<eng::Button> _unlockLevelBtn;
  std::shared_ptr<const eng::AudioClip> _unlockAudioClip;
  // --- own state ---
  int skillLevel = 1;
  int toUpdateNumber = 0;
  static constexpr int finalPrice = 5000;

  int PriceToUnlockSkillLevel() const { return toUpdateNumber * kPricePerLevel; }

  void LevelToUpgrade(int level);
  void UpdateLevel();

  void Start() override;

 private:
  void SetupSkills();
  void TraverseSkillsLevel();
  void ShowSelected(int level);
  void ShowNumbers(int level);
  void SetUnlockButton(bool on);
  void Click();
};

}  // namespace game
