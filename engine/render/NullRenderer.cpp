#include "engine/render/NullRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace eng {

NullRenderer::NullRenderer() = default;

MeshHandle NullRenderer::UploadMesh(const MeshData& mesh) {
  if (!mesh.IsValid()) {
    Debug::EngineLog("render: mesh upload refused (inconsistent vertex data or indices out of range)");
    return 0;
  }
  MeshHandle h = nextMesh_++;
  meshes_[h] = MeshInfo{mesh.TriangleCount()};
  return h;
}

bool NullRenderer::UpdateMesh(MeshHandle handle, const MeshData& mesh) {
  auto it = meshes_.find(handle);
  if (it == meshes_.end() || !mesh.IsValid()) return false;
  it->second.triangles = mesh.TriangleCount();
  return true;
}

void NullRenderer::DestroyMesh(MeshHandle handle) { meshes_.erase(handle); }

RenderTextureHandle NullRenderer::CreateRenderTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Debug::EngineLog("render: render texture of size " + std::to_string(width) + "x" +
                     std::to_string(height) + " refused");
    return 0;
  }
  RenderTextureHandle h = nextTexture_++;
  textures_[h] = glm::ivec2(width, height);
  return h;
}

void NullRenderer::DestroyRenderTexture(RenderTextureHandle handle) { textures_.erase(handle); }

uint32_t NullRenderer::TextureId(RenderTextureHandle handle) const {
  // Not a GL name, but stable and non-zero, so UI code behaves as with GL.
  return textures_.count(handle) ? 0x10000u + handle : 0u;
}

glm::ivec2 NullRenderer::RenderTextureSize(RenderTextureHandle handle) const {
  auto it = textures_.find(handle);
  return it == textures_.end() ? glm::ivec2(0) : it->second;
}

namespace {
// How many different values `v` holds (sorted in place; equal means neither
// orders before the other, as a std::set would count them).
template <class T>
size_t CountDistinct(std::vector<T>& v) {
  std::sort(v.begin(), v.end());
  return static_cast<size_t>(
      std::unique(v.begin(), v.end(), [](const T& a, const T& b) { return !(a < b) && !(b < a); }) -
      v.begin());
}
}  // namespace

void NullRenderer::ReportUnknown(MeshHandle mesh) {
  if (reportedUnknown_.insert(mesh).second)
    Debug::EngineLog("render: draw item with unknown mesh handle " + std::to_string(mesh) +
                     " skipped");
}

void NullRenderer::Render(const RenderFrame& frame, const glm::ivec2& /*drawableSize*/) {
  RenderStats s;
  s.frameCount = stats_.frameCount + 1;

  // One look-up per item for the frame: its mesh's record, or null when this
  // renderer does not know the mesh.
  itemMeshes_.clear();
  for (const DrawItem& item : frame.items) {
    const auto it = meshes_.find(item.mesh);
    itemMeshes_.push_back(it == meshes_.end() ? nullptr : &it->second);
  }

  // The static batches: the distinct keys of the batchable items (what
  // CountBatches counts), each known when any item under it has a mesh this
  // renderer knows. A key holds its items' layer and shadow flag, so a pass
  // draws the known keys its mask and shadow test let through. The batches
  // follow from the keys alone, and a town's static items are the same frame
  // after frame, so they are sorted again only when the keys changed.
  frameKeys_.clear();
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (!StaticBatcher::IsBatchable(item)) continue;
    const bool known = itemMeshes_[i] != nullptr;
    s.staticItems += known;
    frameKeys_.push_back({batcher_.KeyOf(item), known});
  }
  if (frameKeys_ != sortedFrom_) {
    sortedFrom_ = frameKeys_;
    std::sort(frameKeys_.begin(), frameKeys_.end(),
              [](const StaticKey& a, const StaticKey& b) { return a.key < b.key; });
    staticBatches_.clear();
    for (const StaticKey& k : frameKeys_) {
      if (!staticBatches_.empty() && !(staticBatches_.back().key < k.key)) {
        staticBatches_.back().known = staticBatches_.back().known || k.known;
        continue;
      }
      staticBatches_.push_back(k);
    }
  }
  s.staticBatches = static_cast<int>(staticBatches_.size());

  auto visible = [](uint32_t mask, uint8_t layer) { return layer < 32 && ((mask >> layer) & 1u); };

  // The passes the GL backend would make: per camera, static batches plus one
  // call per distinct dynamic opaque mesh plus one per transparent item.
  auto countPass = [&](uint32_t mask, bool shadowPass) {
    opaqueMeshes_.clear();
    int calls = 0;
    for (size_t i = 0; i < frame.items.size(); ++i) {
      const DrawItem& item = frame.items[i];
      if (!visible(mask, item.layer)) continue;
      const MeshInfo* info = itemMeshes_[i];
      if (!info) {
        ReportUnknown(item.mesh);
        continue;
      }
      if (shadowPass && (!item.castsShadow || item.color.a < 1.0f)) continue;
      if (!shadowPass) {
        ++s.itemsDrawn;
        s.triangles += static_cast<int64_t>(info->triangles);
      }
      if (StaticBatcher::IsBatchable(item))
        continue;  // counted by key below
      else if (item.color.a < 1.0f)
        ++calls;
      else
        opaqueMeshes_.push_back(item.mesh);
    }
    for (const StaticKey& b : staticBatches_)
      if (b.known && visible(mask, b.key.layer) && (!shadowPass || b.key.castsShadow)) ++calls;
    return calls + static_cast<int>(CountDistinct(opaqueMeshes_));
  };

  bool shadowDone = false;
  for (size_t c = 0; c < frame.cameras.size(); ++c) {
    const RenderCamera& cam = frame.cameras[c];
    if (cam.target != 0 && !textures_.count(cam.target)) continue;
    ++s.cameras;
    bool isShadowCamera = frame.shadowCamera >= 0 ? static_cast<size_t>(frame.shadowCamera) == c
                                                  : cam.target == 0;
    if (frame.sun.shadows && isShadowCamera && !shadowDone) {
      shadowDone = true;
      s.shadowDrawCalls = countPass(0xFFFFFFFFu, true);
    }
    s.drawCalls += countPass(cam.cullingMask, false);
    for (const LineRibbon& line : frame.lines)
      if (visible(cam.cullingMask, line.layer) && line.points.size() >= 2) {
        ++s.drawCalls;
        ++s.lineRibbons;
      }
    for (const ParticleBatch& p : frame.particles)
      if (visible(cam.cullingMask, p.layer) && !p.positions.empty()) {
        ++s.drawCalls;
        s.particles += static_cast<int>(p.positions.size());
      }
  }
  for (const ScreenImage& img : frame.images)
    if (textures_.count(img.texture)) ++s.drawCalls;
  s.drawCalls += s.shadowDrawCalls;
  stats_ = s;
}

}  // namespace eng
