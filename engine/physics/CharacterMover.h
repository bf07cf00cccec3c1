#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"

namespace eng {

class PhysicsWorld;

struct CharacterMoverSettings {
  float radius = 0.3f;
  float height = 1.8f;        // total, caps included
  float stepOffset = 0.35f;   // tallest kerb or stair it walks up
  float maxSlopeDeg = 45.f;   // steepest ground it stands on
  float skinWidth = 0.02f;    // gap kept to obstacles
  int layer = 0;
  void* user = nullptr;
  std::uint64_t userId = 0;
};

// The on-foot player: an upright capsule moved with shape sweeps (no
// simulation of its own), so it never tunnels through walls, walks up ramps,
// steps up kerbs and knows whether it stands on ground. It keeps a kinematic
// capsule body in the world so triggers see it and it pushes loose objects.
// Position() is the bottom of the capsule (the feet). Destroy it before its world.
class CharacterMover {
 public:
  CharacterMover(PhysicsWorld& world, const CharacterMoverSettings& settings, const glm::vec3& feet);
  ~CharacterMover();
  CharacterMover(const CharacterMover&) = delete;
  CharacterMover& operator=(const CharacterMover&) = delete;

  // Call once per physics step, before PhysicsWorld::Step. `velocity`'s
  // horizontal part is what the player asks for; gravity is added here.
  void Move(const glm::vec3& velocity, float dt);
  void Jump(float upSpeed);
  void Teleport(const glm::vec3& feet);
  void SetEnabled(bool enabled);

  glm::vec3 Position() const { return center_ - glm::vec3(0.f, settings_.height * 0.5f, 0.f); }
  glm::vec3 Velocity() const { return velocity_; }
  bool IsGrounded() const { return grounded_; }
  glm::vec3 GroundNormal() const { return groundNormal_; }
  BodyHandle Body() const { return body_; }
  const CharacterMoverSettings& Settings() const { return settings_; }

 private:
  bool Sweep(const glm::vec3& from, const glm::vec3& to, SweepHit& hit) const;
  void Depenetrate();
  void SlideHorizontal(glm::vec3 move);
  bool Walkable(const glm::vec3& normal) const;
  bool StandsOnEdge(const SweepHit& hit, glm::vec3& surfaceNormal) const;

  PhysicsWorld& world_;
  CharacterMoverSettings settings_;
  BodyHandle body_;
  std::uint32_t mask_ = ~0u;
  glm::vec3 center_{0.f};
  glm::vec3 velocity_{0.f};
  float verticalSpeed_ = 0.f;
  bool grounded_ = false;
  bool enabled_ = true;
  glm::vec3 groundNormal_{0.f, 1.f, 0.f};
  float groundHeight_ = 0.f;  // of the last walkable surface stood on: edges count up to a step above it
  std::vector<Penetration> contacts_;
};

}  // namespace eng
