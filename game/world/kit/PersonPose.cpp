/*
 * Turns a handful of flags and a speed into joint rotations. Each LateUpdate runs Pose, which
 * first lets an Animator overwrite the flags, then measures how fast the body moved, advances the
 * walk phase and fills one set of angles before writing them to the joints. The angles are built
 * afresh from a rest pose each time, so switching pose needs no undoing and is not blended.
 */
#include "game/world/kit/PersonPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/kit/PersonModel.h"

namespace game {

ENG_REFLECTION(PersonPose) {
  t.Field("move", &PersonPose::move)
      .Field("speed", &PersonPose::speed)
      .Field("sit", &PersonPose::sit)
      .Field("bend", &PersonPose::bend)
      .Field("wave", &PersonPose::wave)
      .Field("dead", &PersonPose::dead)
      .Field("strideLength", &PersonPose::strideLength)
      .Field("hips", &PersonPose::hips)
      .Field("torso", &PersonPose::torso)
      .Field("head", &PersonPose::head)
      .Field("armL", &PersonPose::armL)
      .Field("armR", &PersonPose::armR)
      .Field("legL", &PersonPose::legL)
      .Field("legR", &PersonPose::legR)
      .Field("kneeL", &PersonPose::kneeL)
      .Field("kneeR", &PersonPose::kneeR);
}

namespace {

// A joint that is not set is skipped, so a partly wired model still poses.
void Turn(const eng::Ref<eng::Transform>& joint, glm::vec3 eulerDegrees) {
  if (eng::Transform* t = joint.get()) t->SetLocalRotation(eng::EulerToQuat(eulerDegrees));
}

}  // namespace

// Without this the first measurement has no earlier position to compare with and returns 0.
void PersonPose::Start() {
  lastPosition_ = transform().position();
  hasLast_ = true;
}

void PersonPose::LateUpdate() { Pose(eng::Time::deltaTime); }

void PersonPose::ReadAnimator() {
  const eng::Animator* a = GetComponent<eng::Animator>();
  if (!a || !a->enabled()) return;
  // Each pose reads the first of its names the animator has; a pose the
  // animator does not know keeps its field.
  auto any = [a](std::initializer_list<const char*> names, bool& out) {
    // The names are OR-ed: IsBidding false with HasWon true gives wave = true. `found` is kept
    // apart so that a known but false parameter still clears the field.
    bool found = false, value = false;
    for (const char* n : names)
      if (a->HasParameter(n)) {
        found = true;
        value = value || a->GetBool(n);
      }
    if (found) out = value;
  };
  any({"Move"}, move);
  any({"Sit", "IsSitting"}, sit);
  any({"Bend"}, bend);
  any({"Dead"}, dead);
  any({"Wave", "IsBidding", "HasWon"}, wave);
}

// Ground speed since the previous call, from x and z only, so rising or falling does not count. It
// moves lastPosition_ on, so a second call in the same frame would measure nothing.
float PersonPose::MeasuredSpeed(float dt) {
  const glm::vec3 p = transform().position();
  float v = 0.f;
  if (hasLast_ && dt > 0.f) {
    const glm::vec2 d(p.x - lastPosition_.x, p.z - lastPosition_.z);
    v = glm::length(d) / dt;
  }
  lastPosition_ = p;
  hasLast_ = true;
  return v;
}

void PersonPose::Pose(float dt) {
  ReadAnimator();
  // Measured in every pose, so that lastPosition_ is fresh when walking begins again.
  const float measured = MeasuredSpeed(dt);
  const bool walking = move && !dead && !sit;
  // A jump faster than anyone runs is a teleport (a spawn, a seat), not a step.
  const float pace = measured > 0.05f && measured < 8.f ? measured : speed;
  // One stride is one full turn: at 1.4 m/s with a 1.4 m stride, half a second adds pi. The floor
  // of 0.1 keeps a zero stride from dividing by zero, and fmod keeps the phase small.
  if (walking && pace > 0.f)
    phase_ = std::fmod(phase_ + dt * pace / std::max(strideLength, 0.1f) * glm::two_pi<float>(), glm::two_pi<float>());
  waveTime_ += dt;

  glm::vec3 hipsAt(0.f, PersonModel::kHipHeight, 0.f);
  glm::vec3 hipsE(0.f), torsoE(0.f), headE(0.f), armLE(0.f, 0.f, -5.f), armRE(0.f, 0.f, 5.f);
  glm::vec3 legLE(0.f), legRE(0.f), kneeLE(0.f), kneeRE(0.f);
  if (dead) {
    // Knocked down: flat on the back, arms and legs flung out.
    hipsAt = {0.f, 0.14f, 0.f};
    // Tipping the hips takes the whole body along, since torso and legs hang below them.
    hipsE = {90.f, 0.f, 0.f};
    headE = {10.f, 25.f, 0.f};
    armLE = {10.f, 0.f, -75.f};
    armRE = {-10.f, 0.f, 80.f};
    legLE = {0.f, 0.f, -12.f};
    legRE = {6.f, 0.f, 14.f};
    kneeLE = {-15.f, 0.f, 0.f};
    kneeRE = {-30.f, 0.f, 0.f};
  } else if (sit) {
    hipsAt = {0.f, 0.55f, 0.02f};
    torsoE = {-3.f, 0.f, 0.f};
    armLE = {35.f, 0.f, -4.f};
    armRE = {35.f, 0.f, 4.f};
    // Thighs point forward and the knees turn back by the same 90 degrees, so the shins hang
    // upright.
    legLE = legRE = {90.f, 0.f, 0.f};
    kneeLE = kneeRE = {-90.f, 0.f, 0.f};
  } else if (bend) {
    // Bent over (getting out of a car, looking under a bonnet): hips back for balance.
    hipsAt = {0.f, PersonModel::kHipHeight - 0.03f, 0.12f};
    torsoE = {-70.f, 0.f, 0.f};
    headE = {30.f, 0.f, 0.f};
    armLE = {55.f, 0.f, -6.f};
    armRE = {55.f, 0.f, 6.f};
    legLE = legRE = {8.f, 0.f, 0.f};
    kneeLE = kneeRE = {-12.f, 0.f, 0.f};
  } else if (walking) {
    // The walk cycle: legs swing opposite, knees bend on the way forward,
    // arms swing against the legs, hips bob twice a cycle.
    const float k = std::clamp(pace / 1.4f, 0.3f, 1.6f);
    const float s = std::sin(phase_), c = std::cos(phase_);
    const float legSwing = 28.f * k, kneeBend = 45.f * k, armSwing = 24.f * k;
    legLE = {legSwing * s, 0.f, 0.f};
    legRE = {-legSwing * s, 0.f, 0.f};
    // The cosine is positive while the sine rises, which is when the left leg travels forward; the
    // right leg uses the other half.
    kneeLE = {-kneeBend * std::max(0.f, c), 0.f, 0.f};
    kneeRE = {-kneeBend * std::max(0.f, -c), 0.f, 0.f};
    armLE = {-armSwing * s, 0.f, -5.f};
    armRE = {armSwing * s, 0.f, 5.f};
    // Level with legs together or apart depends on |cos|: no drop at 1, and 3 cm at 0 when k is 1.
    hipsAt.y += -0.03f * k + 0.03f * k * std::abs(c);
    torsoE = {-4.f * k, 6.f * s * k, 0.f};
  }
  // Comes after the pose choice because it replaces that pose's right arm; the angle swings
  // between 132 and 164 degrees twice a second.
  if (wave && !dead) armRE = {-10.f, 0.f, 148.f + 16.f * std::sin(waveTime_ * glm::two_pi<float>() * 2.f)};

  if (eng::Transform* h = hips.get()) h->SetLocalPosition(hipsAt);
  Turn(hips, hipsE);
  Turn(torso, torsoE);
  Turn(head, headE);
  Turn(armL, armLE);
  Turn(armR, armRE);
  Turn(legL, legLE);
  Turn(legR, legRE);
  Turn(kneeL, kneeLE);
  Turn(kneeR, kneeRE);
}

}  // namespace game
