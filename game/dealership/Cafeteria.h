#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/SceneNames.h"

namespace eng {
class Animator;
class AudioSource;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The food stand: the player orders a burger, a pizza or a taco, watches the
// bartender serve it and eats it in a short cut scene, then eats again or
// goes back to the dealership. Eating costs the dish's price and nothing
// else. Dishes: 1 burger (deal1), 2 pizza (deal2), 3 taco (deal3).
class Cafeteria : public eng::Component {
 public:
  static constexpr int kBurger = 1, kPizza = 2, kTaco = 3;
  static constexpr int kRewardCash = 1000;
  static constexpr float kBlackCutSeconds = 1.f;
  static constexpr float kServeSeconds = 2.f;      // "IsServing" stays on this long
  static constexpr float kTrayAfter = 2.f;         // the tray appears in hand
  static constexpr float kTrayInHandFor = 1.5f;    // then lands on the counter
  static constexpr float kEatAfterCounter = 2.f;   // then the eating cut scene
  static constexpr float kClickVolume = 0.4f;
  static inline const std::string kDealershipScene = SceneNames::kDealership;
  static inline const std::string kRewardPlacement = "_FreeCoins";

  // --- pure rules ---
  // The price of dish `deal` (1..3) among the three prices; 0 for no dish.
  static int PriceOf(int deal, int burger, int pizza, int taco);
  // The interstitial placement of an order: "Order_Burger", "Order_Pizza", "Order_Taco".
  static std::string OrderPlacement(int deal);
  // Seconds from an order to the eating cut scene (5.5).
  static constexpr float SecondsToCutScene() { return kTrayAfter + kTrayInHandFor + kEatAfterCounter; }

  // --- scene-editor fields ---
  eng::Ref<eng::SceneObject> eatingCutScene;
  eng::Ref<eng::SceneObject> counterCam;
  eng::Ref<eng::SceneObject> _mainCamera;
  eng::Ref<eng::SceneObject> foodMenu;
  eng::Ref<eng::SceneObject> trayInHand;
  eng::Ref<eng::SceneObject> trayOnCounter;
  eng::Ref<eng::SceneObject> blackScreen;
  std::vector<eng::Ref<eng::SceneObject>> DealsInTrayHand;     // 0 burger, 1 pizza, 2 taco
  std::vector<eng::Ref<eng::SceneObject>> DealsInTrayCounter;
  std::vector<eng::Ref<eng::SceneObject>> DealsInTrayOnTable;
  int deal1 = 0, deal2 = 0, deal3 = 0;
  eng::Ref<eng::Text> tacoPricetext, burgerPricetext, pizzaPricetext;
  eng::Ref<eng::Animator> bartenderAnim;  // bool "IsServing"
  eng::Ref<eng::AudioSource> bartenderAudio;
  std::vector<std::shared_ptr<const eng::AudioClip>> greetings;
  eng::Ref<eng::SceneObject> _tryAgainPanel;
  eng::Ref<eng::SceneObject> _rewardPanel;
  eng::Ref<eng::Text> _currency;
  // --- own state ---
  int deal = 0;
  bool haveBought = false;

  void Burger();
  void Pizza();
  void Taco();
  void CheckPurchasedDeal();
  void CanEatAgian();
  void EatAgian();
  void StartSalePurchase();
  // Closes the menu (and its too-little-cash offer) without ordering.
  void CloseMenu();
  void CallForRewarded();
  void AddCashReward(int rewardAmount);

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  void Order(int dish);
  void Click();
  eng::Routine BackToIdle();
  eng::Routine ActivateTray();
  eng::Routine Eat();
};

}  // namespace game
