/*
 * Stores a box as centre and full size and derives the corners on demand for its tests and merges;
 * size must not be negative, or min() and max() swap.
 */
#pragma once
#include <glm/glm.hpp>

namespace eng {

// An axis-aligned box in world space: what a collider covers.
struct Bounds {
  glm::vec3 center{0.f};
  glm::vec3 size{0.f};

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& s) : center(c), size(s) {}
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  glm::vec3 extents() const { return size * 0.5f; }
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
  bool Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // Boxes that only touch count as intersecting, as the comparisons include equality.
  bool Intersects(const Bounds& o) const {
    const glm::vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
  }
  // A default Bounds is a point at the origin and would pull the union there, so start from the
  // first real box.
  void Encapsulate(const Bounds& o) { *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }
};

}  // namespace eng
