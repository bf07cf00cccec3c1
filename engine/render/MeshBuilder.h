#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshData.h"

namespace eng {

// Assembles one mesh from transformed, coloured parts (a car from its body,
// cabin and wheels; a building from its blocks). The result always carries
// per-vertex colours: a part's own colours multiplied by the colour it is
// added with. A mirroring transform keeps the triangles facing outwards.
class MeshBuilder {
 public:
  MeshBuilder& Add(const MeshData& part, const glm::mat4& transform,
                   const glm::vec4& color = glm::vec4(1.0f));
  MeshBuilder& Add(const MeshData& part, const glm::vec3& position,
                   const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                   const glm::vec3& scale = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));

  const MeshData& Mesh() const { return mesh_; }
  // Hands the mesh over and leaves the builder empty.
  MeshData Build();
  void Clear();

 private:
  MeshData mesh_;
};

}  // namespace eng
