#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {
class Button;
class InputField;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The bargaining panel of the seller conversation, one per dealership scene
// and shared by every seller. The player types an offer; the seller takes it
// when the discount is within the skill's allowance (100 cash per level) and
// the car is bought at the offer, otherwise the seller refuses and the player
// may offer again while offers are left (level 7: never runs out). It meets
// the open seller only through the two events and the price below.
class BargainManager : public eng::Component {
 public:
  using BuyCarDelegate = std::function<void()>;

  static constexpr int kDiscountPerLevel = 100;
  static constexpr int kUnlimitedLevel = 7;
  static constexpr float kAcceptFirstWait = 0.55f;
  static constexpr float kRefuseFirstWait = 0.5f;
  static constexpr float kStep = 0.25f;
  static constexpr float kAcceptHold = 1.25f;
  static constexpr float kClickVolume = 0.4f;
  static inline const std::string kRefusal1 = "This price is bothering me. Just a minute!";
  static inline const std::string kRefusal2 =
      "Unfortunately, this price is not appropriate for the value of the vehicle.\nI don't want to negotiate on the price.";

  // --- pure rules ---
  // Reads a typed offer: a finite decimal number (digits, one point, an
  // optional leading sign) that fits a float. False for anything else.
  static bool ReadOffer(const std::string& text, float& out);
  // The offer is not even considered (no click, no offer used).
  static bool OfferIgnored(float offer, int offersLeft, int askedPrice);
  // The balance cannot cover the lowest price the seller could accept at `level`.
  static bool CashTooLow(int money, int askedPrice, int level);
  // The seller accepts: the discount asked for is within level × 100.
  static bool Accepts(int askedPrice, float offer, int level);
  // Offers left after one is made (level 7 never counts down).
  static int OffersAfterOne(int offersLeft);
  // The dealer's request line for an offer.
  static std::string RequestText(float offer);
  // The price an accepted offer buys at: truncated toward zero.
  static int AgreedPrice(float offer);

  // --- shared with the seller conversation ---
  static inline eng::Ref<BargainManager> Instance;
  static inline int CarPriceToBargain = 0;
  static inline eng::Event<> BuyCarEvent;
  static inline eng::Event<> DontBuyCarEvent;

  // --- scene-editor fields ---
  eng::Ref<eng::SceneObject> _bargainBg;
  eng::Ref<eng::SceneObject> _conversationTextPanel;
  eng::Ref<eng::SceneObject> _bargainPanel;
  eng::Ref<eng::SceneObject> _conversationBargainTextPanel;
  std::vector<eng::Ref<eng::SceneObject>> _objectsToHide;
  eng::Ref<eng::InputField> _bargainPriceText;
  eng::Ref<eng::Button> _bargainBtnToSetPrice;
  eng::Ref<eng::Text> _priceTextToChangeToBuy;
  std::vector<eng::Ref<eng::Text>> _textsToChangeForLessOffer;
  std::vector<eng::Ref<eng::Transform>> _conversationToBuyBargain;
  // --- own state ---
  float bargainPriceToBuy = 0.f;
  float normalPosition = 0.f;
  std::vector<std::string> mainTexts;
  int countToBargain = 0;
  // The last typed text did not read as a number: the field's text shows in
  // refusedColor until a number (or nothing) is typed.
  bool offerRefused = false;
  // The seller is answering an offer: the field is locked and the offer
  // stays as it was made until the exchange ends.
  bool answering = false;
  // The offer the seller accepted; the price paid, whatever the field shows later.
  float agreedOffer = 0.f;
  glm::vec4 refusedColor{0.86f, 0.16f, 0.16f, 1.f};

  void BargainOnPriceToBuy();
  void UpdatePriceToBuy();
  void ShowBargainConversation();
  void DontBuy();
  void TextsBackAtNormalPosition();

  void Start() override;
  void OnDestroy() override;

 private:
  void StoreOldConversation();
  void Buy();
  void SetUpTextPanels();
  void Click();
  void SetOfferButton(bool on);
  void ShowRefused(bool refused);
  void LockOfferField(bool locked);
  glm::vec4 fieldTextColor_{0.f, 0.f, 0.f, 1.f};
  eng::Routine StartConversationToBuyBargain();
  eng::Routine StartConversationForLessRate();
};

}  // namespace game
