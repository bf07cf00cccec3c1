#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class BargainManager;
class Buyer;
class ConversationManager;

// Builds the dealership's conversation screens with the engine UI and wires
// them into the components' fields and the buttons' scene bindings: the
// seller conversation with its bargaining panel, and the buyer conversation.
// Every text bubble rests off to the right (kBubbleRest) until it slides in.
// The talk and answer buttons are one set shared by all sellers (and one by
// all buyers); each person binds them afresh when the player walks up.
class ConversationPanels {
 public:
  static constexpr float kBubbleRest = 1400.f;
  static constexpr float kTypingSeconds = 0.03f;  // s a character as a bubble's line types out

  struct Seller {
    eng::SceneObject* container = nullptr;  // conversationsToBuyParent
    eng::SceneObject* talkButton = nullptr;
  };
  // Under `canvas`; fills the sellers' and the bargaining panel's fields.
  // Returns the container (hidden) and the talk button (hidden).
  static Seller SellerConversation(eng::SceneObject* canvas, const std::vector<ConversationManager*>& sellers,
                                   BargainManager& bargain);

  struct BuyerSide {
    eng::SceneObject* container = nullptr;  // conversationsToSellParent
    eng::SceneObject* talkButton = nullptr;
    eng::Text* pitch = nullptr;             // the dealer's pitch: the controller's _priceOnConversationPage
  };
  static BuyerSide BuyerConversation(eng::SceneObject* canvas, const std::vector<Buyer*>& buyers);
};

}  // namespace game
