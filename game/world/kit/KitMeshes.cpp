#include "game/world/kit/KitMeshes.h"

#include <map>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
namespace {

struct Cache {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<Mesh>> meshes;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

}  // namespace

std::shared_ptr<Mesh> KitMeshes::Get(const std::string& key, const std::function<MeshData()>& make) {
  Cache& c = TheCache();
  {
    std::lock_guard<std::mutex> g(c.lock);
    auto it = c.meshes.find(key);
    if (it != c.meshes.end()) return it->second;
  }
  MeshData data = make ? make() : MeshData{};
  if (!data.IsValid() || data.Empty()) Debug::EngineLog("kit: the mesh \"" + key + "\" came out empty or broken");
  auto mesh = std::make_shared<Mesh>(std::move(data), key);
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

void KitMeshes::Clear() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> g(c.lock);
  c.meshes.clear();
}

MeshRenderer* KitMeshes::Draw(SceneObject* object, std::shared_ptr<Mesh> mesh, const glm::vec4& color, bool isStatic,
                              bool castShadows, const glm::vec3& emissive) {
  auto* r = object->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->color = color;
  r->isStatic = isStatic;
  r->castShadows = castShadows;
  r->emissive = emissive;
  return r;
}

SceneObject* KitMeshes::Part(SceneObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                             const glm::vec4& color, const glm::vec3& localPosition, float yawDegrees, bool isStatic,
                             bool castShadows, const glm::vec3& emissive) {
  SceneObject* o = Child(parent, name, localPosition, yawDegrees);
  Draw(o, std::move(mesh), color, isStatic, castShadows, emissive);
  return o;
}

SceneObject* KitMeshes::Child(SceneObject* parent, const std::string& name, const glm::vec3& localPosition,
                              float yawDegrees) {
  SceneObject* o = SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(localPosition);
  if (yawDegrees != 0.f) o->transform().SetLocalEulerAngles({0.f, yawDegrees, 0.f});
  return o;
}

}  // namespace eng
