#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavBuildInput.h"

namespace eng {

// The walkable surface of a scene (Recast bakes it, Detour answers queries).
// Bake touches no globals, so a scene load can run it on a worker thread;
// don't query the same NavSurface while it bakes. Queries are for one thread at
// a time (they share one search buffer).
class NavSurface {
 public:
  NavSurface();
  ~NavSurface();
  NavSurface(const NavSurface&) = delete;
  NavSurface& operator=(const NavSurface&) = delete;

  // Replaces the current surface; on failure (logged) the mesh is left empty.
  bool Bake(const NavBuildInput& input);
  void Clear();
  bool IsBaked() const;

  // Corner points from `from` to `to` along the surface (both ends included);
  // empty when there is no path. Ends off the mesh snap to the nearest
  // polygon within the snap range (2 m across, 4 m up/down); beyond it, or
  // when `to` cannot be reached from `from`: no path.
  std::vector<glm::vec3> CalculatePath(const glm::vec3& from, const glm::vec3& to) const;
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;
  // Nearest point of the surface within `range` of p.
  bool SamplePosition(const glm::vec3& p, float range, glm::vec3& out) const;
  // Height of the surface under (or over) p, looked up within the snap range.
  bool SurfaceHeight(const glm::vec3& p, float& height) const;

  void SetSnapRange(const glm::vec3& halfExtents);
  glm::vec3 SnapRange() const;

  struct Stats {
    int tiles = 0;
    int polygons = 0;
    double bakeMs = 0.0;
  };
  Stats LastBake() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
