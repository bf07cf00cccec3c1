#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class CarController;
class Rigidbody;
class SceneObject;
}  // namespace eng

namespace game {

// The finish line's trigger volume. The player's car crossing it (tagged
// "Player") ends the race once: the car is taken out of the player's hands
// and slides to a stop, the final camera and the confetti take over, and
// 2.5 s later the complete panel opens with the place reward. An opponent
// (tagged "Vehicle") crossing it stops driving and rolls to a stop; until
// the player has finished, each one counts a place against the player.
class FinishPoint : public eng::Component {
 public:
  static constexpr float kBonusVolume = 0.6f;
  static constexpr float kFinalCutsceneSeconds = 2.5f;
  static constexpr float kPlayerDrag = 1.f;
  static constexpr float kOpponentDrag = 2.f;

  eng::Ref<eng::SceneObject> _drivingControls;
  eng::Ref<eng::SceneObject> _drivingCamera;
  eng::Ref<eng::SceneObject> _finalCamera;
  eng::Ref<eng::SceneObject> _confettiParticles;
  std::shared_ptr<const eng::AudioClip> _bonusSound;
  eng::Ref<eng::CarController> _carController;  // the player's, taken at the finish
  eng::Ref<eng::Rigidbody> _rigidbody;          // the player's car body, taken at the finish
  eng::Ref<eng::SceneObject> player;
  int position = 1;          // the player's finishing place
  int successReward = 2000;  // first place
  int failReward = 1000;     // any other place
  bool positionSaved = false;

  // The player's car `car` crosses the line.
  void PlayerCrossed(eng::SceneObject& car);
  // The opponent's car `car` crosses the line.
  void OpponentCrossed(eng::SceneObject& car);
  // The place reward for `place`.
  int RewardFor(int place) const { return place == 1 ? successReward : failReward; }

  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Routine PlayFinalCutscene();

  // Opponents already past the line: a car touching the volume again (it
  // rolled back over the line) is not another car ahead of the player.
  std::vector<eng::Ref<eng::SceneObject>> finished_;
};

}  // namespace game
