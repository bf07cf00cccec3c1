#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/modes/CompletePanel.h"

namespace eng {
class AiCarController;
class Button;
class DrivingCamera;
class Image;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class MapLookAtCamera;
class PositionManager;

// The racing scene's controller: one car of `_playerCars` drawn for the
// player, three computer drivers held at the grid until the countdown after
// the opening cut scene, and the race's end through the shared complete
// panel (place reward + bonus, doubled for a rewarded advert). Loading,
// pause, cash label and fade are the mode kit's.
class RacingManager : public eng::Component {
 public:
  static constexpr float kClickVolume = 0.4f;
  static constexpr float kReadySeconds = 1.5f;
  static constexpr float kFadePeak = 1.25f;
  static inline const std::string kRaceCompletePlacement = "_RaceComplete";
  static inline const std::string kCrossRewardPlacement = "_CrossReward";

  static inline eng::Ref<RacingManager> Instance;

  std::vector<eng::Ref<eng::SceneObject>> _playerCars;
  eng::Ref<eng::DrivingCamera> _drivingCamera;
  eng::Ref<PositionManager> positionManager;
  eng::Ref<eng::SceneObject> _startCutscene;
  std::vector<eng::Ref<eng::AiCarController>> _aiCarControllers;
  eng::Ref<eng::SceneObject> _pausePanel;
  eng::Ref<eng::SceneObject> _controlsPanel;
  eng::Ref<eng::SceneObject> loading;
  eng::Ref<eng::SceneObject> _timerPanel;
  eng::Ref<eng::Text> loadingPer;
  eng::Ref<eng::Image> loadingBar;
  eng::Ref<eng::Image> _fadeImage;
  eng::Ref<eng::Text> _currency;
  eng::Ref<eng::SceneObject> _rideCompletePanel;
  eng::Ref<eng::SceneObject> _rewardPanel;
  eng::Ref<eng::Text> _levelReward;
  eng::Ref<eng::Text> _bonusReward;
  eng::Ref<eng::Text> _doubleReward;
  eng::Ref<eng::Button> _doubleRewardBtn;
  bool music = true;
  int bonus = CompletePanel::kBonus;
  int levelReward = 0;
  eng::Ref<MapLookAtCamera> _mapCamera;  // the minimap follows the drawn car too

  void StartGameplay();
  void ShowRideComplete(int reward);
  void GamePause();
  void GameResume();
  void RestartGame();
  void Home();
  void DoubleRewardCall();
  void CallForRewarded();
  void CallForInterstitial();
  void FadeImageShort(bool fadeAway);
  // The drawn car (null before the scene starts).
  eng::SceneObject* playerCar() const { return playerCar_.get(); }
  bool raceStarted() const { return raceStarted_; }
  // Payments of this race: the complete panel's (bonus + place reward) and
  // the doubled reward's.
  int completePayments() const { return completePayments_; }
  int doublePayments() const { return doublePayments_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine ReadyGameplay();
  eng::Routine LoadAsync(std::string _sceneName);
  void Click();
  void Leave(const std::string& scene);
  CompletePanel::Parts CompleteParts() const;

  eng::Ref<eng::SceneObject> playerCar_;
  bool gameplayStarted_ = false;
  bool raceStarted_ = false;
  bool rewardShown_ = false;
  bool leaving_ = false;
  int completePayments_ = 0;
  int doublePayments_ = 0;
};

}  // namespace game
