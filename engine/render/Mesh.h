#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class Renderer;

// A mesh shared by many mesh renderers: CPU geometry plus its upload to the
// current renderer (made on first draw, redone if the renderer changes, freed
// with the mesh while that renderer lives). Main thread only once drawn.
class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = "") : data_(std::move(data)), name_(std::move(name)) {}
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  const MeshData& data() const { return data_; }
  const std::string& name() const { return name_; }
  void SetData(MeshData data);
  MeshHandle HandleFor(Renderer& r);

  // Cached unit shapes (a box of 1 m, a sphere of 1 m across...).
  static std::shared_ptr<Mesh> Box();
  static std::shared_ptr<Mesh> Sphere();
  static std::shared_ptr<Mesh> Cylinder();
  static std::shared_ptr<Mesh> Capsule();
  static std::shared_ptr<Mesh> Plane();
  static std::shared_ptr<Mesh> RoundedBox();

 private:
  MeshData data_;
  std::string name_;
  uint64_t uploadedTo_ = 0;  // Renderer::id() of the upload; 0: none
  MeshHandle handle_ = 0;
  bool dirty_ = true;
};

}  // namespace eng
