#pragma once
#include <glm/glm.hpp>

namespace eng {

// The arm a third-person camera hangs on, from the point it looks at (the
// pivot) out to where it wants to be. A sphere the size of the lens swept
// along the arm against the static world (buildings, walls, the ground;
// never cars or people) keeps it out of geometry: the arm pulls in at once
// when something comes between and eases back out once the way is clear.
// Plain value: each camera keeps one.
class CameraBoom {
 public:
  float radius = 0.3f;        // m the lens keeps from walls
  float easeOutSpeed = 6.f;   // m/s the arm grows back at
  float shortest = 0.2f;      // m: the arm is never shorter
  // Off: cars and people stop the arm too (a shot that must see two faces).
  bool staticOnly = true;

  // Where the camera goes this frame for an arm from `pivot` to `wanted`.
  // Snap (or the first call) takes the free length at once.
  glm::vec3 Place(const glm::vec3& pivot, const glm::vec3& wanted, float dt, bool snap = false);
  // How much of the arm from `pivot` to `wanted` is free of the static world, m.
  float FreeLength(const glm::vec3& pivot, const glm::vec3& wanted) const;
  // The arm's length after the last Place, m (-1 before the first).
  float length() const { return length_; }
  void Reset() { length_ = -1.f; }

 private:
  float length_ = -1.f;
  bool held_ = false;  // shorter than asked for after the last Place
};

}  // namespace eng
