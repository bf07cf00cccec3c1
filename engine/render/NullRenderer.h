#pragma once
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"

namespace eng {

// The headless backend: no GL at all. It keeps what it was given and counts
// what a frame asks for, with the same grouping the GL backend uses (static
// batches, one call per distinct dynamic mesh) but no frustum culling, so
// tests and benchmarks can read draw-call figures without a window.
class NullRenderer final : public Renderer {
 public:
  NullRenderer();

  const char* Name() const override { return "null"; }
  MeshHandle UploadMesh(const MeshData& mesh) override;
  bool UpdateMesh(MeshHandle handle, const MeshData& mesh) override;
  void DestroyMesh(MeshHandle handle) override;
  RenderTextureHandle CreateRenderTexture(int width, int height) override;
  void DestroyRenderTexture(RenderTextureHandle handle) override;
  uint32_t TextureId(RenderTextureHandle handle) const override;
  glm::ivec2 RenderTextureSize(RenderTextureHandle handle) const override;
  void Render(const RenderFrame& frame, const glm::ivec2& drawableSize) override;
  const RenderStats& Stats() const override { return stats_; }

  size_t MeshCount() const { return meshes_.size(); }
  size_t RenderTextureCount() const { return textures_.size(); }

 private:
  struct MeshInfo {
    size_t triangles = 0;
  };
  void ReportUnknown(MeshHandle mesh);  // one log line per handle

  StaticBatcher batcher_;
  std::unordered_map<MeshHandle, MeshInfo> meshes_;
  std::unordered_map<RenderTextureHandle, glm::ivec2> textures_;
  std::set<MeshHandle> reportedUnknown_;
  // Scratch for counting a frame's batches and a pass's meshes, kept between frames.
  struct StaticKey {
    StaticBatcher::Key key;
    bool known = false;
    bool operator==(const StaticKey& o) const { return key == o.key && known == o.known; }
  };
  std::vector<const MeshInfo*> itemMeshes_;  // per item of the frame being counted
  std::vector<StaticKey> frameKeys_;
  std::vector<StaticKey> sortedFrom_;     // the keys, in item order, staticBatches_ was made from
  std::vector<StaticKey> staticBatches_;
  std::vector<MeshHandle> opaqueMeshes_;
  MeshHandle nextMesh_ = 1;
  RenderTextureHandle nextTexture_ = 1;
  RenderStats stats_;
};

}  // namespace eng
