#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavBuildInput.h"

namespace eng {

class NavMeshPath;
class NavMeshSurface;
class NavSurface;
class Scene;

// The navigation mesh of the loaded scenes, for game code: path queries on
// the surface baked last (see NavMeshSurface), and the bake of a scene.
class NavMesh {
 public:
  // Corners from `from` to `to` along the surface (both ends, snapped to it,
  // included). False and empty when there is no surface, an end is off it
  // (beyond 2 m across, 4 m up or down) or `to` cannot be reached: callers
  // keep what they had (the route line stays as it was).
  static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
  static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
  // The nearest point of the surface within `maxDistance` of p.
  static bool SamplePosition(const glm::vec3& p, float maxDistance, glm::vec3& hit);

  // For a scene builder, once its objects are placed: gathers the walkable
  // colliders and the nav obstacles now, and bakes them while the scene loads
  // (on the loader's worker thread when loaded asynchronously). The surface
  // sits on an object "NavMeshSurface" of the scene. Called on a live scene it
  // bakes at once.
  static NavMeshSurface* BakeScene(Scene& scene, const NavBuildSettings& settings = {});
  // What BakeScene bakes: walkable colliders as ground (boxes solid with a
  // walkable top, meshes as surface), nav obstacles filled solid. Triggers and
  // switched-off colliders are left out.
  static void Gather(const Scene& scene, NavBuildInput& out);

  // The surface queries use: the one baked last among the loaded scenes.
  static std::shared_ptr<const NavSurface> Active();

 private:
  friend class NavMeshSurface;
  static void Register(NavMeshSurface* surface);
  static void Unregister(NavMeshSurface* surface);
};

}  // namespace eng
