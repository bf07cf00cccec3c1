#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace eng {
class SceneObject;
}

namespace game {

// The stunt challenge offered after a purchase. Ten seconds into the test
// drive the engine falls silent and the offer comes up with the game paused;
// accepting takes the car to the stunt course (the town's route line and
// driving map away), and the same move again brings it back where it stood.
// A car parked or sold within the ten seconds gets no offer.
//
// The controller keeps the car bought last and whether the car is on the
// course (tests and restarts read both); the offer keeps the engine's
// volumes while silenced and where the car stood. Start the routines as the
// controller's: the references they take are the controller's fields.
class ChallengeOffer {
 public:
  static constexpr float kSilenceAfter = 9.5f;
  static constexpr float kOfferAfterSilence = 0.5f;
  static constexpr float kSettleSeconds = 1.f;  // out of the player's hands after a move

  // Where a car stood (the challenge car's place when a challenge began).
  struct Placement {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };

  struct Parts {
    eng::Ref<eng::SceneObject> panel;
    eng::Ref<eng::SceneObject> drivingControls;
    eng::Ref<eng::SceneObject> drivingMap;
    eng::Ref<eng::SceneObject> routeLine;
    std::vector<eng::Ref<eng::SceneObject>> course;  // the course's objects, shown only on it
    eng::Ref<eng::SceneObject> completePanel;
    eng::Ref<eng::Transform> start;  // the course start
    eng::Ref<eng::SceneObject> spikes;
    eng::Ref<eng::SceneObject> buses;
    std::function<void()> fade;  // the short cut to black of a move
  };

  // Waits out the test drive of `car`, then silences it and offers the challenge.
  eng::Routine Offer(Parts parts, const eng::Ref<eng::SceneObject>& car);
  // The offer answered: the game runs on and the engine sounds again.
  void Answer(const Parts& parts, const eng::Ref<eng::SceneObject>& car, bool accepted);
  // Takes `car` to the course start, or back where it stood when `onCourse`;
  // flips `onCourse`, and after a second hands the car back with the next set-piece up.
  eng::Routine Move(Parts parts, eng::Ref<eng::SceneObject> car, bool& onCourse);

  float idleVolume = 0.f;     // the silenced engine's, to give back
  float runningVolume = 0.f;
  Placement previous;

 private:
  void Silence(const eng::Ref<eng::SceneObject>& car);
  void Restore(const eng::Ref<eng::SceneObject>& car);
};

}  // namespace game
