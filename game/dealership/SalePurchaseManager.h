#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/SceneNames.h"
#include "game/world/CarsInHand.h"
#include "game/dealership/ChallengeOffer.h"
#include "game/dealership/ComputerPages.h"
#include "game/dealership/DealerTrips.h"
#include "game/dealership/ListingEditor.h"
#include "game/dealership/RouteGuide.h"
#include "game/dealership/TypedNumber.h"
#include "game/modes/CompletePanel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/StuntCourseHost.h"

namespace eng {
class BoxCollider;
class Button;
class Image;
class InputField;
class MeshCollider;
class SceneObject;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

class GpsHandler;
class MapLookAtCamera;

// The dealership's controller (scene "CarSaleGameplay"): the front every
// scene binding, scenario and other dealership component calls (through
// `Instance`). It keeps the cars in hand and the flows that cross concerns
// (a purchase, a sale, a listing put up, the modes panel) and hands each
// concern to its piece: the computer's pages (ComputerPages), the listing
// editor (ListingEditor), the route line and minimap (RouteGuide), the
// challenge after a purchase (ChallengeOffer), the stored cars brought back
// (ParkedCars), and the mode kit's loading, pause, fade, free-cash offer and
// complete panel. The scene-editor fields below are the pieces' parts.
class SalePurchaseManager : public StuntCourseHost {
 public:
  // --- rules shared with tests and the other dealership components ---
  static inline const std::string kDealershipScene = SceneNames::kDealership;
  static inline const std::string kRestartSceneName = DealerTrips::kRestartSceneName;
  static inline const std::string kMainScene = SceneNames::kMain;
  static inline const std::string kPointFingerKey = ComputerPages::kPointFingerKey;
  static inline const std::string kNoPriceText = ListingEditor::kNoPriceText;
  static constexpr int kModeFee = DealerTrips::kFee;
  static constexpr int kRewardedCash = FreeCashOffer::kRewardedCash;
  static constexpr int kPresetStep = ListingEditor::kPresetStep;
  static constexpr int kSalesBeforeReload = 7;
  static constexpr int kScrollAfterRecords = 4;
  static constexpr float kClickVolume = 0.4f;
  static constexpr float kBonusVolume = 0.6f;
  static constexpr float kPageLoadSeconds = ComputerPages::kLoadSeconds;
  static constexpr float kChallengeSilenceAfter = ChallengeOffer::kSilenceAfter;
  static constexpr float kChallengeOfferAfterSilence = ChallengeOffer::kOfferAfterSilence;

  // --- pure rules (no scene needed; the listing's live with the listing editor) ---
  static std::string PriceText(float price) { return ListingEditor::PriceText(price); }
  static std::string PlainNumber(float price) { return ListingEditor::PlainNumber(price); }
  static float PresetPrice(float purchasePrice, int priceCount) { return ListingEditor::PresetPrice(purchasePrice, priceCount); }
  static bool AskingPriceAccepted(float askingPrice, float purchasePrice, bool inputEmpty) {
    return ListingEditor::AskingPriceAccepted(askingPrice, purchasePrice, inputEmpty);
  }
  static bool TitleAccepted(const std::string& title) { return ListingEditor::TitleAccepted(title); }
  // Reads typed text as a finite decimal number that fits the price type; false otherwise.
  static bool ReadPrice(const std::string& text, float& out) { return TypedNumber::Read(text, out); }
  // Loading bar fill from the engine's progress (at most 0.9 until activation).
  static float LoadFill(float engineProgress) { return LoadingScreen::Fill(engineProgress); }
  // "50%": the fill as a whole percentage, halves to the even neighbour.
  static std::string LoadPercentText(float fill) { return LoadingScreen::PercentText(fill); }
  static std::string PitchText(const std::string& priceText) { return ListingEditor::PitchText(priceText); }
  // Next index of the neighbour places after `current` among `count` places.
  static int NextPositionIndex(int current, int count) { return DealerTrips::NextIndex(current, count); }

  static inline eng::Ref<SalePurchaseManager> Instance;

  // --- scene-editor fields ---
  eng::Ref<eng::SceneObject> driver;                // on-foot character (tag "Player", carries MainPlayer)
  eng::Ref<eng::SceneObject> driverCamera;          // follows the character
  eng::Ref<eng::SceneObject> driverCanvasControls;  // on-foot control overlay
  eng::Ref<eng::SceneObject> drivingControls;       // driving control overlay
  eng::Ref<eng::SceneObject> _rewrdPanelOnBuy;      // too little cash, over a seller conversation
  eng::Ref<eng::SceneObject> _rewrdPanelOnSkillPage;
  eng::Ref<eng::SceneObject> drivingCamera;         // carries eng::DrivingCamera
  eng::Ref<eng::SceneObject> conversationsToBuyParent;
  eng::Ref<eng::SceneObject> conversationsToSellParent;
  eng::Ref<eng::SceneObject> mapLookAtCamera;       // carries MapLookAtCamera
  eng::Ref<eng::SceneObject> miniMap;
  eng::Ref<eng::SceneObject> miniMapOnDriving;
  eng::Ref<GpsHandler> gpsHandler;
  eng::Ref<eng::SceneObject> _mainPage;
  eng::Ref<eng::SceneObject> _webPage;
  eng::Ref<eng::SceneObject> _updatePage;
  eng::Ref<eng::SceneObject> _skillPage;
  eng::Ref<eng::SceneObject> _loadingPage;
  eng::Ref<eng::SceneObject> _pointingFinger;
  std::vector<eng::Ref<eng::SceneObject>> _buyers;
  eng::Ref<eng::SceneObject> _rewrdPanelDriver;
  eng::Ref<eng::SceneObject> _rewrdPanelDriving;
  eng::Ref<eng::SceneObject> _pausePanelDriving;
  eng::Ref<eng::SceneObject> loading;
  eng::Ref<eng::SceneObject> _recordContentPanel;
  eng::Ref<eng::SceneObject> _fixPricePanel;
  eng::Ref<eng::SceneObject> _modesPanel;
  eng::Ref<eng::SceneObject> _postHighlighter;
  eng::Ref<eng::SceneObject> _priceHighlighter;
  eng::Ref<eng::ScrollRect> _recordScrollRect;
  std::vector<eng::Ref<eng::SceneObject>> _stuntModeObjects;
  eng::Ref<eng::SceneObject> _challengePanel;
  eng::Ref<eng::SceneObject> _busesStunt;
  eng::Ref<eng::SceneObject> _spikesStunt;
  eng::Ref<eng::Transform> _startPosition;
  eng::Ref<eng::SceneObject> _rideCompletePanel;
  eng::Ref<eng::Text> _levelReward;
  eng::Ref<eng::Text> _bonusReward;
  eng::Ref<eng::Text> _doubleReward;
  eng::Ref<eng::Button> _doubleRewardBtn;
  eng::Ref<eng::Transform> _busStop;
  std::vector<eng::Ref<eng::Transform>> _busStopAfter;
  eng::Ref<eng::Transform> _homePosition;
  eng::Ref<eng::Transform> _buyerPosition;
  eng::Ref<eng::Image> _fadeImage;
  eng::Ref<eng::Text> _vehicleBuyPriceText;
  eng::Ref<eng::Text> _vehicleNameText;
  eng::Ref<eng::Text> _currencyOnDriving;
  eng::Ref<eng::Text> _currencySkillPage;
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<eng::Image> _loadingPageBarFiller;
  eng::Ref<eng::SceneObject> _fixPriceButton;
  std::vector<eng::Ref<eng::Text>> _fixPriceTexts;  // three presets expected
  eng::Ref<eng::Text> _brandTitle;
  eng::Ref<eng::Text> _modelNumber;
  eng::Ref<eng::Text> _yearNumber;
  eng::Ref<eng::Text> _driven;
  eng::Ref<eng::SceneObject> _dontHaveCarText;
  eng::Ref<eng::Text> _currency;
  eng::Ref<eng::SceneObject> _notOnSaleBtn;
  eng::Ref<eng::SceneObject> _putOnSaleBtn;
  eng::Ref<eng::SceneObject> _record;      // card of the car in hand
  eng::Ref<eng::SceneObject> _recordBtns;  // its buttons
  eng::Ref<eng::InputField> _postTitleInputField;
  eng::Ref<eng::InputField> _priceInputField;
  eng::Ref<eng::Text> _postTitleOnWebPage;
  eng::Ref<eng::Text> _postTitleOnUpdatePage;
  eng::Ref<eng::Text> _priceOnConversationPage;
  std::shared_ptr<const eng::AudioClip> _bonusSound;
  eng::Ref<eng::BoxCollider> _footPathBoxCollider;
  eng::Ref<eng::MeshCollider> _footPathMeshCollider;
  // Dealership bays where the cars in hand stand when the scene starts again
  // (the bay of the parking trigger is not among them).
  std::vector<eng::Ref<eng::Transform>> _parkingBays;

  // --- own state ---
  std::deque<eng::Ref<eng::SceneObject>> vehiclesInHand;  // oldest first
  std::deque<CarsInHand::Car> carsInHandRecord;           // the same cars as stored: name and price paid
  static inline int positionCount = -1;  // last _busStopAfter place used; survives scene loads
  std::vector<eng::Ref<eng::SceneObject>> recordsList;
  eng::Ref<eng::SceneObject> carToStunt;  // the car bought last
  eng::Ref<MapLookAtCamera> mapCameraScript;
  static inline int SoledVehicles = 0;  // sales since start or the last forced reload
  float fixPrice = 0.f;
  int bonus = CompletePanel::kBonus;
  int levelReward = 0;
  int buyersCount = 0;
  int vehicelSoldCount = 0;
  bool buyerCalled = false;
  bool music = true;
  bool playingStuntInGame = false;
  ChallengeOffer challenge;  // the offer's own: the silenced engine's volumes, where the car stood
  // The last refused typed price (shown as refused); cleared by an accepted one.
  bool priceRefused = false;

  // --- cash and cars in hand ---
  void AddCashReward(int rewardAmount);
  void BuyVehicle(int price, eng::SceneObject* vehicle);
  void RemoveVehicle();
  // --- minimap and route line ---
  void SetDriverCamera();
  void SetVehicleHomePosition(eng::Transform* from);
  void EnableMapDriverCamera();
  void SetVehicleCamera(eng::Transform* target);
  // --- the computer's pages ---
  void ShowMainPage();
  void HideMainPage();
  void ShowWebPage();
  void HideWebPage();
  void ShowSkillsPage();
  void HideSkillsPage();
  void ShowUpgradePage();
  void HideUpgradePage();
  // --- fade, modes, loading, pause ---
  void FadeImageShort(bool fadeAway);
  void ShowModesPanel(bool condition);
  void LoadMode(std::string modeName);
  // The next neighbour place for 10 cash; null (and the cash panel) with less than 10.
  eng::Transform* BusStopAfterTransform();
  void GamePause();
  void GameResume();
  void Home();
  void RestartGame();
  // --- adverts and rewards ---
  void CallForRewarded();
  void CallForInterstitial();
  void StaticAdInterstitial(std::string text);
  void DoubleRewardCall();
  void ShowRideComplete(int levelReward) override;
  // --- listing and sale ---
  void UpdateVehicleStatus(std::string vehicleName, float price);
  void ShowFixPricePanel();
  void SetPrice(int priceCount);
  void UpdatePostTitles();
  void UpdatePrice();
  // While the price is typed: "Put on sale" shows as soon as the text is an accepted price.
  void PriceTyped();
  void CallBuyerAfterPriceSet();
  void PutOnSale(bool showLoading);
  void UpdatePriceOnStart();
  void SaleVehicle(int price);
  // A car can be put on sale: one is in hand, or the listing is already up
  // (confirming again then only changes its price).
  bool CanList() const;
  // --- buyers ---
  void CallBuyer();
  // --- the challenge offered after a purchase ---
  void Accept();
  void Decline();
  // Plays the click clip at kClickVolume (public: the other dealership components click through it).
  void Click();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reward grants of the adverts (public so the ad callbacks and tests reach them).
  void AddCashAfterReward();
  void DoubleRewardGranted();

 private:
  void BasicRequireFunction();
  CompletePanel::Parts CompleteParts() const;
  ComputerPages Pages();
  ListingEditor::Parts Listing() const;
  RouteGuide::Parts Route() const;
  ChallengeOffer::Parts Challenge();
  // The foot path: a box step while on foot; its dropped edge (a car drives over it) while driving.
  void FootPathOnFoot(bool onFoot);
  void AddRecordSold();
  // Brings the stored cars in hand back, parked at the dealership, their
  // sellers gone, and the listing editor as after the newest purchase.
  void RestoreCarsInHand();

  eng::Routine LoadAsync(std::string _sceneName);
  eng::Routine _FadeImageShort(bool fadeAway);
};

}  // namespace game
