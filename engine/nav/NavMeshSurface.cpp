/*
 * Holds one scene's baked surface behind a shared pointer and rebakes it on request. Bake gathers
 * the scene's colliders, builds a new NavSurface from them and swaps it in. Enabling and disabling
 * register and unregister the component with NavMesh, which hands out the surface for queries.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"

namespace eng {

ENG_REFLECTION(NavMeshSurface) {
  t.Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
      .Field("cellSize", &NavMeshSurface::cellSize)
      .Property("isBaked", [](NavMeshSurface& s) { return Value(s.isBaked()); })
      .Op("Bake", &NavMeshSurface::Bake);
}

// Starts with an empty, unbaked surface, so surface() is not null before the first bake.
NavMeshSurface::NavMeshSurface() : surface_(std::make_shared<NavSurface>()) {}

// Copies the pointer, not the mesh; a later Bake on either component replaces only its own
// pointer.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& o)
    : Component(o),
      agentRadius(o.agentRadius),
      agentHeight(o.agentHeight),
      agentMaxClimb(o.agentMaxClimb),
      agentMaxSlope(o.agentMaxSlope),
      cellSize(o.cellSize),
      surface_(o.surface_) {}

NavMeshSurface::~NavMeshSurface() = default;

// Carries over these five values; the rest of NavBuildSettings stays at its defaults.
NavBuildSettings NavMeshSurface::Settings() const {
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlopeDeg = agentMaxSlope;
  s.cellSize = cellSize;
  return s;
}

void NavMeshSurface::ApplySettings(const NavBuildSettings& s) {
  agentRadius = s.agentRadius;
  agentHeight = s.agentHeight;
  agentMaxClimb = s.agentMaxClimb;
  agentMaxSlope = s.agentMaxSlopeDeg;
  cellSize = s.cellSize;
}

bool NavMeshSurface::Bake() {
  Scene* scene = gameObject().scene();
  if (!scene) return false;
  NavBuildInput input;
  input.settings = Settings();
  NavMesh::Gather(*scene, input);
  // Agents keep the surface they plan on; bake a fresh one so theirs stays valid.
  auto fresh = std::make_shared<NavSurface>();
  const bool ok = fresh->Bake(input);
  surface_ = std::move(fresh);
  // Comes after the swap so that NavMesh sees the new surface; a disabled component is left to
  // OnEnable.
  if (isActiveAndEnabled()) NavMesh::Register(this);
  return ok;
}

bool NavMeshSurface::isBaked() const { return surface_ && surface_->IsBaked(); }
std::shared_ptr<const NavSurface> NavMeshSurface::surface() const { return surface_; }

void NavMeshSurface::OnEnable() { NavMesh::Register(this); }
void NavMeshSurface::OnDisable() { NavMesh::Unregister(this); }

}  // namespace eng
