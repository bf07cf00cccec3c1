#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// A mesh on the CPU: triangle list with one normal per vertex. Generated shapes
// do not share vertices between faces, so every triangle is flat-shaded.
// `colors` is either empty (the draw item's colour is used alone) or holds one
// colour per vertex, multiplied with the draw item's colour.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  bool HasColors() const { return !colors.empty(); }
  bool Empty() const { return positions.empty() || indices.empty(); }

  // Axis-aligned bounds of the positions (both zero for an empty mesh).
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

  // Consistent: normals (and colours, if any) match the positions one to one,
  // indices are whole triangles and in range.
  bool IsValid() const;
};

}  // namespace eng
