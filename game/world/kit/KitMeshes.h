#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace eng {
class MeshRenderer;
class SceneObject;
}  // namespace eng

namespace game {

// The kit's mesh assets: one shared Mesh per model variant, made on first use
// and kept for the run, so a whole town draws from a bounded set of meshes.
class KitMeshes {
 public:
  // The mesh cached under `key`, made by `make` the first time.
  static std::shared_ptr<eng::Mesh> Get(const std::string& key, const std::function<eng::MeshData()>& make);
  static bool Has(const std::string& key);
  static std::size_t CachedCount();
  static void Clear();

  // Puts a renderer for `mesh` on `object`.
  static eng::MeshRenderer* Draw(eng::SceneObject* object, std::shared_ptr<eng::Mesh> mesh,
                            const glm::vec4& color = glm::vec4(1.f), bool isStatic = true,
                            bool castShadows = true, const glm::vec3& emissive = glm::vec3(0.f));
  // A named child at a local position and yaw (degrees) drawing `mesh`.
  static eng::SceneObject* Part(eng::SceneObject* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                           const glm::vec4& color = glm::vec4(1.f), const glm::vec3& localPosition = glm::vec3(0.f),
                           float yawDegrees = 0.f, bool isStatic = true, bool castShadows = true,
                           const glm::vec3& emissive = glm::vec3(0.f));
  // An empty named child (a pivot, a group or a marker point).
  static eng::SceneObject* Child(eng::SceneObject* parent, const std::string& name,
                            const glm::vec3& localPosition = glm::vec3(0.f), float yawDegrees = 0.f);
};

}  // namespace game
