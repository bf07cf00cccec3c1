#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshData.h"

namespace game {

// Low-poly shapes the engine's MeshFactory does not have: slabs cut from
// outlines (pavements around a bend), ring sectors (kerbs, lane lines on
// curves), gable roofs and block letters for signs. Flat-shaded, no vertex
// colours (the MeshBuilder colours each part). Points on the ground are
// glm::vec2(x, z); angles are degrees in that plane, 0 along +X, 90 along +Z.
class KitShapes {
 public:
  // A triangle / planar quad, wound so that it faces `facing`.
  static void Triangle(eng::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 facing);
  static void Quad(eng::MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 facing);

  // An upward-facing rectangle at height y.
  static eng::MeshData FlatRect(glm::vec2 min, glm::vec2 max, float y);
  // A slab between y0 and y1 whose outline (closed, in order) is star-shaped
  // seen from `fanCenter`: a top face and the side walls (no bottom).
  static eng::MeshData Slab(const std::vector<glm::vec2>& outline, glm::vec2 fanCenter, float y0, float y1);
  // A sector of a ring between radii r0 < r1 and angles a0 < a1 (degrees);
  // flat at y1 when y1 - y0 is tiny, else a slab with its inner and outer walls.
  static eng::MeshData ArcSlab(glm::vec2 center, float r0, float r1, float a0, float a1, int segments, float y0,
                          float y1);
  // Dashes along an arc: `dash` and `gap` are arc lengths in metres.
  static eng::MeshData DashedArc(glm::vec2 center, float radius, float width, float a0, float a1, float dash, float gap,
                            float y);
  // A gable roof: width along X, height, depth along Z; ridge along X; base at y = 0.
  static eng::MeshData Prism(glm::vec3 size);
  // Block letters (A-Z, 0-9, space, $ - .), left to right along +X, read from
  // the +Z side; `height` is the cap height, centred on x = 0, standing on y = 0.
  static eng::MeshData BlockText(const std::string& text, float height, float depth);
  static float BlockTextWidth(const std::string& text, float height);

  // Parts added straight into a builder, coloured.
  static void AddBox(eng::MeshBuilder& b, glm::vec3 center, glm::vec3 size, const glm::vec4& color, float yawDegrees = 0.f);
  static void AddRoundedBox(eng::MeshBuilder& b, glm::vec3 center, glm::vec3 size, float radius, const glm::vec4& color,
                            int segments = 2);
  static void AddCylinder(eng::MeshBuilder& b, glm::vec3 center, float radius, float height, const glm::vec4& color,
                          int segments = 10);
  // A plank from `from` to `to` (both at x = 0, the plank spans `width` along X),
  // lying on their line: a roof slope, a ramp, an awning.
  static void AddSlope(eng::MeshBuilder& b, glm::vec3 from, glm::vec3 to, float width, float thickness,
                       const glm::vec4& color);
  // Block letters facing the -Z side (a sign on a front), centred at `center`.
  static void AddFrontText(eng::MeshBuilder& b, const std::string& text, glm::vec3 center, float height, float depth,
                           const glm::vec4& color);

  static glm::vec2 OnCircle(glm::vec2 center, float radius, float degrees);
  static glm::vec3 Ground(glm::vec2 p, float y = 0.f) { return {p.x, y, p.y}; }
};

}  // namespace game
