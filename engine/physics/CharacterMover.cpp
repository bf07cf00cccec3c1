/*
 * Moves an upright capsule by sweeping it through the world and stopping short of what it meets.
 * Move keeps a fixed order: push out of overlaps, add gravity, lift by a step, slide sideways,
 * rise, then sweep down for ground, and finally hand the new centre to the kinematic body.
 * grounded_ and verticalSpeed_ carry over between calls and decide whether the step lift and the
 * ground snap apply. The queries share mask_, which Move refreshes before the first of them.
 */
#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {
constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;
const glm::quat kUpright{1.f, 0.f, 0.f, 0.f};
}  // namespace

CharacterMover::CharacterMover(PhysicsWorld& world, const CharacterMoverSettings& settings, const glm::vec3& feet)
    : world_(world), settings_(settings) {
  // The radius is settled first because the other limits depend on it: 0.3 requires a height of at
  // least 0.6 and a skin of at most 0.15.
  settings_.radius = std::max(settings_.radius, 0.05f);
  settings_.height = std::max(settings_.height, 2.f * settings_.radius);
  settings_.stepOffset = std::max(settings_.stepOffset, 0.f);
  settings_.skinWidth = std::clamp(settings_.skinWidth, 0.001f, settings_.radius * 0.5f);
  center_ = feet + glm::vec3(0.f, settings_.height * 0.5f, 0.f);
  groundHeight_ = feet.y;

  ShapeDesc capsule;
  capsule.type = ShapeType::Capsule;
  capsule.radius = settings_.radius;
  capsule.height = settings_.height;
  capsule.user = settings_.user;
  capsule.userId = settings_.userId;
  BodyDesc desc;
  desc.shapes.push_back(capsule);
  desc.position = center_;
  desc.isKinematic = true;
  desc.layer = settings_.layer;
  desc.user = settings_.user;
  desc.userId = settings_.userId;
  body_ = world_.CreateBody(desc);
}

CharacterMover::~CharacterMover() { world_.DestroyBody(body_); }

// For 45 degrees the normal's y must reach about 0.707; the slack keeps a slope right at the limit
// walkable despite rounding.
bool CharacterMover::Walkable(const glm::vec3& normal) const {
  return normal.y >= std::cos(glm::radians(settings_.maxSlopeDeg)) - 1e-4f;
}

bool CharacterMover::Sweep(const glm::vec3& from, const glm::vec3& to, SweepHit& hit) const {
  return world_.SweepCapsule(from, to, settings_.radius, settings_.height, mask_, body_, hit);
}

// A steep contact under the capsule may be the rim of a walkable top (a kerb
// being stepped onto, a stair being left): then it stands on that top.
bool CharacterMover::StandsOnEdge(const SweepHit& hit, glm::vec3& surfaceNormal) const {
  // A contact more than a step above the last ground is refused, so the rim of a tall obstacle
  // doesn't count as a kerb.
  if (hit.point.y > groundHeight_ + settings_.stepOffset + 0.01f) return false;
  glm::vec3 out(hit.normal.x, 0.f, hit.normal.z);
  if (glm::length(out) < 1e-4f) return false;
  out = glm::normalize(out);
  // Looks 2 cm inwards from the contact, from 5 cm above it to 5 cm below. A top more than 3 cm
  // off the contact's height is taken as a different surface.
  glm::vec3 probe = hit.point - out * 0.02f + glm::vec3(0.f, 0.05f, 0.f);
  auto ray = world_.Raycast(probe, glm::vec3(0.f, -1.f, 0.f), 0.1f, mask_, false, body_);
  if (!ray || !Walkable(ray->normal) || std::fabs(ray->point.y - hit.point.y) > 0.03f) return false;
  surfaceNormal = ray->normal;
  return true;
}

// Whatever moved into the capsule since the last step (a car, a door) pushes it out.
void CharacterMover::Depenetrate() {
  // Resolves only the deepest overlap, then queries again, since one push changes the other
  // overlaps too.
  for (int i = 0; i < kDepenetrateIterations; ++i) {
    contacts_.clear();
    if (world_.CapsulePenetrations(center_, settings_.radius, settings_.height, mask_, body_, contacts_) == 0) return;
    const Penetration* deepest = &contacts_[0];
    for (const auto& c : contacts_)
      if (c.depth > deepest->depth) deepest = &c;
    if (deepest->depth < 1e-4f) return;
    center_ += deepest->normal * (deepest->depth + 1e-3f);
  }
}

// Moves along `move`, sliding along what it meets: walls keep it horizontal,
// walkable slopes lead it up.
void CharacterMover::SlideHorizontal(glm::vec3 move) {
  for (int i = 0; i < kSlideIterations; ++i) {
    float len = glm::length(move);
    if (len < 1e-6f) return;
    SweepHit hit;
    if (!Sweep(center_, center_ + move, hit)) {
      center_ += move;
      return;
    }
    glm::vec3 dir = move / len;
    float travelled = std::max(0.f, hit.fraction * len - settings_.skinWidth);
    center_ += dir * travelled;
    glm::vec3 rest = dir * (len - travelled);
    glm::vec3 n = hit.normal;
    if (!Walkable(n)) {
      // Without y a steep slope acts as an upright wall, so walking into it can't climb it. A
      // normal with no sideways part, such as a flat ceiling's, ends the slide.
      n.y = 0.f;
      if (glm::length(n) < 1e-4f) return;
      n = glm::normalize(n);
    }
    // Removes the part going into the surface: rest (0.06, 0, 0.04) against normal (-1, 0, 0)
    // leaves (0, 0, 0.04).
    move = rest - n * glm::dot(rest, n);
  }
}

void CharacterMover::Move(const glm::vec3& velocity, float dt) {
  // This form also rejects a NaN dt; the division at the end needs a positive one.
  if (!(dt > 0.f) || !enabled_) return;
  mask_ = world_.LayerCollisionMask(settings_.layer);
  const glm::vec3 start = center_;
  Depenetrate();

  const bool wasGrounded = grounded_;
  if (grounded_ && verticalSpeed_ < 0.f) verticalSpeed_ = 0.f;
  verticalSpeed_ += world_.Gravity().y * dt;

  // Up by a step, across, then down again: kerbs and stairs are climbed
  // because the sideways sweep passes over them.
  const glm::vec3 across(velocity.x * dt, 0.f, velocity.z * dt);
  float stepUp = 0.f;
  SweepHit hit;
  if (wasGrounded && glm::length(across) > 1e-6f && settings_.stepOffset > 0.f) {
    stepUp = settings_.stepOffset;
    if (Sweep(center_, center_ + glm::vec3(0.f, stepUp, 0.f), hit))
      stepUp = std::max(0.f, hit.fraction * settings_.stepOffset - settings_.skinWidth);
    center_.y += stepUp;
  }
  SlideHorizontal(across);

  if (verticalSpeed_ > 0.f) {
    float rise = verticalSpeed_ * dt;
    if (Sweep(center_, center_ + glm::vec3(0.f, rise, 0.f), hit)) {
      center_.y += std::max(0.f, hit.fraction * rise - settings_.skinWidth);
      verticalSpeed_ = 0.f;  // head hit something
    } else {
      center_.y += rise;
    }
  }

  const float fall = std::max(0.f, -verticalSpeed_ * dt);
  // Reaching a step further down keeps the capsule grounded on descending stairs and ramps. Jump
  // clears grounded_, so a jump isn't pulled back.
  const float snap = (wasGrounded && verticalSpeed_ <= 0.f) ? settings_.stepOffset : 0.f;
  // Includes undoing the lift. With stepUp 0.35, fall 0.004 and snap 0.35 the sweep covers 0.704,
  // but a miss lowers the capsule by only 0.354.
  const float down = stepUp + fall + snap;
  grounded_ = false;
  if (down > 0.f) {
    if (Sweep(center_, center_ - glm::vec3(0.f, down, 0.f), hit)) {
      float d = std::max(0.f, hit.fraction * down - settings_.skinWidth);
      center_.y -= d;
      glm::vec3 surface;
      if (Walkable(hit.normal) || StandsOnEdge(hit, surface)) {
        grounded_ = true;
        if (Walkable(hit.normal)) {
          groundNormal_ = hit.normal;
          groundHeight_ = hit.point.y;
        } else {
          // groundHeight_ stays as it was, so a chain of edges can't raise the limit StandsOnEdge
          // measures from.
          groundNormal_ = surface;
        }
        verticalSpeed_ = 0.f;
      } else {
        // Too steep to stand on: slide down along it with what is left of the drop.
        glm::vec3 rest(0.f, -(down - d), 0.f);
        // Keeps only the part along the slope: normal (0.8, 0.6, 0) turns rest (0, -0.1, 0) into
        // (0.048, -0.064, 0).
        glm::vec3 slide = rest - hit.normal * glm::dot(rest, hit.normal);
        float len = glm::length(slide);
        SweepHit along;
        if (len > 1e-6f) {
          if (!Sweep(center_, center_ + slide, along))
            center_ += slide;
          else
            center_ += slide / len * std::max(0.f, along.fraction * len - settings_.skinWidth);
        }
      }
    } else {
      center_.y -= stepUp + fall;  // nothing within a step below: falling
    }
  }
  if (!grounded_) groundNormal_ = glm::vec3(0.f, 1.f, 0.f);

  world_.MoveKinematic(body_, center_, kUpright);
  // Taken from the distance really covered, so a walk blocked by a wall reads as about zero.
  velocity_ = (center_ - start) / dt;
}

// Only sets the speed; the next Move does the rising, with no step lift or snap because grounded_
// is now false.
void CharacterMover::Jump(float upSpeed) {
  if (!grounded_) return;
  verticalSpeed_ = upSpeed;
  grounded_ = false;
}

// Also restarts the edge limit from the new feet. The capsule counts as airborne until the next
// Move finds ground.
void CharacterMover::Teleport(const glm::vec3& feet) {
  center_ = feet + glm::vec3(0.f, settings_.height * 0.5f, 0.f);
  groundHeight_ = feet.y;
  verticalSpeed_ = 0.f;
  velocity_ = glm::vec3(0.f);
  grounded_ = false;
  world_.SetPose(body_, center_, kUpright);
}

void CharacterMover::SetEnabled(bool enabled) {
  enabled_ = enabled;
  world_.SetEnabled(body_, enabled);
}

}  // namespace eng
