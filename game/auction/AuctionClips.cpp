/*
 * Builds the auction's animation clips in code, from positions that AuctionHall works out of the
 * hall's measurements. Camera clips go through Flight, which turns a list of stops into position
 * and rotation keys, and clapping clips go through ClapArms, which swings both arms in mirror
 * image. The two cut scenes also carry timed calls to the controller, so the crowd claps while the
 * camera flies. An empty path animates the object that plays the clip; "Cam" and the arm paths
 * name objects below it.
 */
#include "game/auction/AuctionClips.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoundCall.h"
#include "game/auction/AuctionHall.h"

namespace game {
namespace {

using eng::AnimationClip;

// The two points must differ, and the view must not be straight up or down: a zero direction
// cannot be normalized, and one parallel to the up vector leaves the roll undefined.
glm::quat Look(glm::vec3 from, glm::vec3 at) {
  return glm::quatLookAt(glm::normalize(at - from), glm::vec3(0.f, 1.f, 0.f));
}

// A camera flight through (time, position, point looked at) stops.
struct Stop {
  float time;
  glm::vec3 from, at;
};

// Position and rotation get keys at the same times. The view is aimed at its point only at the
// stops; between them it follows from the two neighbouring rotations.
void Flight(AnimationClip& clip, const std::string& path, const std::vector<Stop>& stops) {
  std::vector<eng::VectorKey> positions;
  std::vector<eng::RotationKey> rotations;
  for (const Stop& s : stops) {
    positions.push_back({s.time, s.from});
    rotations.push_back({s.time, Look(s.from, s.at)});
  }
  clip.AddPosition(path, std::move(positions));
  clip.AddRotation(path, std::move(rotations));
}

// The component and the method are named by strings, so renaming either one means changing them
// here too.
eng::BoundCall Clap(eng::SceneObject* controller) {
  return eng::BoundCall::Make(controller, "AuctionManager", "SittingClap");
}

const char* kArmL = "Hips/Torso/ArmL";
const char* kArmR = "Hips/Torso/ArmR";

// Hands meeting in front of the chest `beats` times over `seconds`.
void ClapArms(AnimationClip& clip, float seconds, int beats, float lift) {
  std::vector<eng::VectorKey> left, right;
  // Even keys hold the arms apart and odd keys bring them together, with one key more than twice
  // the beats so that the clip ends in the pose it began with. Two beats over 0.8 s give keys at
  // 0, 0.2, 0.4, 0.6 and 0.8 s with angles 6, 24, 6, 24, 6, which repeat without a jump.
  for (int i = 0; i <= beats * 2; ++i) {
    const float t = seconds * static_cast<float>(i) / static_cast<float>(beats * 2);
    const float inward = i % 2 == 0 ? 6.f : 24.f;
    left.push_back({t, {lift, 0.f, inward}});
    right.push_back({t, {lift, 0.f, -inward}});
  }
  clip.AddEulerRotation(kArmL, left);
  clip.AddEulerRotation(kArmR, right);
}

}  // namespace

AuctionClips::Clip AuctionClips::CarMove(const Hall& h, int index, int count) {
  auto clip = std::make_shared<AnimationClip>("Car" + std::to_string(index + 1));
  const glm::vec3 shutter = AuctionHall::Shutter(h, index, count);
  const glm::vec3 car = AuctionHall::OnStage(h, index, count) + glm::vec3(0.f, 0.9f, 0.f);
  // A shutter at x = 6 gives side -1, so the camera starts at x = 6 - 5.5 = 0.5; one at x = -6
  // starts it at -0.5. A shutter at exactly 0 counts as left.
  const float side = shutter.x > 0.f ? -1.f : 1.f;  // swing in from the stage's middle
  Flight(*clip, "",
         {{0.f, shutter + glm::vec3(side * 5.5f, 3.2f, 7.5f), shutter + glm::vec3(0.f, 1.6f, 0.f)},
          {kCarMoveSeconds, car + glm::vec3(side * 3.2f, 1.0f, 4.6f), car}});
  return clip;
}

AuctionClips::Clip AuctionClips::CarReveal(const Hall& h, int index, int count) {
  auto clip = std::make_shared<AnimationClip>("Reveal");
  // The roll takes 2.6 s and the camera move 3 s, so if both start together the car stands still
  // 0.4 s before the camera arrives.
  clip->AddPosition("", {{0.f, AuctionHall::Bay(h, index, count)}, {kRevealSeconds, AuctionHall::OnStage(h, index, count)}});
  return clip;
}

AuctionClips::Clip AuctionClips::SittingClap() {
  auto clip = std::make_shared<AnimationClip>("Sitting Clap");
  ClapArms(*clip, kClapSeconds, 6, 62.f);
  return clip;
}

AuctionClips::Clip AuctionClips::ManagerClap() {
  auto clip = std::make_shared<AnimationClip>("Clapping", 0.f, true);
  ClapArms(*clip, 0.8f, 2, 70.f);
  return clip;
}

AuctionClips::Clip AuctionClips::Opening(const Hall& h, eng::SceneObject* controller) {
  auto clip = std::make_shared<AnimationClip>("AuctionOpening");
  const glm::vec3 stage(0.f, AuctionHall::StageTop(h) + 1.5f, h.shutterZ);
  // Integer halves pick a middle seat, counted from 0: with 4 rows of 9 that is row 2, seat 4. The
  // added metre aims at the people rather than the floor.
  const glm::vec3 crowd = AuctionHall::Seat(h, h.rows / 2, h.seatsPerRow / 2) + glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 lectern = AuctionHall::Lectern(h) + glm::vec3(0.f, 1.5f, 0.f);
  // Keeps the camera 1 m inside the rear wall and 2 m inside the side walls: a hall 30 m by 30 m
  // gives back = 14 and side = 13.
  const float back = h.depth * 0.5f - 1.f, side = h.width * 0.5f - 2.f;
  Flight(*clip, "Cam",
         {{0.f, {0.f, h.height - 1.f, back}, stage},
          {3.f, {side, 3.5f, AuctionHall::StageFront(h) + 1.f}, crowd},
          {5.5f, {-side + 3.f, 3.f, AuctionHall::StageFront(h) + 3.f}, crowd + glm::vec3(-4.f, 0.f, 0.f)},
          {kOpeningSeconds, lectern + glm::vec3(2.8f, 0.4f, 3.6f), lectern}});
  // The calls are 3 s apart and a clap lasts 2.4 s, so the first has ended before the second
  // begins.
  clip->AddEvent(2.f, Clap(controller));
  clip->AddEvent(5.f, Clap(controller));
  return clip;
}

AuctionClips::Clip AuctionClips::Closing(const Hall& h, eng::SceneObject* controller) {
  auto clip = std::make_shared<AnimationClip>("AuctionClosing");
  const glm::vec3 crowd = AuctionHall::Seat(h, h.rows / 2, h.seatsPerRow / 2) + glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 stage(0.f, AuctionHall::StageTop(h) + 1.2f, h.shutterZ + 2.f);
  const float back = h.depth * 0.5f - 1.f, side = h.width * 0.5f - 2.f;
  Flight(*clip, "Cam",
         {{0.f, {side, 3.f, AuctionHall::StageFront(h) - 1.f}, crowd},
          {3.f, {0.f, 4.f, AuctionHall::StageFront(h) + 1.f}, crowd + glm::vec3(0.f, 0.f, 2.f)},
          {kClosingSeconds, {0.f, h.height - 1.5f, back}, stage}});
  // The same spacing rule holds here: a clap begun at 0.3 s is over at 2.7 s, before the call at 3
  // s.
  clip->AddEvent(0.3f, Clap(controller));
  clip->AddEvent(3.f, Clap(controller));
  return clip;
}

}  // namespace game
