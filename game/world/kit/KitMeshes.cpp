/*
 * Keeps a process-wide mesh cache, guarded by one mutex, and has small helpers that put meshes
 * into the scene. A caller gets a shared mesh by key and hands it to Part, which makes a Child and
 * then Draws on it.
 */
#include "game/world/kit/KitMeshes.h"

#include <map>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

struct Cache {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<eng::Mesh>> meshes;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

}  // namespace

// The lock is released while `make` runs, so a slow build does not block other keys and `make` may
// itself call Get. Two threads can therefore build the same key at once; emplace keeps the first
// and both get that one.
std::shared_ptr<eng::Mesh> KitMeshes::Get(const std::string& key, const std::function<eng::MeshData()>& make) {
  Cache& c = TheCache();
  {
    std::lock_guard<std::mutex> g(c.lock);
    auto it = c.meshes.find(key);
    if (it != c.meshes.end()) return it->second;
  }
  // An empty `make` gives an empty mesh, which is logged but still cached, so later calls return
  // it without trying again.
  eng::MeshData data = make ? make() : eng::MeshData{};
  if (!data.IsValid() || data.Empty()) eng::Debug::EngineLog("kit: the mesh \"" + key + "\" came out empty or broken");
  auto mesh = std::make_shared<eng::Mesh>(std::move(data), key);
  std::lock_guard<std::mutex> g(c.lock);
  return c.meshes.emplace(key, std::move(mesh)).first->second;
}

bool KitMeshes::Has(const std::string& key) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> g(c.lock);
  return c.meshes.count(key) > 0;
}

std::size_t KitMeshes::CachedCount() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> g(c.lock);
  return c.meshes.size();
}

// Drops only the cache's own references: a mesh still held by a renderer lives on, and the next
// Get for its key builds a separate one.
void KitMeshes::Clear() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> g(c.lock);
  c.meshes.clear();
}

eng::MeshRenderer* KitMeshes::Draw(eng::SceneObject* object, std::shared_ptr<eng::Mesh> mesh, const glm::vec4& color, bool isStatic,
                              bool castShadows, const glm::vec3& emissive) {
  auto* r = object->AddComponent<eng::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  r->isStatic = isStatic;
  r->castShadows = castShadows;
  r->emissive = emissive;
  return r;
}

eng::SceneObject* KitMeshes::Part(eng::SceneObject* parent, const std::string& name, std::shared_ptr<eng::Mesh> mesh,
                             const glm::vec4& color, const glm::vec3& localPosition, float yawDegrees, bool isStatic,
                             bool castShadows, const glm::vec3& emissive) {
  eng::SceneObject* o = Child(parent, name, localPosition, yawDegrees);
  Draw(o, std::move(mesh), color, isStatic, castShadows, emissive);
  return o;
}

eng::SceneObject* KitMeshes::Child(eng::SceneObject* parent, const std::string& name, const glm::vec3& localPosition,
                              float yawDegrees) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(localPosition);
  if (yawDegrees != 0.f) o->transform().SetLocalEulerAngles({0.f, yawDegrees, 0.f});
  return o;
}

}  // namespace game
