/*
 * Bakes triangles and solid boxes into a tiled Detour navigation mesh with Recast, and answers
 * path, nearest-point and height queries on it. Bake checks the input, derives the grid, sorts the
 * geometry into tiles and lets BuildTile turn each into a data block, on worker threads when there
 * are several. The calling thread then adds the blocks to one mesh and creates the query object.
 * Queries first snap their points through Impl::Nearest, so they return false until a bake has
 * succeeded.
 */
#include "engine/nav/NavSurface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <cmath>
#include <string>
#include <thread>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Debug.h"

namespace eng {
namespace {

// A route over more polygons than this is cut short by findPath, so CalculatePath reports it as
// unreachable.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;
// Size of the search's node pool; a search that runs out of nodes gives a partial path, which
// CalculatePath rejects.
constexpr int kQueryNodes = 8192;
// Set on walkable polygons by BuildTile and required by the filter in Impl; the two must agree or
// queries find nothing.
constexpr unsigned short kWalkFlag = 1;

// Recast and Detour objects must go back through their own free functions; with these deleters
// every early return releases them.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };
struct NavMeshDel { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct QueryDel { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };

// Has three outcomes: data set, error set, or neither when the tile holds nothing to walk on. It
// has no destructor, so Bake must hand data to the mesh or free it.
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
  std::string error;  // where the tile failed, if it did
};

// Copies the top bit into all lower bits and adds one: 5 becomes 4, then 7, then 8. The first
// decrement keeps exact powers, so 8 stays 8.
unsigned NextPow2(unsigned v) {
  v--;
  v |= v >> 1, v |= v >> 2, v |= v >> 4, v |= v >> 8, v |= v >> 16;
  return v + 1;
}
// Rounds down: 8 gives 3, and so does 15; 0 gives 0.
unsigned Log2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

// Everything a tile build reads; shared read-only between the workers.
struct BakeJob {
  // The pointers here lead into the NavBuildInput, which must outlive all workers.
  const float* verts = nullptr;
  int nverts = 0;
  std::vector<unsigned char> areas;      // per triangle
  std::vector<std::vector<int>> buckets;  // per tile: triangles overlapping it (with its border)
  std::vector<std::vector<int>> boxBuckets;  // per tile: solid boxes overlapping it
  const std::vector<NavBox>* boxes = nullptr;
  // Shared by all tiles; BuildTile fills in the bounds on its own copy.
  rcConfig cfg{};
  float bmin[3]{}, bmax[3]{};
  int tilesX = 0, tilesY = 0;
  const NavBuildSettings* settings = nullptr;
  const std::uint32_t* indices = nullptr;
};

// Half size of the world-aligned box around a turned box: each local axis adds its absolute world
// direction times its half extent. Half extents (1, 1, 2) turned 90 degrees about y give (2, 1,
// 1).
glm::vec3 BoxHalfSize(const NavBox& b) {
  glm::mat3 r = glm::mat3_cast(glm::normalize(b.rotation));
  glm::vec3 h(0.f);
  for (int axis = 0; axis < 3; ++axis) h += glm::abs(r[axis]) * b.halfExtents[axis];
  return h;
}

// Fills every column whose centre passes through the box from where it enters
// to where it leaves, so the box is solid to the baker.
void RasterizeBox(rcContext& ctx, rcHeightfield& hf, const NavBox& b, int flagMergeThr) {
  // The box is tested in its own space, where it is axis-aligned, by sending a vertical line
  // through each cell centre.
  const glm::quat toLocal = glm::conjugate(glm::normalize(b.rotation));
  const glm::vec3 half = BoxHalfSize(b);
  // World up in box space. The rotation keeps its length at 1, so t below is in world units above
  // the box centre.
  const glm::vec3 dir = toLocal * glm::vec3(0.f, 1.f, 0.f);
  // A box without a walkable top still fills its columns, but its top is marked as no ground.
  const unsigned char area = b.walkableTop ? RC_WALKABLE_AREA : RC_NULL_AREA;
  // Clipped to this tile's field; a box wholly outside gives an empty range and adds nothing.
  int x0 = std::max(0, static_cast<int>(std::floor((b.center.x - half.x - hf.bmin[0]) / hf.cs)));
  int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((b.center.x + half.x - hf.bmin[0]) / hf.cs)));
  int z0 = std::max(0, static_cast<int>(std::floor((b.center.z - half.z - hf.bmin[2]) / hf.cs)));
  int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((b.center.z + half.z - hf.bmin[2]) / hf.cs)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      glm::vec3 cell(hf.bmin[0] + (x + 0.5f) * hf.cs, b.center.y, hf.bmin[2] + (z + 0.5f) * hf.cs);
      glm::vec3 o = toLocal * (cell - b.center);
      // The line starts unbounded and is cut by the three pairs of faces in turn; what remains
      // between t0 and t1 is inside the box.
      float t0 = -1e30f, t1 = 1e30f;
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        // The line runs parallel to this pair of faces, so dividing by dir[i] is no use: it is
        // either between them all the way or never.
        if (std::fabs(dir[i]) < 1e-6f) {
          inside = std::fabs(o[i]) <= b.halfExtents[i];
          continue;
        }
        // Which face is met first depends on the sign of dir[i], hence the min and max below.
        float a = (-b.halfExtents[i] - o[i]) / dir[i], c = (b.halfExtents[i] - o[i]) / dir[i];
        t0 = std::max(t0, std::min(a, c));
        t1 = std::min(t1, std::max(a, c));
        inside = t0 <= t1;
      }
      if (!inside) continue;
      // Rounded outwards so the span covers the whole box: with cells 0.25 high, a box from 0.6 to
      // 1.1 above bmin takes floor(2.4) = 2 to ceil(4.4) = 5.
      int smin = static_cast<int>(std::floor((b.center.y + t0 - hf.bmin[1]) / hf.ch));
      int smax = static_cast<int>(std::ceil((b.center.y + t1 - hf.bmin[1]) / hf.ch));
      smin = std::clamp(smin, 0, RC_SPAN_MAX_HEIGHT - 1);
      // Keeps even a very thin box at least one cell high and the top within Recast's span limit.
      smax = std::clamp(smax, smin + 1, RC_SPAN_MAX_HEIGHT);
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                flagMergeThr);
    }
  }
}

// Runs the Recast steps from voxels to polygons for one tile and packs the result for Detour.
// Several threads run it at once, so it only reads job and keeps everything it changes local.
TileData BuildTile(const BakeJob& job, int tx, int ty, rcContext& ctx) {
  TileData out;
  const std::vector<int>& tris = job.buckets[ty * job.tilesX + tx];
  const std::vector<int>& boxes = job.boxBuckets[ty * job.tilesX + tx];
  // Nothing overlaps this tile: neither data nor error is set, and Bake skips it.
  if (tris.empty() && boxes.empty()) return out;

  rcConfig cfg = job.cfg;
  const float tileWorld = cfg.tileSize * cfg.cs;
  const float border = cfg.borderSize * cfg.cs;
  // Widened by the border so that erosion and regions at the tile's edge take the neighbouring
  // geometry into account. With tileSize 64, cells of 0.3 and a border of 5, tile 1 covers 19.2 to
  // 38.4 and reads 17.7 to 39.9 from bmin. Height is not split, so y spans the whole bake.
  cfg.bmin[0] = job.bmin[0] + tx * tileWorld - border;
  cfg.bmin[1] = job.bmin[1];
  cfg.bmin[2] = job.bmin[2] + ty * tileWorld - border;
  cfg.bmax[0] = job.bmin[0] + (tx + 1) * tileWorld + border;
  cfg.bmax[1] = job.bmax[1];
  cfg.bmax[2] = job.bmin[2] + (ty + 1) * tileWorld + border;

  // Only indices and areas are picked out per tile; the vertices stay shared, so the indices need
  // no renumbering.
  std::vector<int> idx(tris.size() * 3);
  std::vector<unsigned char> areas(tris.size());
  for (std::size_t i = 0; i < tris.size(); ++i) {
    int t = tris[i];
    idx[i * 3 + 0] = static_cast<int>(job.indices[t * 3 + 0]);
    idx[i * 3 + 1] = static_cast<int>(job.indices[t * 3 + 1]);
    idx[i * 3 + 2] = static_cast<int>(job.indices[t * 3 + 2]);
    areas[i] = job.areas[t];
  }

  std::unique_ptr<rcHeightfield, HeightfieldDel> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    out.error = "heightfield";
    return out;
  }
  if (!tris.empty() && !rcRasterizeTriangles(&ctx, job.verts, job.nverts, idx.data(), areas.data(),
                                             static_cast<int>(tris.size()), *solid, cfg.walkableClimb)) {
    out.error = "rasterize";
    return out;
  }
  // Uses the same merge threshold as the triangles: where spans join with tops no further apart
  // than the climb, the walkable mark wins.
  for (int b : boxes) RasterizeBox(ctx, *solid, (*job.boxes)[b], cfg.walkableClimb);
  // Must precede the ledge filter: it makes low obstacles walkable again, and would otherwise undo
  // ledges already removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    out.error = "compact heightfield";
    return out;
  }
  // The compact form replaces it from here on, so its memory is released before the later steps.
  solid.reset();
  // Pulls the walkable area back from walls and edges by the agent's radius, so that paths can
  // treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    out.error = "erode";
    return out;
  }
  // Stays false for a partition value outside the switch, which then fails as "regions".
  bool regions = false;
  switch (job.settings->partition) {
    case NavPartition::Watershed:
      // Watershed alone needs the distance field, and needs it built first.
      regions = rcBuildDistanceField(&ctx, *chf) &&
                rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavPartition::Monotone:
      regions = rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavPartition::Layers: regions = rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea); break;
  }
  if (!regions) {
    out.error = "regions";
    return out;
  }
  std::unique_ptr<rcContourSet, ContoursDel> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    out.error = "contours";
    return out;
  }
  // No outline is left, for example after erosion; this counts as an empty tile, not as a failure.
  if (cset->nconts == 0) return out;
  std::unique_ptr<rcPolyMesh, PolyMeshDel> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    out.error = "polygons";
    return out;
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    out.error = "detail mesh";
    return out;
  }
  if (pmesh->npolys == 0) return out;
  // Detour keeps vertex indices in 16 bits and reserves 0xffff; checking here gives a clearer
  // message than the failure of dtCreateNavMeshData.
  if (pmesh->nverts >= 0xffff) {
    out.error = "too many vertices in one tile (lower tileSize)";
    return out;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  const NavBuildSettings& s = *job.settings;
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike their namesakes in cfg, which count cells.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  // Grid position of the tile, by which Detour finds the neighbours to link it with; it must match
  // the bounds computed above.
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // Recast has already taken the border off these bounds, so adjoining tiles meet without
  // overlapping.
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  // On success the block belongs to the caller and must be released with dtFree.
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) out.error = "tile data";
  return out;
}

}  // namespace

struct NavSurface::Impl {
  // Declared before query so that it is destroyed after it: the query points into the mesh.
  std::unique_ptr<dtNavMesh, NavMeshDel> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDel> query;
  dtQueryFilter filter;
  // Half extents of the search box: 2 to either side and 4 up or down.
  glm::vec3 snap{2.f, 4.f, 2.f};
  Stats stats;

  Impl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
  }

  // Finds the closest walkable polygon in a box of half size `ext` around p. Detour reports
  // success with a zero ref when the box is empty, so both are checked; `nearest` is written only
  // on success.
  bool Nearest(const glm::vec3& p, const glm::vec3& ext, dtPolyRef& ref, glm::vec3& nearest) const {
    ref = 0;
    if (!query) return false;
    float pt[3]{p.x, p.y, p.z}, e[3]{ext.x, ext.y, ext.z}, n[3];
    if (dtStatusFailed(query->findNearestPoly(pt, e, &filter, &ref, n)) || ref == 0) return false;
    nearest = glm::vec3(n[0], n[1], n[2]);
    return true;
  }
};

NavSurface::NavSurface() : impl_(std::make_unique<Impl>()) {}
NavSurface::~NavSurface() = default;

// Drops the query before the mesh it points to. The snap range is a setting and survives.
void NavSurface::Clear() {
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->stats = Stats{};
}

bool NavSurface::IsBaked() const { return impl_->query != nullptr; }

bool NavSurface::Bake(const NavBuildInput& input) {
  const auto t0 = std::chrono::steady_clock::now();
  // Everything is built aside; the old surface is replaced only at the end.
  auto fail = [this](const std::string& why) {
    // After a failed bake IsBaked() is false and queries find nothing.
    Clear();
    Debug::EngineLog("NavSurface: bake failed: " + why);
    return false;
  };
  const NavBuildSettings& s = input.settings;
  const int ntris = static_cast<int>(input.indices.size() / 3);
  // Boxes alone are enough to bake from; triangles are optional.
  if ((input.vertices.empty() || ntris == 0) && input.boxes.empty()) return fail("no geometry");
  if (input.indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  // An empty list means that the slope alone decides which triangles are walkable.
  if (!input.walkable.empty() && static_cast<int>(input.walkable.size()) != ntris)
    return fail("walkable flags do not match the triangle count");
  for (auto i : input.indices)
    if (i >= input.vertices.size()) return fail("index out of range");
  // Written as negated comparisons so that NaN is refused too.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f) || !(s.agentHeight > 0.f) || s.agentRadius < 0.f || s.tileSize < 8)
    return fail("invalid settings");

  BakeJob job;
  job.settings = &s;
  job.verts = input.vertices.empty() ? nullptr : &input.vertices[0].x;
  job.nverts = static_cast<int>(input.vertices.size());
  job.indices = input.indices.data();
  job.boxes = &input.boxes;
  // Starts inside out, so the first point or box sets both ends.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto& v : input.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
  for (const auto& b : input.boxes) {
    glm::vec3 h = BoxHalfSize(b);
    lo = glm::min(lo, b.center - h), hi = glm::max(hi, b.center + h);
  }
  rcVcopy(job.bmin, &lo.x);
  rcVcopy(job.bmax, &hi.x);
  job.bmax[1] += s.agentHeight;  // room above the highest surface

  rcConfig& cfg = job.cfg;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlopeDeg;
  // Rounded against the agent: height and radius up, climb down. With cells 0.25 high and 0.3
  // wide, a height of 1.8 gives 8, a climb of 0.4 gives 1 and a radius of 0.4 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLen / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The region sizes are side lengths in cells while Recast wants areas, so 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Zero turns off the extra height samples inside polygons.
  cfg.detailSampleDist = s.detailSampleDist < 0.9f ? 0.f : cfg.cs * s.detailSampleDist;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Erosion eats walkableRadius cells inwards from the field's rim; the border has to be wider so
  // that this stays outside the tile.
  cfg.borderSize = cfg.walkableRadius + 3;

  int gw = 0, gh = 0;
  rcCalcGridSize(job.bmin, job.bmax, cfg.cs, &gw, &gh);
  // Detour numbers polygons with 22 bits shared between tile and polygon: keep
  // the tile count such that each tile may still hold 4096 polygons.
  cfg.tileSize = s.tileSize;
  // Doubles the tile size until the count fits: a 3000 by 3000 grid with tileSize 64 needs 47 x 47
  // = 2209 tiles, with 128 only 24 x 24 = 576.
  for (;;) {
    job.tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    job.tilesY = (gh + cfg.tileSize - 1) / cfg.tileSize;
    if (job.tilesX * job.tilesY <= 1024) break;
    cfg.tileSize *= 2;
  }
  cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
  const int tiles = job.tilesX * job.tilesY;

  // Which triangles may be walked on: flagged walkable and not too steep.
  rcContext ctx(false);
  // All start as not walkable, because rcMarkWalkableTriangles only marks the flat enough ones and
  // leaves the others as they were.
  job.areas.assign(ntris, RC_NULL_AREA);
  std::vector<int> allIdx(input.indices.begin(), input.indices.end());
  if (ntris > 0)
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, job.verts, job.nverts, allIdx.data(), ntris, job.areas.data());
  // Applied after the slope test, so a flag can only take ground away and never makes a steep
  // triangle walkable.
  if (!input.walkable.empty())
    for (int t = 0; t < ntris; ++t)
      if (!input.walkable[t]) job.areas[t] = RC_NULL_AREA;

  // Bucket the triangles by tile (with the border each tile reads around it).
  job.buckets.assign(tiles, {});
  const float tileWorld = cfg.tileSize * cfg.cs, border = cfg.borderSize * cfg.cs;
  for (int t = 0; t < ntris; ++t) {
    const glm::vec3& a = input.vertices[input.indices[t * 3]];
    const glm::vec3& b = input.vertices[input.indices[t * 3 + 1]];
    const glm::vec3& c = input.vertices[input.indices[t * 3 + 2]];
    // The range grows by the border on both sides. With tiles of 19.2 and a border of 1.5, a
    // triangle from 19.5 to 20 lies in tile 1 but, starting at 18, is listed in tile 0 as well.
    float minX = std::min({a.x, b.x, c.x}) - job.bmin[0] - border, maxX = std::max({a.x, b.x, c.x}) - job.bmin[0] + border;
    float minZ = std::min({a.z, b.z, c.z}) - job.bmin[2] - border, maxZ = std::max({a.z, b.z, c.z}) - job.bmin[2] + border;
    // The widened range can reach past the grid, hence the clamp.
    int x0 = std::clamp(static_cast<int>(std::floor(minX / tileWorld)), 0, job.tilesX - 1);
    int x1 = std::clamp(static_cast<int>(std::floor(maxX / tileWorld)), 0, job.tilesX - 1);
    int z0 = std::clamp(static_cast<int>(std::floor(minZ / tileWorld)), 0, job.tilesY - 1);
    int z1 = std::clamp(static_cast<int>(std::floor(maxZ / tileWorld)), 0, job.tilesY - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) job.buckets[z * job.tilesX + x].push_back(t);
  }
  job.boxBuckets.assign(tiles, {});
  for (int i = 0; i < static_cast<int>(input.boxes.size()); ++i) {
    const NavBox& b = input.boxes[i];
    // Uses the enclosing box, so a turned box may be listed in a tile it misses; RasterizeBox then
    // adds nothing there.
    glm::vec3 h = BoxHalfSize(b);
    int x0 = std::clamp(static_cast<int>(std::floor((b.center.x - h.x - job.bmin[0] - border) / tileWorld)), 0, job.tilesX - 1);
    int x1 = std::clamp(static_cast<int>(std::floor((b.center.x + h.x - job.bmin[0] + border) / tileWorld)), 0, job.tilesX - 1);
    int z0 = std::clamp(static_cast<int>(std::floor((b.center.z - h.z - job.bmin[2] - border) / tileWorld)), 0, job.tilesY - 1);
    int z1 = std::clamp(static_cast<int>(std::floor((b.center.z + h.z - job.bmin[2] + border) / tileWorld)), 0, job.tilesY - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) job.boxBuckets[z * job.tilesX + x].push_back(i);
  }

  // Tiles are independent: workers take them in turn. With workers, the
  // calling thread only waits and reports progress, so its own time is the
  // same however busy the machine is (when it took tiles too, it did more of
  // them the later its workers were scheduled).
  std::vector<TileData> built(tiles);
  // fetch_add gives each index to one thread only, so the elements of built are written without a
  // lock.
  std::atomic<int> next{0};
  std::mutex doneMutex;
  std::condition_variable doneChanged;
  int done = 0;
  // `report` is true only when the calling thread does the work itself, so input.progress runs on
  // that thread in either case.
  auto work = [&](bool report) {
    rcContext local(false);
    for (int i = next.fetch_add(1); i < tiles; i = next.fetch_add(1)) {
      built[i] = BuildTile(job, i % job.tilesX, i / job.tilesX, local);
      int d;
      {
        std::lock_guard<std::mutex> lock(doneMutex);
        d = ++done;
      }
      doneChanged.notify_one();
      // Tiles count for the first 95 percent; the final 1 is sent once the mesh stands.
      if (report && input.progress) input.progress(0.95f * d / tiles);
    }
  };
  // A positive setting wins; otherwise it takes 1 to 4 threads. hardware_concurrency may return 0,
  // which the max turns into 1.
  int threads = s.threads > 0 ? s.threads : static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  threads = std::clamp(threads, 1, std::max(1, tiles));
  if (threads == 1) {
    work(true);
  } else {
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back(work, false);
    std::unique_lock<std::mutex> lock(doneMutex);
    for (int reported = 0; reported < tiles;) {
      // Comparing with the last reported count means no finished tile is missed, even if several
      // finish during one progress call.
      doneChanged.wait(lock, [&] { return done != reported; });
      reported = done;
      // Released during the callback so that a slow one does not hold up workers counting their
      // tiles.
      lock.unlock();
      if (input.progress) input.progress(0.95f * reported / tiles);
      lock.lock();
    }
    lock.unlock();
    // Even with every tile counted, a worker may still be leaving its loop and using the locals it
    // captured, so all are joined before going on.
    for (auto& w : workers) w.join();
  }

  // Frees the blocks still held here; those handed to the mesh have a null pointer by then.
  auto freeAll = [&] {
    for (auto& t : built) dtFree(t.data), t.data = nullptr;
  };
  // One failed tile fails the whole bake. Index 7 with 5 tiles per row is reported as tile 2,1.
  for (int i = 0; i < tiles; ++i) {
    if (!built[i].error.empty()) {
      std::string why = built[i].error + " in tile " + std::to_string(i % job.tilesX) + "," + std::to_string(i / job.tilesX);
      freeAll();
      return fail(why);
    }
  }

  // Splits the 22 bits: 576 tiles round up to 1024, taking 10 bits and leaving 12, or 4096
  // polygons per tile.
  const unsigned tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tiles))), 14u);
  dtNavMeshParams params{};
  // Must be the same origin and tile size that BuildTile worked with, or tiles would not sit in
  // their grid places.
  rcVcopy(params.orig, job.bmin);
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  std::unique_ptr<dtNavMesh, NavMeshDel> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    freeAll();
    return fail("navigation mesh init");
  }
  int tileCount = 0;
  for (auto& t : built) {
    if (!t.data) continue;
    // With DT_TILE_FREE_DATA the mesh takes over the block on success only; after a failure it is
    // still ours and freeAll releases it.
    if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      freeAll();
      return fail("adding a tile");
    }
    t.data = nullptr;  // the mesh owns it now
    ++tileCount;
  }
  if (tileCount == 0) return fail("no walkable surface");
  std::unique_ptr<dtNavMeshQuery, QueryDel> query(dtAllocNavMeshQuery());
  // The query keeps the raw mesh pointer; moving the unique_ptr below does not move the mesh
  // itself.
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return fail("query init");

  int polys = 0;
  const dtNavMesh* cm = mesh.get();
  for (int i = 0; i < cm->getMaxTiles(); ++i) {
    const dtMeshTile* tile = cm->getTile(i);
    // Unused tile slots have no header.
    if (tile && tile->header) polys += tile->header->polyCount;
  }
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  impl_->stats.tiles = tileCount;
  impl_->stats.polygons = polys;
  impl_->stats.bakeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (input.progress) input.progress(1.f);
  return true;
}

// Convenience form: a failure shows as an empty vector.
std::vector<glm::vec3> NavSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
  std::vector<glm::vec3> corners;
  CalculatePath(from, to, corners);
  return corners;
}

// Snaps both ends, finds the chain of polygons between them, then pulls a straight line through
// that chain to get the corners. `corners` is emptied first, so it is empty on every failure.
bool NavSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
  corners.clear();
  const Impl& m = *impl_;
  dtPolyRef startRef, endRef;
  glm::vec3 start, end;
  if (!m.Nearest(from, m.snap, startRef, start) || !m.Nearest(to, m.snap, endRef, end)) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  // The search writes to the query's node pool although this method is const, so searches on one
  // surface must not overlap across threads.
  dtStatus st = m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, polys, &npolys, kMaxPathPolys);
  // For an unreachable end Detour still succeeds, with a path to the closest polygon it got to;
  // only the last polygon tells the difference.
  if (dtStatusFailed(st) || npolys == 0 || polys[npolys - 1] != endRef) return false;  // unreachable: no path

  float straight[kMaxCorners * 3];
  int ncorners = 0;
  st = m.query->findStraightPath(&start.x, &end.x, polys, npolys, straight, nullptr, nullptr, &ncorners, kMaxCorners, 0);
  if (dtStatusFailed(st) || ncorners == 0) return false;
  corners.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return true;
}

bool NavSurface::SamplePosition(const glm::vec3& p, float range, glm::vec3& out) const {
  if (!(range > 0.f)) return false;
  dtPolyRef ref;
  glm::vec3 nearest;
  if (!impl_->Nearest(p, glm::vec3(range), ref, nearest)) return false;
  // The search looked in a box, whose corners lie beyond the range: with range 2, a hit off by 1.5
  // in both x and z is 2.12 away and is refused.
  if (glm::length(nearest - p) > range) return false;
  out = nearest;
  return true;
}

// Gives the height of the snapped point, which may lie beside p when p is off the surface;
// `height` is untouched on failure.
bool NavSurface::SurfaceHeight(const glm::vec3& p, float& height) const {
  dtPolyRef ref;
  glm::vec3 nearest;
  if (!impl_->Nearest(p, impl_->snap, ref, nearest)) return false;
  height = nearest.y;
  return true;
}

// Keeps each half extent at 0.01 or more so the search box cannot collapse. It affects
// CalculatePath and SurfaceHeight; SamplePosition uses its own range.
void NavSurface::SetSnapRange(const glm::vec3& halfExtents) { impl_->snap = glm::max(halfExtents, glm::vec3(0.01f)); }
glm::vec3 NavSurface::SnapRange() const { return impl_->snap; }
NavSurface::Stats NavSurface::LastBake() const { return impl_->stats; }

}  // namespace eng
