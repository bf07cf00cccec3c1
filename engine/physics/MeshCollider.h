#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace eng {

class Mesh;
struct MeshData;

// Triangles as a collider: ramps, kerbs, terrain. On a static body (or a
// kinematic one) the triangles are kept as they are; on a dynamic body, or as
// a trigger, their convex hull is used. The geometry comes from `sharedMesh`,
// else from data given with SetMeshData, else from the object's MeshRenderer.
class MeshCollider : public Collider {
 public:
  ~MeshCollider() override;
  std::shared_ptr<Mesh> sharedMesh;

  void SetMeshData(MeshData data);

  ShapeKey Key() const override;
  bool BuildShape(const glm::vec3& scale, ShapeDesc& out) const override;

 private:
  const MeshData* Source() const;
  std::shared_ptr<const MeshData> data_;
};

}  // namespace eng
