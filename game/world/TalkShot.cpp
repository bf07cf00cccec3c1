#include "game/world/TalkShot.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/CameraBoom.h"
#include "game/world/ScenePlaces.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

const glm::vec3 kUp(0.f, 1.f, 0.f);

glm::vec3 Turned(const glm::vec3& d, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {d.x * c + d.z * s, 0.f, -d.x * s + d.z * c};
}

float YawOf(const glm::vec3& d) { return TownLayout::YawFacing({d.x, d.z}); }

}  // namespace

TalkShot::Stage TalkShot::Plan(const glm::vec3& other, float otherYaw, const glm::vec3& player, const FreeLength& free) {
  glm::vec3 toPlayer = player - other;
  toPlayer.y = 0.f;
  glm::vec3 dir = glm::length(toPlayer) > 0.3f ? glm::normalize(toPlayer) : ScenePlaces::Ahead(otherYaw, 1.f);

  // The mark: the first turn round the other figure where a step is clear
  // at chest height (not into a car, a wall or a hedge).
  const glm::vec3 chest(0.f, 1.1f, 0.f);
  for (float turn : {0.f, 35.f, -35.f, 70.f, -70.f, 110.f, -110.f, 150.f, -150.f, 180.f}) {
    const glm::vec3 d = Turned(dir, turn);
    if (free(other + chest, other + chest + d * kStep) >= kStep - 1e-3f) {
      dir = d;
      break;
    }
  }

  Stage s;
  s.playerMark = other + dir * kStep;
  s.playerMark.y = other.y;
  s.playerYaw = YawOf(-dir);
  s.otherYaw = YawOf(dir);
  const glm::vec3 faceA = other + kUp * kFaceHeight, faceB = s.playerMark + kUp * kFaceHeight;
  const glm::vec3 mid = (faceA + faceB) * 0.5f;
  s.look = mid - kUp * 0.15f;

  // The camera: square to the line between the two first, then swung
  // towards either face; the place whose sight of both faces is longest.
  float best = -1.f;
  glm::vec3 bestOut = Turned(dir, 90.f);
  for (float turn : {90.f, -90.f, 60.f, -60.f, 120.f, -120.f, 35.f, -35.f, 145.f, -145.f}) {
    const glm::vec3 out = Turned(dir, turn);
    const glm::vec3 wanted = mid + out * kDistance + kUp * 0.25f;
    const float arm = std::min(free(mid, wanted), kDistance);
    const glm::vec3 eye = mid + (wanted - mid) * (arm / kDistance);
    // Both faces in clear sight from there, too.
    const float sightA = glm::length(eye - faceA), sightB = glm::length(eye - faceB);
    const bool seesA = free(faceA, eye) >= sightA - 0.05f, seesB = free(faceB, eye) >= sightB - 0.05f;
    const float score = (seesA && seesB) ? arm : arm * 0.25f;
    if (score > best + 0.05f) {
      best = score;
      s.eye = eye;
      s.clearance = arm;
      bestOut = out;
    }
    if (arm >= kDistance - 0.05f && seesA && seesB) break;  // the whole way clear: take it
  }
  // Hemmed in all round: never in the faces, look down on the two instead.
  if (s.clearance < kShortest) s.eye = mid + bestOut * kShortest + kUp * 1.2f;
  return s;
}

void TalkShot::Apply(eng::SceneObject* player, eng::SceneObject* other, eng::SceneObject* camera) {
  if (!player || !other || !camera) return;
  eng::CameraBoom boom;
  boom.radius = 0.25f;
  boom.staticOnly = false;  // a parked car blocks the view as a wall does
  const FreeLength free = [&boom](const glm::vec3& from, const glm::vec3& to) { return boom.FreeLength(from, to); };
  eng::Transform& o = other->transform();
  const glm::vec3 facing = o.forward();
  const Stage s = Plan(o.position(), YawOf(facing), player->transform().position(), free);
  o.SetRotation(ScenePlaces::Yaw(s.otherYaw));
  player->transform().SetPositionAndRotation(s.playerMark, ScenePlaces::Yaw(s.playerYaw));
  camera->transform().SetPositionAndRotation(s.eye, glm::quatLookAt(glm::normalize(s.look - s.eye), kUp));
}

}  // namespace game
