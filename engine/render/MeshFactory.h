#pragma once
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace eng {

// Code-generated low-poly shapes, centred on the origin (the plane lies on
// y = 0), Y up, flat-shaded (one normal per face), counter-clockwise triangles
// seen from outside. Sizes are full extents, not half extents.
class MeshFactory {
 public:
  static MeshData Box(const glm::vec3& size = glm::vec3(1.0f));
  // A flat rectangle in the XZ plane facing +Y: `width` along X, `depth` along Z.
  static MeshData Plane(float width = 1.0f, float depth = 1.0f);
  // Axis along Y; `height` is the full height, caps included.
  static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);
  // A cone (or a frustum when topRadius > 0), axis along Y.
  static MeshData Cone(float bottomRadius = 0.5f, float topRadius = 0.0f, float height = 1.0f,
                       int segments = 12);
  static MeshData Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
  // Axis along Y; `height` is the full height including both caps (at least 2 * radius).
  static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                          int capRings = 3);
  // A box whose edges and corners are rounded with `radius` (clamped to half the
  // smallest extent) in `segments` steps per quarter circle.
  static MeshData RoundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.1f,
                             int segments = 2);
};

}  // namespace eng
