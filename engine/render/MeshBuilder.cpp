/*
 * Merges parts into one growing mesh, transforming their vertices and normals and shifting their
 * indices past the vertices already held. The overload taking position, rotation and scale builds
 * a matrix and hands it to the matrix overload.
 */
#include "engine/render/MeshBuilder.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace eng {

MeshBuilder& MeshBuilder::Add(const MeshData& part, const glm::mat4& transform,
                              const glm::vec4& color) {
  const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
  const glm::mat3 linear(transform);
  // The inverse transpose keeps normals perpendicular to their faces under uneven scale; the loop
  // below restores unit length.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;

  mesh_.positions.reserve(mesh_.positions.size() + part.positions.size());
  for (size_t i = 0; i < part.positions.size(); ++i) {
    mesh_.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
    // A missing or zero-length normal becomes +Y, so normals stay one per position.
    glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
    float len = glm::length(n);
    mesh_.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
    mesh_.colors.push_back(part.HasColors() && i < part.colors.size() ? part.colors[i] * color : color);
  }
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
    if (mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
  }
  return *this;
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, const glm::vec3& position,
                              const glm::quat& rotation, const glm::vec3& scale,
                              const glm::vec4& color) {
  // Scale applies first, then rotation, then translation, so scale follows the part's own axes.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                glm::scale(glm::mat4(1.0f), scale);
  return Add(part, m, color);
}

MeshData MeshBuilder::Build() {
  MeshData out = std::move(mesh_);
  // A moved-from vector has no guaranteed contents, so this reset is what empties the builder.
  mesh_ = MeshData{};
  return out;
}

void MeshBuilder::Clear() { mesh_ = MeshData{}; }

}  // namespace eng
