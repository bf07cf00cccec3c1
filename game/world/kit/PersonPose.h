#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Transform;
}  // namespace eng

namespace game {

// Poses a person model every frame from a few parameters: walking (a walk
// cycle whose pace follows the speed), sitting, bending down, waving and
// lying knocked down. With an Animator on the same object the bools it has
// set the fields each frame ("Move", "Sit" or "IsSitting", "Bend", "Dead",
// "Wave", "IsBidding" or "HasWon"); fields it has no parameter for stay as set.
// The walk cycle follows the body's own ground speed when it moves, else `speed`.
// Knocked down wins over sitting, sitting over bending, bending over walking;
// a wave raises the right arm in any pose but lying down.
class PersonPose : public eng::Component {
 public:
  bool move = false;
  float speed = 1.4f;         // m/s of the walk cycle when the body itself does not move
  bool sit = false;
  bool bend = false;
  bool wave = false;
  bool dead = false;
  float strideLength = 1.4f;  // metres per walk cycle (two steps)

  eng::Ref<eng::Transform> hips, torso, head, armL, armR, legL, legR, kneeL, kneeR;

  // Poses the joints for `dt` seconds of the cycle (the frame hook calls it).
  void Pose(float dt);
  float cyclePhase() const { return phase_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void ReadAnimator();
  float MeasuredSpeed(float dt);

  float phase_ = 0.f;
  float waveTime_ = 0.f;
  glm::vec3 lastPosition_{0.f};
  bool hasLast_ = false;
};

}  // namespace game
