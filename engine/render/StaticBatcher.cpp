/*
 * Merges static, opaque draw items into larger meshes so that they take fewer draw calls. Items
 * are grouped by a key of layer, shadow casting, emissive colour and grid cell, and each group
 * becomes one world-space mesh with bounds and an index order per view direction. Signature
 * condenses the same items into one number, which tells whether a set of batches still matches its
 * items. Build, CountBatches and Signature share IsBatchable, so they agree on which items
 * qualify.
 */
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"

namespace eng {

bool StaticBatcher::Key::operator==(const Key& o) const {
  return emissive == o.emissive && castsShadow == o.castsShadow && layer == o.layer &&
         cell == o.cell;
}

// Orders by the same fields that equality compares. A field added to Key has to go into both, or
// items that differ in it would be merged.
bool StaticBatcher::Key::operator<(const Key& o) const {
  return std::tie(layer, castsShadow, emissive.x, emissive.y, emissive.z, cell.x, cell.y) <
         std::tie(o.layer, o.castsShadow, o.emissive.x, o.emissive.y, o.emissive.z, o.cell.x,
                  o.cell.y);
}

bool StaticBatcher::IsBatchable(const DrawItem& item) {
  // Blended items stay out because merging fixes their draw order. Mesh 0 is the empty handle.
  return item.isStatic && item.color.a >= 1.0f && item.mesh != 0;
}

StaticBatcher::Key StaticBatcher::KeyOf(const DrawItem& item) const {
  Key k;
  k.emissive = item.emissive;
  k.castsShadow = item.castsShadow;
  k.layer = item.layer;
  // A cell size of zero or less is replaced by a huge one, which keeps the divisions below valid.
  float size = cellSize_ > 0.0f ? cellSize_ : 1e9f;
  // Cells lie in the ground plane and use the item's origin, not its extent. Floor matters below
  // zero: with size 32, x = -5 goes to cell -1, whereas a plain cast would put it in cell 0 with x
  // = 5.
  k.cell = glm::ivec2(static_cast<int>(std::floor(item.model[3].x / size)),
                      static_cast<int>(std::floor(item.model[3].z / size)));
  return k;
}

glm::vec3 StaticBatcher::Direction(int d) {
  static const glm::vec3 dirs[kDirections] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
  // The double modulo wraps negative values too: with four directions, -1 becomes (-1 + 4) % 4 =
  // 3.
  return dirs[((d % kDirections) + kDirections) % kDirections];
}

int StaticBatcher::NearestDirection(const glm::vec3& forward) {
  int best = 0;
  float bestDot = -2.0f;
  for (int d = 0; d < kDirections; ++d) {
    float dot = forward.x * Direction(d).x + forward.z * Direction(d).z;
    // The strict comparison lets the lower index win a tie, so a forward with no x or z part gives
    // 0. A forward of (0.9, 0, -0.4) scores 0.4 and then 0.9, and picks 1.
    if (dot > bestDot) {
      bestDot = dot;
      best = d;
    }
  }
  return best;
}

std::vector<StaticBatcher::Batch> StaticBatcher::Build(const std::vector<DrawItem>& items,
                                                       const MeshLookup& meshes) const {
  std::vector<Batch> out;
  Build(items, meshes, [&out](Batch&& b) { out.push_back(std::move(b)); });
  return out;
}

void StaticBatcher::Build(const std::vector<DrawItem>& items, const MeshLookup& meshes,
                          const std::function<void(Batch&&)>& each) const {
  // Items grouped by key first (pointers only), then one group's geometry at a
  // time: a whole town's merged copy is never held at once.
  std::map<Key, std::vector<std::pair<const DrawItem*, const MeshData*>>> groups;
  for (const DrawItem& item : items) {
    if (!IsBatchable(item)) continue;
    const MeshData* mesh = meshes ? meshes(item.mesh) : nullptr;
    // Empty meshes have to be dropped here, because the bounding box below starts from the first
    // vertex an item adds.
    if (!mesh || mesh->Empty()) continue;
    groups[KeyOf(item)].emplace_back(&item, mesh);
  }
  // Remembers which run of the merged indices came from one item, so that whole items can be
  // reordered later.
  struct Part {
    glm::vec3 center;
    size_t firstIndex, indexCount;
  };
  for (auto& [key, members] : groups) {
    MeshBuilder builder;
    std::vector<Part> parts;
    parts.reserve(members.size());
    for (const auto& [item, mesh] : members) {
      size_t firstVertex = builder.Mesh().positions.size();
      size_t firstIndex = builder.Mesh().indices.size();
      // Model matrix and colour are baked into the vertices, so the merged mesh needs neither at
      // draw time. The counts read just before this call mark where the item's part begins.
      builder.Add(*mesh, item->model, item->color);
      const MeshData& m = builder.Mesh();
      glm::vec3 mn = m.positions[firstVertex], mx = mn;
      for (size_t v = firstVertex; v < m.positions.size(); ++v) {
        mn = glm::min(mn, m.positions[v]);
        mx = glm::max(mx, m.positions[v]);
      }
      parts.push_back(Part{(mn + mx) * 0.5f, firstIndex, m.indices.size() - firstIndex});
    }
    // Releases the group's pointer list before the merged copy is finished; parts holds what is
    // needed from here on.
    members = {};
    Batch b;
    b.key = key;
    b.mesh = builder.Build();
    b.boundsMin = b.mesh.BoundsMin();
    b.boundsMax = b.mesh.BoundsMax();
    b.itemCount = parts.size();
    std::vector<size_t> order(parts.size());
    for (int d = 0; d < kDirections; ++d) {
      const glm::vec3 dir = Direction(d);
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t c) {
        // A smaller dot product means nearer for a viewer looking along dir. For (0, 0, -1),
        // centres at z = 5 and z = -3 score -5 and 3, so z = 5 is drawn first and can hide what
        // lies behind it.
        return glm::dot(parts[a].center, dir) < glm::dot(parts[c].center, dir);
      });
      std::vector<uint32_t>& idx = b.frontToBack[d];
      idx.reserve(b.mesh.indices.size());
      for (size_t i : order) {
        const Part& p = parts[i];
        idx.insert(idx.end(), b.mesh.indices.begin() + static_cast<std::ptrdiff_t>(p.firstIndex),
                   b.mesh.indices.begin() + static_cast<std::ptrdiff_t>(p.firstIndex + p.indexCount));
      }
    }
    // The batch is handed over by move, so the callback decides how long its geometry lives.
    each(std::move(b));
  }
}

// Counts distinct keys without looking up meshes, so no geometry is touched. Sorting first is
// required because unique only drops neighbours.
size_t StaticBatcher::CountBatches(const std::vector<DrawItem>& items) const {
  std::vector<Key> keys;
  keys.reserve(items.size());
  for (const DrawItem& item : items)
    if (IsBatchable(item)) keys.push_back(KeyOf(item));
  std::sort(keys.begin(), keys.end());
  // Equal keys are the ones neither orders before the other (the batches' order).
  return static_cast<size_t>(
      std::unique(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return !(a < b) && !(b < a); }) -
      keys.begin());
}

uint64_t StaticBatcher::Signature(const std::vector<DrawItem>& items, uint64_t salt) {
  // Each item hashes on its own and the hashes are summed: the signature does
  // not depend on the order of the items (the render system's list reorders
  // when a renderer is switched off), only on what they are.
  auto mix = [](uint64_t& h, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; i += 4) {
      uint32_t w = 0;
      // Data is read in 4-byte words through memcpy, which avoids alignment trouble; a short tail
      // is padded with zeros.
      std::memcpy(&w, p + i, bytes - i < 4 ? bytes - i : 4);
      h = (h ^ w) * 1099511628211ull;
    }
  };
  uint64_t sum = 0, count = 0;
  for (const DrawItem& item : items) {
    if (!IsBatchable(item)) continue;
    ++count;
    uint64_t h = 1469598103934665603ull;
    // The handle is hashed, not the vertices, so new geometry behind the same handle leaves the
    // signature unchanged.
    mix(h, &item.mesh, sizeof item.mesh);
    mix(h, &item.model, sizeof item.model);
    mix(h, &item.color, sizeof item.color);
    mix(h, &item.emissive, sizeof item.emissive);
    // Bit 0 holds the shadow flag and the layer sits above it: layer 3 with shadows gives 6 | 1 =
    // 7.
    uint32_t flags = (item.castsShadow ? 1u : 0u) | (static_cast<uint32_t>(item.layer) << 1);
    mix(h, &flags, sizeof flags);
    // Finaliser (splitmix64) so that sums of similar items do not cancel.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    sum += h;
  }
  // Each mixing step is reversible, so the same items under two different salts always give
  // different signatures.
  uint64_t h = 1469598103934665603ull ^ salt;
  mix(h, &sum, sizeof sum);
  mix(h, &count, sizeof count);
  return h;
}

}  // namespace eng
