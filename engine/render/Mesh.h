#pragma once
#include <memory>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class Renderer;

// A mesh shared by many renderers: CPU geometry plus its upload to the
// current renderer (made on first draw, redone if the renderer changes).
class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = "") : data_(std::move(data)), name_(std::move(name)) {}
  ~Mesh();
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
  Renderer* uploadedTo_ = nullptr;
  MeshHandle handle_ = 0;
  bool dirty_ = true;
};

}  // namespace eng
