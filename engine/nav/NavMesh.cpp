/*
 * Answers path and position queries from one active surface and collects scene colliders as input
 * for baking. Surfaces are registered in a shared list whose latest baked entry serves the
 * queries. BakeScene creates a surface, then either bakes at once or gathers the geometry and
 * leaves the bake to a load job.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"

namespace eng {
namespace {

// Enabled surfaces, the one baked or enabled last at the back.
std::vector<Ref<NavMeshSurface>>& Registered() {
  static std::vector<Ref<NavMeshSurface>> list;
  return list;
}

void AddCollider(const Collider& c, NavBuildInput& out) {
  const Transform& t = c.transform();
  ShapeDesc s;
  // The scale goes in here, so the cases below apply only rotation and position.
  if (!c.BuildShape(t.lossyScale(), s)) return;
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  switch (s.type) {
    case ShapeType::Box: {
      NavBox b;
      b.center = pos + rot * s.center;
      b.halfExtents = s.halfExtents;
      b.rotation = glm::normalize(rot * s.rotation);
      b.walkableTop = c.walkable;
      out.boxes.push_back(b);
      break;
    }
    case ShapeType::Mesh: {
      // The shape's indices count from its own first vertex: with 8 vertices already gathered, its
      // index 0 becomes 8.
      const auto base = static_cast<std::uint32_t>(out.vertices.size());
      for (const auto& v : s.vertices) out.vertices.push_back(pos + rot * (s.center + s.rotation * v));
      for (auto i : s.indices) out.indices.push_back(base + i);
      // Keeps one flag per triangle. With 4 triangles present and 2 added, the list grows to 6 and
      // the fill rewrites only the last 2.
      out.walkable.resize(out.indices.size() / 3, 1);
      std::fill(out.walkable.begin() + static_cast<std::ptrdiff_t>((out.indices.size() - s.indices.size()) / 3),
                out.walkable.end(), c.walkable ? 1 : 0);
      break;
    }
    case ShapeType::Sphere:
    case ShapeType::Capsule: {
      // Round shapes go in as their bounding box. The box takes no rotation, because the bounds
      // are used as they stand in world space.
      const Bounds bb = c.bounds();
      NavBox b;
      b.center = bb.center;
      b.halfExtents = bb.extents();
      b.walkableTop = c.walkable;
      out.boxes.push_back(b);
      break;
    }
  }
}

}  // namespace

void NavMesh::Register(NavMeshSurface* surface) {
  auto& list = Registered();
  // Removing an earlier entry first means that registering again moves the surface to the back,
  // where Active looks first. Empty references are cleared out on the way.
  std::erase_if(list, [surface](const Ref<NavMeshSurface>& r) { return !r || r.get() == surface; });
  list.emplace_back(surface);
}

void NavMesh::Unregister(NavMeshSurface* surface) {
  std::erase_if(Registered(), [surface](const Ref<NavMeshSurface>& r) { return !r || r.get() == surface; });
}

std::shared_ptr<const NavSurface> NavMesh::Active() {
  auto& list = Registered();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (NavMeshSurface* s = it->get(); s && s->isBaked()) return s->surface();
  // A query from a hook that runs before the surface's object was switched on
  // (an earlier object's Awake): look among the loaded scenes.
  std::shared_ptr<const NavSurface> found;
  // No break here: with several baked surfaces, the last one met is used.
  for (NavMeshSurface* s : SceneObject::FindObjectsOfType<NavMeshSurface>())
    if (s->isBaked()) found = s->surface();
  return found;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
  // Cleared first, so a query without an active surface doesn't leave an old path behind.
  corners.clear();
  auto surface = Active();
  return surface && surface->CalculatePath(from, to, corners);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
  return CalculatePath(from, to, path.corners);
}

bool NavMesh::SamplePosition(const glm::vec3& p, float maxDistance, glm::vec3& hit) {
  auto surface = Active();
  return surface && surface->SamplePosition(p, maxDistance, hit);
}

void NavMesh::Gather(const Scene& scene, NavBuildInput& out) {
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    // A collider that is not walkable but is a navObstacle still goes in, and its shape then
    // blocks.
    for (const Collider* c : o->GetComponents<Collider>())
      if (c->enabled() && !c->isTrigger && !c->OwnsBody() && (c->walkable || c->navObstacle)) AddCollider(*c, out);
  }
}

NavMeshSurface* NavMesh::BakeScene(Scene& scene, const NavBuildSettings& settings) {
  NavMeshSurface* surface = scene.CreateObject("NavMeshSurface")->AddComponent<NavMeshSurface>();
  surface->ApplySettings(settings);
  if (scene.isLive()) {
    surface->Bake();
    return surface;
  }
  // Geometry now, on the main thread; the bake on the loader's thread. The
  // job touches only its own input and the surface object it fills.
  auto input = std::make_shared<NavBuildInput>();
  input->settings = surface->Settings();
  Gather(scene, *input);
  // The job shares ownership of the surface data, so its target stays alive even if the component
  // is gone before the bake runs.
  std::shared_ptr<NavSurface> target = surface->surface_;
  scene.AddLoadJob([input, target](const std::function<void(float)>& progress) {
    input->progress = progress;
    target->Bake(*input);
    // Drops the loader's callback once the bake is over, so the input doesn't hold on to it.
    input->progress = nullptr;
  });
  // Here the surface goes back to the caller with its bake still queued, unlike in a live scene,
  // where Bake has already been called.
  return surface;
}

}  // namespace eng
