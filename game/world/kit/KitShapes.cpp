/*
 * Builds the kit's geometry in two layers. The lower one appends triangles to a MeshData: Triangle
 * settles winding and normal, Quad splits into two of them, and the rectangle, slab, arc and roof
 * shapes are made from these. The upper one adds coloured pieces to a caller's MeshBuilder, from
 * MeshFactory primitives or from the block text made here. Ground shapes take vec2 points whose y
 * is world Z, and have no underside.
 */
#include "game/world/kit/KitShapes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshBuilder.h"

namespace game {
namespace {

// Slabs no thicker than this get a top and no sides, which avoids walls of almost no height.
constexpr float kFlat = 1e-4f;

void Push(eng::MeshData& m, const glm::vec3& p, const glm::vec3& n) {
  m.positions.push_back(p);
  m.normals.push_back(n);
}

// 5 x 7 glyphs, top row first.
struct Glyph {
  // Must be upper case for letters, because FindGlyph raises its argument before comparing.
  char c;
  // Each row needs exactly five characters, since BlockText reads columns 0 to 4 without checking
  // the length; '#' is filled.
  std::array<const char*, 7> rows;
};

const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
};

const Glyph* FindGlyph(char c) {
  // std::toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

void AddBoxRotated(eng::MeshBuilder& b, glm::vec3 center, glm::vec3 size, glm::quat q, const glm::vec4& color) {
  static const eng::MeshData unit = eng::MeshFactory::Box(glm::vec3(1.f));
  b.Add(unit, center, q, size, color);
}

}  // namespace

// `facing` only picks the side, so it need not be unit length. For a (0,0,0), b (1,0,0), c (0,0,1)
// the cross product points down; with `facing` up, b and c swap and the normal becomes (0,1,0),
// leaving the triangle counter-clockwise seen from above. Each call pushes its own three vertices,
// which keeps edges hard.
void KitShapes::Triangle(eng::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 facing) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // The length is twice the area, so this drops collapsed triangles before the division; Quad and
  // ArcSlab rely on it when corners coincide.
  if (len < 1e-9f) return;
  n /= len;
  if (glm::dot(n, facing) < 0.f) {
    std::swap(b, c);
    n = -n;
  }
  const auto base = static_cast<uint32_t>(m.positions.size());
  Push(m, a, n);
  Push(m, b, n);
  Push(m, c, n);
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// The corners must run round the edge in order, as the split is along a-c. If two neighbours
// coincide, one half is dropped and the other still drawn.
void KitShapes::Quad(eng::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 facing) {
  Triangle(m, a, b, c, facing);
  Triangle(m, a, c, d, facing);
}

eng::MeshData KitShapes::FlatRect(glm::vec2 min, glm::vec2 max, float y) {
  eng::MeshData m;
  Quad(m, {min.x, y, min.y}, {max.x, y, min.y}, {max.x, y, max.y}, {min.x, y, max.y}, {0, 1, 0});
  return m;
}

// The top is a fan, so fanCenter must lie inside the outline with a clear view of every edge, or
// the triangles overlap or spill out. The outline may run either way round and is closed here;
// fewer than three points give an empty mesh.
eng::MeshData KitShapes::Slab(const std::vector<glm::vec2>& outline, glm::vec2 fanCenter, float y0, float y1) {
  eng::MeshData m;
  const std::size_t n = outline.size();
  if (n < 3) return m;
  const glm::vec3 up(0, 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    Triangle(m, Ground(fanCenter, y1), Ground(a, y1), Ground(b, y1), up);
    if (y1 - y0 > kFlat) {
      const glm::vec2 mid = (a + b) * 0.5f;
      glm::vec2 out(b.y - a.y, a.x - b.x);  // perpendicular to the edge
      // Turns the perpendicular away from the fan centre. With centre (1,1), the edge (0,0) to
      // (0,2) gives (2,0), which points inwards, so it flips to (-2,0).
      if (glm::dot(out, mid - fanCenter) < 0.f) out = -out;
      Quad(m, Ground(a, y0), Ground(b, y0), Ground(b, y1), Ground(a, y1), {out.x, 0.f, out.y});
    }
  }
  return m;
}

eng::MeshData KitShapes::ArcSlab(glm::vec2 center, float r0, float r1, float a0, float a1, int segments, float y0,
                            float y1) {
  eng::MeshData m;
  segments = std::max(segments, 1);
  const bool flat = y1 - y0 <= kFlat;
  for (int i = 0; i < segments; ++i) {
    // Both angles come from the index, not a running sum, so neighbouring segments meet without
    // cracks: 0 to 90 in three segments gives 0, 30, 60, 90.
    const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
    const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec2 i0 = OnCircle(center, r0, t0), i1 = OnCircle(center, r0, t1);
    const glm::vec2 o0 = OnCircle(center, r1, t0), o1 = OnCircle(center, r1, t1);
    // With r0 at 0 the two inner points coincide, and this becomes a single pie-slice triangle.
    Quad(m, Ground(i0, y1), Ground(o0, y1), Ground(o1, y1), Ground(i1, y1), {0, 1, 0});
    if (flat) continue;
    const glm::vec2 mid = OnCircle(glm::vec2(0.f), 1.f, (t0 + t1) * 0.5f);
    Quad(m, Ground(o0, y0), Ground(o1, y0), Ground(o1, y1), Ground(o0, y1), {mid.x, 0.f, mid.y});
    if (r0 > 0.01f) Quad(m, Ground(i0, y0), Ground(i1, y0), Ground(i1, y1), Ground(i0, y1), {-mid.x, 0.f, -mid.y});
  }
  return m;
}

eng::MeshData KitShapes::DashedArc(glm::vec2 center, float radius, float width, float a0, float a1, float dash, float gap,
                              float y) {
  eng::MeshBuilder b;
  // Turns lengths along the arc into degrees: at radius 10 a metre is about 5.73 degrees, so a 2 m
  // dash spans 11.46.
  const float degPerMetre = 180.f / (glm::pi<float>() * std::max(radius, 0.01f));
  const float dashDeg = dash * degPerMetre, gapDeg = gap * degPerMetre;
  // Starts half a gap in and draws whole dashes only; the 1e-3 keeps a last dash that rounding
  // pushes just past a1. Radius 10, dash 2, gap 1 over 0 to 90 gives five dashes, from 2.86 to
  // 83.08. dash + gap must be above 0, as it is the loop's step.
  for (float a = a0 + gapDeg * 0.5f; a + dashDeg <= a1 + 1e-3f; a += dashDeg + gapDeg)
    b.Add(ArcSlab(center, radius - width * 0.5f, radius + width * 0.5f, a, a + dashDeg, 3, y, y), glm::mat4(1.f));
  eng::MeshData m = b.Build();
  m.colors.clear();
  return m;
}

// A gable shape standing on y = 0 with its ridge along X above z = 0.
eng::MeshData KitShapes::Prism(glm::vec3 size) {
  eng::MeshData m;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
  const glm::vec3 fl(-hx, 0, -hz), fr(hx, 0, -hz), bl(-hx, 0, hz), br(hx, 0, hz);
  const glm::vec3 tl(-hx, h, 0), tr(hx, h, 0);
  Quad(m, fl, fr, tr, tl, {0, hz, -h});  // front slope
  Quad(m, bl, br, tr, tl, {0, hz, h});   // back slope
  Triangle(m, fl, bl, tl, {-1, 0, 0});
  Triangle(m, fr, br, tr, {1, 0, 0});
  return m;
}

// Each character takes five cells plus one of spacing, less the spacing after the last: "TAXI" is
// 4 * 6 - 1 = 23 cells, or 2.3 wide at height 0.7. BlockText must advance by the same six cells or
// its text is no longer centred.
float KitShapes::BlockTextWidth(const std::string& text, float height) {
  const float cell = height / 7.f;
  return text.empty() ? 0.f : (static_cast<float>(text.size()) * 6.f - 1.f) * cell;
}

// The text is centred on X and Z and stands on y = 0. A character without a glyph, such as a
// space, adds no boxes but still takes its width.
eng::MeshData KitShapes::BlockText(const std::string& text, float height, float depth) {
  eng::MeshBuilder b;
  const float cell = height / 7.f;
  const eng::MeshData cube = eng::MeshFactory::Box(glm::vec3(1.f));
  float x = -BlockTextWidth(text, height) * 0.5f;
  for (char ch : text) {
    if (const Glyph* g = FindGlyph(ch)) {
      for (int row = 0; row < 7; ++row) {
        const char* r = g->rows[static_cast<std::size_t>(row)];
        // Runs of filled cells in a row become one box.
        for (int col = 0; col < 5;) {
          if (r[col] != '#') {
            ++col;
            continue;
          }
          // Merging runs keeps the mesh small: 'E' needs 7 boxes for its 18 filled cells.
          int end = col;
          while (end < 5 && r[end] == '#') ++end;
          const float w = static_cast<float>(end - col) * cell;
          // Row 0 is the top, centred 6.5 cells up; row 6 sits at 0.5, so its lower edge is on y =
          // 0.
          const glm::vec3 pos(x + static_cast<float>(col) * cell + w * 0.5f, (6.5f - static_cast<float>(row)) * cell, 0.f);
          b.Add(cube, pos, glm::quat(1, 0, 0, 0), glm::vec3(w, cell, depth));
          col = end;
        }
      }
    }
    x += 6.f * cell;
  }
  eng::MeshData m = b.Build();
  // Drops any vertex colours from the builder, so the mesh comes back uncoloured; AddFrontText
  // supplies the colour when it adds the text.
  m.colors.clear();
  return m;
}

void KitShapes::AddBox(eng::MeshBuilder& b, glm::vec3 center, glm::vec3 size, const glm::vec4& color, float yawDegrees) {
  static const eng::MeshData unit = eng::MeshFactory::Box(glm::vec3(1.f));
  b.Add(unit, center, glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)), size, color);
}

// Built at its real size and added at scale 1, because scaling a unit shape unevenly would distort
// the corner radius.
void KitShapes::AddRoundedBox(eng::MeshBuilder& b, glm::vec3 center, glm::vec3 size, float radius, const glm::vec4& color,
                              int segments) {
  b.Add(eng::MeshFactory::RoundedBox(size, radius, segments), center, glm::quat(1, 0, 0, 0), glm::vec3(1.f), color);
}

void KitShapes::AddCylinder(eng::MeshBuilder& b, glm::vec3 center, float radius, float height, const glm::vec4& color,
                            int segments) {
  b.Add(eng::MeshFactory::Cylinder(radius, height, segments), center, glm::quat(1, 0, 0, 0), glm::vec3(1.f), color);
}

// The tilt is about X only, so `from` and `to` should share the same X; a sideways difference
// would lengthen the box without turning it.
void KitShapes::AddSlope(eng::MeshBuilder& b, glm::vec3 from, glm::vec3 to, float width, float thickness,
                         const glm::vec4& color) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len < 1e-4f) return;
  // Swings +Z onto the slope: for d (0,3,4) the angle is about -36.9 degrees and +Z becomes (0,
  // 0.6, 0.8).
  const float theta = std::atan2(-d.y, d.z);
  const glm::quat q = glm::angleAxis(theta, glm::vec3(1, 0, 0));
  const glm::vec3 normal = q * glm::vec3(0, 1, 0);
  // Shifting by half the thickness puts the from-to line on a face of the box, not through its
  // middle. When `to` has the larger Z the box lies above the line; with the smaller Z the normal
  // points down and it lies below.
  AddBoxRotated(b, (from + to) * 0.5f + normal * (thickness * 0.5f), {width, thickness, len}, q, color);
}

void KitShapes::AddFrontText(eng::MeshBuilder& b, const std::string& text, glm::vec3 center, float height, float depth,
                             const glm::vec4& color) {
  // BlockText reads from the +Z side, so the half turn about Y makes it readable from the front
  // (-Z). It also stands on its base, hence the drop by half the height to centre it.
  b.Add(BlockText(text, height, depth), center - glm::vec3(0.f, height * 0.5f, 0.f),
        glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)), glm::vec3(1.f), color);
}

// Angle 0 is along +X and 90 along the vec2's y, which is +Z for ground shapes.
glm::vec2 KitShapes::OnCircle(glm::vec2 center, float radius, float degrees) {
  const float a = glm::radians(degrees);
  return center + radius * glm::vec2(std::cos(a), std::sin(a));
}

}  // namespace game
