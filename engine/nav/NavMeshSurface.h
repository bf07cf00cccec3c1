#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavBuildInput.h"

namespace eng {

class NavSurface;

// Holds a scene's baked navigation surface (NavMesh::BakeScene puts one in
// each scene it bakes) and the settings it is baked with.
class NavMeshSurface : public Component {
 public:
  NavMeshSurface();
  NavMeshSurface(const NavMeshSurface& other);  // a copy shares the baked surface
  ~NavMeshSurface() override;

  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.f;  // degrees
  float cellSize = 0.3f;

  // Bakes now, on this thread, from the colliders of this object's scene.
  bool Bake();
  bool isBaked() const;
  std::shared_ptr<const NavSurface> surface() const;
  NavBuildSettings Settings() const;
  void ApplySettings(const NavBuildSettings& s);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;
  std::shared_ptr<NavSurface> surface_;
};

}  // namespace eng
