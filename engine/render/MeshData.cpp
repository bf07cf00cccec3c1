/*
 * Scans the vertex and index arrays to find a mesh's bounds and check that the arrays agree.
 */
#include "engine/render/MeshData.h"

#include <glm/common.hpp>

namespace eng {

glm::vec3 MeshData::BoundsMin() const {
  if (positions.empty()) return glm::vec3(0.0f);
  // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away from
  // it.
  glm::vec3 m = positions[0];
  for (const glm::vec3& p : positions) m = glm::min(m, p);
  return m;
}

glm::vec3 MeshData::BoundsMax() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 m = positions[0];
  for (const glm::vec3& p : positions) m = glm::max(m, p);
  return m;
}

bool MeshData::IsValid() const {
  if (normals.size() != positions.size()) return false;
  if (!colors.empty() && colors.size() != positions.size()) return false;
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= positions.size()) return false;
  return true;
}

}  // namespace eng
