#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {
class CarController;
class DrivingCamera;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class CameraSettings;

// A roadside seller standing by a car for sale. Stepping into its trigger
// shows the talk button; talking slides the pitch (the car's price) in, and
// the player buys, walks away or bargains (BargainManager). Buying hands the
// car to the player, who drives it off; the seller is gone for the visit.
class ConversationManager : public eng::Component {
 public:
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kStep = 0.1f;
  static constexpr float kClickVolume = 0.4f;

  // --- pure rules ---
  static std::string PitchText(float price);
  static std::string RecordPriceText(float price);
  // The card of this seller's car among the sales records: its year, distance and the price paid.
  void ShowOnRecord(float pricePaid);
  // The asked or agreed price can be paid from `money`.
  static bool CanPay(int money, int price);

  // --- scene-editor fields ---
  std::vector<eng::Ref<eng::Transform>> _conversations;
  std::vector<eng::Ref<eng::SceneObject>> _buttons;  // 0 buys, 1 declines
  eng::Ref<eng::Text> _priceText;
  eng::Ref<eng::SceneObject> conversationsToBuyParent;  // from the controller at start
  eng::Ref<eng::SceneObject> _buttonConversation;
  eng::Ref<eng::SceneObject> _dealerCamera;
  eng::Ref<eng::SceneObject> _dealer;
  eng::Ref<eng::CarController> _vehicleController;
  eng::Ref<CameraSettings> _cameraSettings;
  float _vehiclePrice = 0.f;
  std::string _brand, _model, _year, _km;
  eng::Ref<eng::Text> _brandTitle, _modelNumber, _yearNumber, _driven;
  eng::Ref<eng::Text> _yearRecordNumber, _drivenOnRecord, _priceOnRecord;
  // Taken from the controller at start.
  eng::Ref<eng::SceneObject> _driverCamera;
  eng::Ref<eng::SceneObject> _driverCanvasControl;
  eng::Ref<eng::SceneObject> drivingControls;
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<eng::SceneObject> driver;
  float normalPosition = 0.f;

  void Talk();
  void BuyCar();
  void DontBuy();

  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  eng::Routine StartConversation();
  void PutBubblesBack();
  void BindButtons();
  void Subscribe();
  void Unsubscribe();
  void CameraSetting();
  void SetProperties();
  void Click();

  eng::Event<>::Subscription buySub_ = 0, dontBuySub_ = 0;
};

}  // namespace game
