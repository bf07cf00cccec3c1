#pragma once
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "engine/physics/LayerMask.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// Scene-level physics queries and settings for game code.
class Physics {
 public:
  struct Hit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // when the collider belongs to one
    Transform* transform() const;    // the body's, else the collider's
  };

  // The first collider along the ray within `maxDistance` on the layers of
  // `layerMask` (triggers only if asked). The scene is synced first, so a
  // transform moved this frame is seen where it is.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, Hit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = false);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);

  // The collision matrix: bodies on layers a and b pass through each other (and never trigger) when ignored.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
};

}  // namespace eng
