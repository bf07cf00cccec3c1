#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/auction/CarSale.h"

namespace eng {
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class Bidder;
class Cars;

// The auction house's controller (scene "Auction"): the cars go on sale one
// after the other. For each car the manager announces its purchasing price,
// the player raises its starting price, the car rolls out behind its
// shutter, the bidders bid it up in turn until the player stops the bidding
// or the manager's last call runs out, and the winner's bid is paid to the
// player. After the last car a closing cut scene and the complete panel with
// its rewards. Every step is a timed routine in game time, so pausing stops
// the auction where it stands. Loading, pausing, adverts and the black cut
// go through the shared mode pieces (game/modes).
class AuctionManager : public eng::Component {
 public:
  static inline eng::Ref<AuctionManager> Instance;

  // --- timings (seconds of game time) and amounts ---
  static constexpr float kBlackCutSeconds = 1.f;
  static constexpr float kChoiceAfterAnnouncement = 4.f;
  static constexpr float kCarAfterShutter = 1.f;
  static constexpr float kStartingBidAfterReveal = 3.f;
  static constexpr float kBoardAfterStart = 1.f;
  static constexpr float kBidOnDisplay = 3.f;
  static constexpr float kLastCallBeforeCountdown = 7.5f;
  static constexpr float kCountdownStep = 2.f;
  static constexpr int kCountdownFrom = 3;
  static constexpr float kWinnerAfterClose = 5.f;
  static constexpr float kCheerSeconds = 2.f;
  static constexpr float kNextCarAfterWinner = 5.f;
  static constexpr float kEndCutAfterLastCar = 1.f;
  static constexpr int kLevelReward = 1000;
  static constexpr float kClickVolume = 0.4f;
  static constexpr int kCameraMoves = 4;  // "Car1".."Car4"
  static inline const std::string kNoWinnerLog = "No winner found. Auction did not have any bidders.";

  // --- scene-editor fields ---
  std::vector<eng::Ref<Bidder>> bidders;          // reshuffled at the start of every car's bidding
  std::vector<eng::Ref<eng::SceneObject>> cars;   // selling order; each carries Cars, an Animator and an AudioSource
  std::vector<eng::Ref<eng::SceneObject>> confetti;        // one per car index
  std::vector<eng::Ref<eng::Animator>> shutterDoors;       // one per car index, state "ShutterOpen"
  std::vector<eng::Ref<eng::Animator>> biddersAnim;        // the seated crowd ("Sitting Clap")
  int currentHighestBid = 0;
  int currentBiddingIndex = 0;  // whose turn it is; never reset between cars
  int currentCarIndex = 0;
  int newPriceOfCar = 0;        // the running price: the starting price, then each bid
  int newPrice = 0;             // the starting price the player chose; the last call is measured from it
  eng::Ref<eng::SceneObject> StartBiding;
  eng::Ref<eng::SceneObject> StopBiding;
  eng::Ref<eng::SceneObject> BiddingText;  // the manager's speech panel
  eng::Ref<eng::SceneObject> AuctionCamera;
  eng::Ref<eng::SceneObject> ManagerCamera;
  eng::Ref<eng::SceneObject> CarsCamera;
  eng::Ref<eng::SceneObject> AuctionStartCutScene;
  eng::Ref<eng::SceneObject> AuctionEndCutScene;
  eng::Ref<eng::SceneObject> StartingBidButtons;
  eng::Ref<eng::SceneObject> BlackScreen;  // carries the black Image
  eng::Ref<eng::SceneObject> BiddingInfoBoard;
  eng::Ref<eng::Text> ManagerText;
  eng::Ref<eng::Text> CarName;
  eng::Ref<eng::Text> PurchasingPrice;
  eng::Ref<eng::Text> BidderName;
  eng::Ref<eng::Text> StartingBid;
  eng::Ref<eng::Text> CurrentBid;
  bool canBid = true;
  eng::Ref<eng::Animator> CarCamAnim;   // moves "Car1".."Car4" of CarsCamera
  eng::Ref<eng::Animator> managerAnim;  // bool "IsClapping"
  eng::Ref<eng::SceneObject> _loadingPanel;
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<eng::SceneObject> _pausePanel;
  eng::Ref<eng::SceneObject> _auctionCompletePanel;
  eng::Ref<eng::Text> _levelReward;
  eng::Ref<eng::Text> _bonusReward;
  eng::Ref<eng::Text> _doubleReward;
  eng::Ref<eng::Button> _doubleRewardBtn;
  bool music = true;
  int bonus = 100;
  int levelReward = 0;

  // --- the flow of a car ---
  void GetFirstBid();
  void TenPercent();
  void TwentyPercent();
  void ThirtyPercent();
  void ShowCar();
  void StartAuction();
  void StartBidding();
  void StopBidding();
  void ShowAuctionCompletePanel();
  void DoubleRewardCall();
  // --- pause and leaving ---
  void GamePause();
  void GameResume();
  void RestartGame();
  void Home();
  // --- the crowd ---
  void SittingClap();

  // --- bidding (public for the scene's tests and the bot) ---
  void UpdateBiddersCurrentBid(int newBid);
  void SellToHighestBidder();
  Bidder* GetWinner() const;
  void UpdateBoardInfo();
  void UpdateCarName();
  void UpdatePrice();
  void UpdateStartingBid();
  void UpdateBidderName();
  void UpdateCurrentBid();
  // The reward of a granted double-reward advert (public for the ad callback and tests).
  void DoubleRewardGranted();

  // Where the car on sale stands (read by the bot and tests).
  const CarSale& sale() const { return sale_; }
  CarSale::Stage saleStage() const { return sale_.stage(); }
  bool completed() const { return completeShown_; }
  // Cash paid so far in this visit: winning bids and rewards.
  int paidOut() const { return paidOut_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Cars* CurrentCar() const;
  std::string CurrentCarName() const;
  void Say(const std::string& text);
  void RaiseStartingPrice(int choice);
  void AddCashReward(int rewardAmount);
  void PayForCar();
  void EnableBlackScreen();
  void Click();
  void Leave(const std::string& sceneName);

  eng::Routine DelayToSellNextCar();
  eng::Routine DelayCar();
  eng::Routine DelayToStartAuction();
  eng::Routine BiddingStarted();
  eng::Routine TimerToChallengePrice();
  eng::Routine AnnounceWinner();
  eng::Routine AnnounceNextCar();
  eng::Routine EndAuction();
  eng::Routine LoadAsync(std::string sceneName);

  CarSale sale_;
  std::vector<const Bidder*> carBidders_;  // who has bid on the car on sale
  int owedAmount_ = 0;  // the winning bid of the car sold and not yet paid
  int paidOut_ = 0;
  bool opened_ = false;        // GetFirstBid has run
  bool carShown_ = false;      // the current car has been revealed
  bool completeShown_ = false;
  bool doubled_ = false;
  bool leaving_ = false;
};

}  // namespace game
