/*
 * Picks a source of triangles and turns it into a shape for the physics world. Key and BuildShape
 * both ask Source, so the key names the same geometry that a build would use.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

ENG_REFLECTION(MeshCollider) { t.Base<Collider>(); }

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMeshData(MeshData data) { data_ = std::make_shared<const MeshData>(std::move(data)); }

const MeshData* MeshCollider::Source() const {
  if (sharedMesh) return &sharedMesh->data();
  if (data_) return data_.get();
  if (const auto* r = gameObject().GetComponent<MeshRenderer>(); r && r->mesh) return &r->mesh->data();
  return nullptr;
}

Collider::ShapeKey MeshCollider::Key() const {
  ShapeKey k;
  k.type = static_cast<int>(ShapeType::Mesh);
  // An address, not the content: SetMeshData makes a new object and so a new key, while edits
  // inside the same MeshData leave the key as it was.
  k.mesh = Source();
  return k;
}

bool MeshCollider::BuildShape(const glm::vec3& scale, ShapeDesc& out) const {
  const MeshData* d = Source();
  if (!d || d->Empty()) return false;
  out = ShapeDesc{};
  out.type = ShapeType::Mesh;
  out.vertices.reserve(d->positions.size());
  // The offset comes before the scale: p (1,0,0) with center (0,1,0) and scale 2 gives (2,2,0).
  for (const auto& p : d->positions) out.vertices.push_back((p + center) * scale);
  out.indices = d->indices;
  return true;
}

}  // namespace eng
