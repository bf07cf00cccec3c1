#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// A walk-in buyer. Called by the controller once a car is listed, it walks to
// the dealership and stops (StopBuyer). When the player steps into its
// trigger it names its offer, the asking price less the shared step (50 to
// 250 cash, growing by 50 each conversation and starting over at 50); the
// player sells at that offer or sends it away, which calls the next buyer.
// A buyer never refuses.
class Buyer : public eng::Component {
 public:
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr float kStepCash = 50.f;     // one step of the offer
  static constexpr float kHagglesAbove = 100.f;  // asking prices above this are haggled over
  static constexpr int kLastStep = 5;
  static constexpr float kClickVolume = 0.4f;

  // --- pure rules ---
  // The buyer's offer for an asking price at a step (1..5).
  static float OfferFor(float askingPrice, int step);
  // The buyer's reply bubble for an asking price and the offer made on it.
  static std::string ReplyFor(float askingPrice, float offer);
  // The step after `step`: 1, 2, 3, 4, 5, then 1 again.
  static int NextStep(int step);
  // The cash a sale at `offer` pays: truncated toward zero, held to the int range.
  static int Payment(float offer);
  // A car is listed ("Car_Sell" reads 1): only then does a buyer talk.
  static bool CarListed();
  // Sends a called buyer walking to `spot` (the buyer's agent and walk on).
  static void WalkTo(eng::SceneObject& buyer, const eng::Transform* spot);

  // --- scene-editor fields ---
  std::vector<eng::Ref<eng::Transform>> _conversationBuyer;  // bubbles, in the order they slide in
  std::vector<eng::Ref<eng::SceneObject>> _buttonsBuyer;     // 0 sells, 1 sends the buyer away
  eng::Ref<eng::Text> _priceText;                            // the reply bubble
  eng::Ref<eng::SceneObject> _buttonConversation;            // the talk button
  eng::Ref<eng::SceneObject> _dealerCamera;
  eng::Ref<eng::SceneObject> _dealer;
  eng::Ref<eng::Transform> _dealerResetPosition;
  // Taken from the controller when the component starts.
  eng::Ref<eng::SceneObject> conversationsToSellParent;
  eng::Ref<eng::SceneObject> driver;  // the character that entered the trigger
  eng::Ref<eng::SceneObject> _driverCamera;
  eng::Ref<eng::SceneObject> _driverCanvasControl;
  float normalPosition = 0.f;  // local X where every bubble rests
  // The buyers' shared step, 1..5; kept for the whole run of the game.
  static inline int count = 1;

  // The offer named by the reply on the last entry (the sale pays it).
  float offer = 0.f;

  void Talk();
  void SaleCar();
  void DontSale();

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  eng::Routine StartConversation();
  void PutBubblesBack();
  void BindButtons();
  void ResetDealer();
  void Click();
};

}  // namespace game
