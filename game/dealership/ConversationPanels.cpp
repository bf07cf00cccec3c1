/*
 * Builds the seller and buyer conversation screens once and hands their pieces to the people who
 * use them. Small helpers make the bubbles, buttons and named bindings; the two public functions
 * lay them out under a hidden container and then copy the same references into every seller or
 * buyer. Buttons of the bargaining panel are bound here for good, while talk and answer buttons
 * get their listeners from the person the player approaches. Both functions have to run before the
 * sellers' Start, which reads the resting place from the first bubble.
 */
#include "game/dealership/ConversationPanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ads/QuietWhileShown.h"
#include "game/core/UiBuilder.h"
#include "game/dealership/BargainManager.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/ConversationManager.h"
#include "game/modes/typewriterUI_v2.h"

namespace game {

namespace {

// Bubble and text colours go in pairs, so the speaker can be told apart: white on the dealer's
// bubble, ink on the other's.
const glm::vec4 kDealerBubble = UiBuilder::Color(0x2f6fb5);
const glm::vec4 kOtherBubble = UiBuilder::Color(0xf2efe6);
const glm::vec4 kWhite = UiBuilder::Color(0xffffff);
const glm::vec4 kInk = UiBuilder::Color(0x222222);
const glm::vec4 kGreen = UiBuilder::Color(0x2e9d4f);
const glm::vec4 kRed = UiBuilder::Color(0xc0392b);
const glm::vec4 kAmber = UiBuilder::Color(0xe6a817);

// A text bubble `index` rows down from the top of `parent`, resting off screen.
eng::Text* Bubble(eng::SceneObject* parent, const std::string& name, int index, bool dealer, const std::string& text,
                  std::vector<eng::Ref<eng::Transform>>& bubbles) {
  // Rows are 150 units apart and bubbles 130 high, which leaves a gap of 20: row 0 sits at -60,
  // row 1 at -210, row 3 at -510.
  const glm::vec2 pos{ConversationPanels::kBubbleRest, -60.f - 150.f * static_cast<float>(index)};
  eng::Image* panel =
      UiBuilder::Panel(name, parent, {0.5f, 1.f}, pos, {1100.f, 130.f}, dealer ? kDealerBubble : kOtherBubble, 24.f, "rounded");
  eng::Text* label = UiBuilder::Label(name + "Text", &panel->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {1040.f, 110.f}, text,
                                      34.f, dealer ? kWhite : kInk, eng::TextAnchor::MiddleLeft);
  // The line types itself out as its bubble slides in (ConversationBubbles).
  auto* typing = label->gameObject().AddComponent<typewriterUI_v2>();
  // The typewriter sits on the label, a child of the panel. SlideIn is given the panel and finds
  // the typewriter by searching its children, so the label must stay beneath it.
  typing->text = label;
  typing->timeBtwChars = ConversationPanels::kTypingSeconds;
  // The order of the calls to Bubble is the order in which the bubbles slide in.
  bubbles.push_back(&panel->gameObject().transform());
  return label;
}

// Buttons start hidden unless `active` is passed, because most of them are revealed later by the
// conversation. One made active is seen as soon as its parent is.
eng::SceneObject* Btn(eng::SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                      const std::string& label, glm::vec4 color, bool active = false) {
  eng::Button* b = UiBuilder::Button(name, parent, anchor, pos, {340.f, 120.f}, label, color, kWhite);
  b->gameObject().SetActive(active);
  return &b->gameObject();
}

// The component and operation are given as text, so a renamed class or method has to be changed in
// these strings too; the compiler won't notice a mismatch.
void Bind(eng::SceneObject* button, eng::SceneObject* target, const std::string& component, const std::string& op) {
  if (eng::Button* b = button->GetComponent<eng::Button>()) b->onClick.AddBinding(target, component, op);
}

}  // namespace

ConversationPanels::Seller ConversationPanels::SellerConversation(eng::SceneObject* canvas,
                                                                  const std::vector<ConversationManager*>& sellers,
                                                                  BargainManager& bargain) {
  Seller out;
  out.talkButton = Btn(canvas, "TalkToSeller", {0.5f, 0.f}, {0.f, 220.f}, "Talk", kAmber);
  eng::KeyTarget::Mark(out.talkButton, eng::KeyRole::Prompt);
  eng::SceneObject* box = UiBuilder::Stretch("SellerConversation", canvas);
  out.container = box;
  box->AddComponent<QuietWhileShown>();  // no advert over a conversation

  // The ordinary exchange: the seller's pitch and the dealer's answer.
  eng::SceneObject* textPanel = UiBuilder::Stretch("SellerTexts", box);
  std::vector<eng::Ref<eng::Transform>> bubbles;
  eng::Text* hello = Bubble(textPanel, "DealerHello", 0, true, "Hello! Is this car for sale?", bubbles);
  (void)hello;
  // Left empty, since each seller writes a pitch with the car's own price when the player walks
  // up.
  eng::Text* pitch = Bubble(textPanel, "SellerPitch", 1, false, "", bubbles);

  // Buttons are 340 wide and their centres 380 apart, so Buy, Decline and Bargain stand in one row
  // with gaps of 40.
  eng::SceneObject* buy = Btn(box, "Buy", {0.5f, 0.f}, {-380.f, 90.f}, "Buy", kGreen);
  eng::SceneObject* decline = Btn(box, "Decline", {0.5f, 0.f}, {0.f, 90.f}, "No, thanks", kRed);
  eng::KeyTarget::Mark(decline, eng::KeyRole::Close);
  // Active from the start, unlike Buy and Decline: bargaining is on offer as soon as the container
  // shows, while the other two wait for the bubbles.
  eng::SceneObject* bargainBtn = Btn(box, "BargainButton", {0.5f, 0.f}, {380.f, 90.f}, "Bargain", kAmber, true);
  Bind(bargainBtn, &bargain.gameObject(), "BargainManager", "BargainOnPriceToBuy");

  // The bargaining panel: the offer input, the offer and leave buttons.
  eng::Image* panel = UiBuilder::Panel("BargainPanel", box, {0.5f, 0.f}, {0.f, 90.f}, {1200.f, 150.f},
                                       UiBuilder::Color(0x000000, 0.55f), 24.f, "rounded");
  eng::SceneObject* panelObj = &panel->gameObject();
  eng::Image* fieldBg = UiBuilder::Panel("Offer", panelObj, {0.f, 0.5f}, {30.f, 0.f}, {440.f, 110.f}, kWhite, 16.f, "rounded");
  eng::InputField* field = fieldBg->gameObject().AddComponent<eng::InputField>();
  field->contentType = eng::ContentType::DecimalNumber;
  field->characterLimit = 12;
  field->textComponent = UiBuilder::Label("OfferText", &fieldBg->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {400.f, 100.f}, "",
                                          40.f, kInk, eng::TextAnchor::MiddleLeft);
  field->onValueChanged.AddBinding(&bargain.gameObject(), "BargainManager", "UpdatePriceToBuy");
  // Side by side across the panel's 1200 units: the field, the offer button, the leave button.
  eng::SceneObject* offerBtn = Btn(panelObj, "MakeOffer", {0.5f, 0.5f}, {50.f, 0.f}, "Offer", kGreen, true);
  // Can't be pressed while the field is still empty. The bargaining component receives this button
  // below and is called at every change of the field.
  offerBtn->GetComponent<eng::Button>()->interactable = false;
  Bind(offerBtn, &bargain.gameObject(), "BargainManager", "ShowBargainConversation");
  eng::SceneObject* leave = Btn(panelObj, "LeaveBargain", {1.f, 0.5f}, {-30.f, 0.f}, "Leave", kRed, true);
  eng::KeyTarget::Mark(leave, eng::KeyRole::Close);
  Bind(leave, &bargain.gameObject(), "BargainManager", "DontBuy");
  panelObj->SetActive(false);

  // The bargaining exchange: the dealer's request and the seller's answers.
  eng::SceneObject* exchange = UiBuilder::Stretch("BargainTexts", box);
  std::vector<eng::Ref<eng::Transform>> exchangeBubbles;
  eng::Text* request = Bubble(exchange, "DealerRequest", 0, true, "", exchangeBubbles);
  eng::Text* a0 = Bubble(exchange, "SellerThinks", 1, false, "Hmm... let me think.", exchangeBubbles);
  eng::Text* a1 = Bubble(exchange, "SellerAnswer", 2, false, "All right, you drive a hard bargain!", exchangeBubbles);
  eng::Text* a2 = Bubble(exchange, "SellerDeal", 3, false, "It's a deal. The car is yours.", exchangeBubbles);
  exchange->SetActive(false);

  bargain._bargainBg = bargainBtn;
  bargain._conversationTextPanel = textPanel;
  bargain._bargainPanel = panelObj;
  bargain._conversationBargainTextPanel = exchange;
  // These are the same two objects the sellers hold as their answer buttons, so the bargaining
  // component and the seller both act on them.
  bargain._objectsToHide = {buy, decline};
  bargain._bargainPriceText = field;
  bargain._bargainBtnToSetPrice = offerBtn->GetComponent<eng::Button>();
  bargain._priceTextToChangeToBuy = request;
  // Handed over by position: the thinking line, the answer, then the closing line, matching their
  // rows on screen.
  bargain._textsToChangeForLessOffer = {a0, a1, a2};
  bargain._conversationToBuyBargain = exchangeBubbles;

  // Every seller receives the same objects, not copies of the widgets. That works because a seller
  // rebinds the buttons and rewrites the pitch on approach; null entries are skipped.
  for (ConversationManager* s : sellers) {
    if (!s) continue;
    s->_conversations = bubbles;
    // The order is binding: ConversationManager ties index 0 to BuyCar and index 1 to DontBuy.
    s->_buttons = {buy, decline};
    s->_priceText = pitch;
    s->_buttonConversation = out.talkButton;
  }
  // Hidden only after everything is built and wired; StartConversation shows it again through
  // conversationsToBuyParent.
  box->SetActive(false);
  return out;
}

ConversationPanels::BuyerSide ConversationPanels::BuyerConversation(eng::SceneObject* canvas, const std::vector<Buyer*>& buyers) {
  BuyerSide out;
  out.talkButton = Btn(canvas, "TalkToBuyer", {0.5f, 0.f}, {0.f, 220.f}, "Talk", kAmber);
  eng::KeyTarget::Mark(out.talkButton, eng::KeyRole::Prompt);
  eng::SceneObject* box = UiBuilder::Stretch("BuyerConversation", canvas);
  out.container = box;
  box->AddComponent<QuietWhileShown>();
  std::vector<eng::Ref<eng::Transform>> bubbles;
  eng::Text* pitch = Bubble(box, "DealerPitch", 0, true, "", bubbles);
  // Returned to the caller and not given to the buyers, who get only the reply label, because the
  // pitch is the controller's to fill.
  out.pitch = pitch;
  eng::Text* reply = Bubble(box, "BuyerReply", 1, false, "", bubbles);
  // With centres 400 apart and a width of 340, the two answers leave a gap of 60.
  eng::SceneObject* sell = Btn(box, "Sell", {0.5f, 0.f}, {-200.f, 90.f}, "Sell", kGreen);
  eng::SceneObject* away = Btn(box, "SendAway", {0.5f, 0.f}, {200.f, 90.f}, "No deal", kRed);
  for (Buyer* b : buyers) {
    if (!b) continue;
    b->_conversationBuyer = bubbles;
    b->_buttonsBuyer = {sell, away};
    b->_priceText = reply;
    b->_buttonConversation = out.talkButton;
  }
  box->SetActive(false);
  return out;
}

}  // namespace game
