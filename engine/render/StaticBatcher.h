#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"

namespace eng {

// Merges static draw items into few big meshes. The rule: an item is
// batchable when it is static and opaque; batchable items share a batch when
// they have the same material (emissive colour, casts-shadow flag, layer) and
// their positions fall in the same square cell of the ground (so a batch can
// still be culled). The item colour is baked into the vertex colours, so
// differently coloured houses still share one draw call.
class StaticBatcher {
 public:
  struct Key {
    glm::vec3 emissive{0.0f};
    bool castsShadow = true;
    uint8_t layer = 0;
    glm::ivec2 cell{0};
    bool operator==(const Key& o) const;
    bool operator<(const Key& o) const;
  };

  // Ground directions a camera can look along, for the index orders below.
  static constexpr int kDirections = 4;
  static glm::vec3 Direction(int d);  // -Z, +X, +Z, -X
  // The direction of the four closest to a camera's forward (its view
  // direction flattened onto the ground).
  static int NearestDirection(const glm::vec3& forward);

  struct Batch {
    Key key;
    MeshData mesh;            // world space, colours baked in
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    size_t itemCount = 0;
    // mesh.indices re-ordered item by item, nearest first for a camera looking
    // along Direction(d): drawing near houses first lets the depth test skip
    // the shading of everything they hide.
    std::vector<uint32_t> frontToBack[kDirections];
  };

  using MeshLookup = std::function<const MeshData*(MeshHandle)>;

  explicit StaticBatcher(float cellSize = 128.0f) : cellSize_(cellSize) {}

  float CellSize() const { return cellSize_; }
  static bool IsBatchable(const DrawItem& item);
  Key KeyOf(const DrawItem& item) const;

  // The batches for the batchable items, ordered by key. Items whose mesh the
  // lookup does not know are left out.
  std::vector<Batch> Build(const std::vector<DrawItem>& items, const MeshLookup& meshes) const;
  // The same batches in the same order, handed over one at a time as each is
  // made (only one batch's geometry is held at once).
  void Build(const std::vector<DrawItem>& items, const MeshLookup& meshes,
             const std::function<void(Batch&&)>& each) const;
  // How many batches Build would make, without merging any geometry.
  size_t CountBatches(const std::vector<DrawItem>& items) const;

  // Changes whenever anything Build depends on changes (add, remove, move or
  // recolour a static item); `salt` folds in outside state such as mesh revisions.
  static uint64_t Signature(const std::vector<DrawItem>& items, uint64_t salt = 0);

 private:
  float cellSize_;
};

}  // namespace eng
