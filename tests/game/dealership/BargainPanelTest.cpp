#include "engine/ui/RectTransform.h"
#include "game/core/UiBuilder.h"
#include "game/dealership/ConversationBubbles.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/ConversationPanels.h"
#include "tests/game/dealership/BuyerTestSupport.h"

namespace dealerb {
namespace {

using game::BargainManager;
using game::ConversationBubbles;
using game::ConversationManager;
using game::ConversationPanels;

// The built seller conversation, played through its own controls.
class BargainPanelTest : public DealerTest {
 protected:
  void SetUp() override {
    DealerTest::SetUp();
    controller = Obj("Controller")->AddComponent<game::SalePurchaseManager>();
    controller->_rewrdPanelOnBuy = Obj("CashPanel", false);
    eng::SceneObject* canvas = game::UiBuilder::Canvas("Canvas", 5);
    bargain = Obj("Bargain")->AddComponent<BargainManager>();
    seller = Obj("Seller")->AddComponent<ConversationManager>();
    seller->_vehiclePrice = 5000.f;
    seller->_dealer = Obj("SellerFigure");
    built = ConversationPanels::SellerConversation(canvas, {seller.get()}, *bargain);
    controller->conversationsToBuyParent = built.container;
    player = Player();
    Frames(1);
  }
  eng::Ref<game::SalePurchaseManager> controller;
  eng::Ref<BargainManager> bargain;
  eng::Ref<ConversationManager> seller;
  ConversationPanels::Seller built;
  eng::Collider* player = nullptr;
};

TEST_F(BargainPanelTest, BargainedCarIsBoughtThroughTheControls) {
  SetCash(10000);
  game::GameConstants::BargainLevel = 3;
  EXPECT_FLOAT_EQ(seller->normalPosition, ConversationPanels::kBubbleRest);
  seller->OnTriggerEnter(*player);
  ASSERT_TRUE(Press(built.talkButton));
  EXPECT_TRUE(built.container->activeSelf());
  Seconds(ConversationBubbles::TotalSeconds(2, ConversationManager::kFirstWait, ConversationManager::kStep) + 3 * kFrame);
  EXPECT_FLOAT_EQ(seller->_conversations[1]->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition.x, 0.f);
  EXPECT_TRUE(Active(seller->_buttons[0]));

  ASSERT_TRUE(Press(bargain->_bargainBg));
  EXPECT_TRUE(Active(bargain->_bargainPanel));
  EXPECT_FALSE(Active(seller->_buttons[0]));
  bargain->_bargainPriceText->SetText("4699");
  ASSERT_TRUE(Press(&bargain->_bargainBtnToSetPrice->gameObject()));
  const std::size_t n = bargain->_conversationToBuyBargain.size();
  Seconds(ConversationBubbles::TotalSeconds(n, BargainManager::kRefuseFirstWait, BargainManager::kStep) + 6 * kFrame);
  EXPECT_EQ(Cash(), 10000);  // refused
  EXPECT_EQ(bargain->_textsToChangeForLessOffer[1]->text, BargainManager::kRefusal1);

  bargain->_bargainPriceText->SetText("4700");
  ASSERT_TRUE(Press(&bargain->_bargainBtnToSetPrice->gameObject()));
  Seconds(ConversationBubbles::TotalSeconds(n, BargainManager::kAcceptFirstWait, BargainManager::kStep) +
          BargainManager::kAcceptHold + 6 * kFrame);
  EXPECT_EQ(Cash(), 10000 - 4700);
  EXPECT_FALSE(seller->gameObject().activeSelf());
  EXPECT_FALSE(built.container->activeSelf());
}

TEST_F(BargainPanelTest, TextThatIsNotANumberIsRefusedAndShownSo) {
  game::GameConstants::BargainLevel = 3;
  seller->OnTriggerEnter(*player);
  Press(built.talkButton);
  Seconds(2.f);
  Press(bargain->_bargainBg);
  const glm::vec4 normal = bargain->_bargainPriceText->textComponent->color;
  bargain->_bargainPriceText->text = "1e40";  // pasted past the filter
  bargain->UpdatePriceToBuy();
  EXPECT_TRUE(bargain->offerRefused);
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  EXPECT_EQ(bargain->_bargainPriceText->textComponent->color, bargain->refusedColor);
  bargain->_bargainPriceText->SetText("4800");
  EXPECT_FALSE(bargain->offerRefused);
  EXPECT_TRUE(Interactable(bargain->_bargainBtnToSetPrice));
  EXPECT_EQ(bargain->_bargainPriceText->textComponent->color, normal);
}

// The Offer button lights only for an offer the seller would answer: not
// above the asking price, and never again once the last allowed offer was
// refused, whatever is typed next.
TEST_F(BargainPanelTest, OfferStaysDisabledWhenNoOfferCanBeAnswered) {
  SetCash(10000);
  game::GameConstants::BargainLevel = 1;
  seller->OnTriggerEnter(*player);
  Press(built.talkButton);
  Seconds(2.f);
  Press(bargain->_bargainBg);
  bargain->_bargainPriceText->SetText("5200");  // above the 5000 asked
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  bargain->_bargainPriceText->SetText("3000");
  ASSERT_TRUE(Press(&bargain->_bargainBtnToSetPrice->gameObject()));
  const std::size_t n = bargain->_conversationToBuyBargain.size();
  Seconds(ConversationBubbles::TotalSeconds(n, BargainManager::kRefuseFirstWait, BargainManager::kStep) + 6 * kFrame);
  EXPECT_EQ(bargain->countToBargain, 0);
  bargain->_bargainPriceText->SetText("4900");
  EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
  EXPECT_FALSE(Press(&bargain->_bargainBtnToSetPrice->gameObject()));
  EXPECT_EQ(Cash(), 10000);
}

// The seller's yes is to the offer made: text typed (or forced) into the
// field while the seller answers changes nothing, and the field is locked.
TEST_F(BargainPanelTest, AcceptedOfferIsThePricePaidWhateverTheFieldSaysLater) {
  for (const char* retyped : {"1", "0.5", "4800", ""}) {
    SCOPED_TRACE(retyped);
    SetCash(10000);
    game::GameConstants::BargainLevel = 3;
    seller->gameObject().SetActive(true);  // the seller of the last round is back with another car
    seller->OnTriggerEnter(*player);
    ASSERT_TRUE(Press(built.talkButton));
    Seconds(2.f);
    ASSERT_TRUE(Press(bargain->_bargainBg));
    bargain->_bargainPriceText->SetText("4700");
    ASSERT_TRUE(Press(&bargain->_bargainBtnToSetPrice->gameObject()));
    Seconds(1.f);  // the seller is answering
    EXPECT_FALSE(bargain->_bargainPriceText->IsInteractable());
    bargain->_bargainPriceText->SetText(retyped);  // past the lock, as a stray handler would
    EXPECT_FALSE(Interactable(bargain->_bargainBtnToSetPrice));
    const std::size_t n = bargain->_conversationToBuyBargain.size();
    Seconds(ConversationBubbles::TotalSeconds(n, BargainManager::kAcceptFirstWait, BargainManager::kStep) +
            BargainManager::kAcceptHold + 6 * kFrame);
    EXPECT_EQ(Cash(), 10000 - 4700);
    EXPECT_TRUE(bargain->_bargainPriceText->interactable);  // unlocked for the next seller
  }
}

}  // namespace
}  // namespace dealerb
