/*
 * Generates the basic shapes as triangle lists, with every face passing through FlatWriter, which
 * computes its normal from the corner order. Round shapes describe a half outline and let Revolve
 * sweep it around Y, while boxes walk a table of six faces. Corner order therefore decides both
 * the winding and the lighting. Negative sizes are taken as absolute values.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace eng {
namespace {

// Appends flat-shaded faces to a mesh. Degenerate triangles (zero area: the
// poles of a revolved profile, a rounded box with no flat part) are dropped.
class FlatWriter {
 public:
  explicit FlatWriter(MeshData& mesh) : mesh_(mesh) {}

  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 n(0.0f);
    // Tested before anything is pushed, so a dropped triangle leaves no stray vertices behind.
    if (!FaceNormal(a, b, c, n)) return;
    uint32_t base = Base();
    Push(a, n);
    Push(b, n);
    Push(c, n);
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
  }

  // a, b, c, d counter-clockwise. A planar quad shares its four vertices; a
  // bent one becomes two faces with their own normals.
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    glm::vec3 n1(0.0f), n2(0.0f);
    bool ok1 = FaceNormal(a, b, c, n1);
    bool ok2 = FaceNormal(a, c, d, n2);
    // The limit allows about a quarter of a degree between the two halves.
    if (ok1 && ok2 && glm::dot(n1, n2) > 0.99999f) {
      glm::vec3 n = glm::normalize(n1 + n2);
      uint32_t base = Base();
      Push(a, n);
      Push(b, n);
      Push(c, n);
      Push(d, n);
      mesh_.indices.insert(mesh_.indices.end(),
                           {base, base + 1, base + 2, base, base + 2, base + 3});
      return;
    }
    // Also reached when one half has no area: at the top pole a equals d, so just the first
    // triangle survives; at the bottom pole b equals c and the second one does.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  static bool FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                         glm::vec3& n) {
    // The cross product's length is twice the triangle's area, so the test below also prevents a
    // division by zero.
    glm::vec3 cr = glm::cross(b - a, c - a);
    float len = glm::length(cr);
    if (len < 1e-10f) return false;
    n = cr / len;
    return true;
  }
  uint32_t Base() const { return static_cast<uint32_t>(mesh_.positions.size()); }
  void Push(const glm::vec3& p, const glm::vec3& n) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
  }
  // Not owned: the mesh must outlive the writer.
  MeshData& mesh_;
};

// Revolves a profile (radius, y), listed from top to bottom, around the Y axis.
// Points with radius 0 close the shape at the axis.
MeshData Revolve(const std::vector<glm::vec2>& profile, int segments) {
  MeshData mesh;
  FlatWriter out(mesh);
  segments = std::max(segments, 3);
  auto at = [&](size_t k, int j) {
    // The modulo brings the last column back to angle 0 exactly, so the seam closes without a
    // rounding gap.
    float theta = glm::two_pi<float>() * static_cast<float>(j % segments) /
                  static_cast<float>(segments);
    const glm::vec2& p = profile[k];
    // The minus sign on Z, together with a top-to-bottom profile, makes the quads
    // counter-clockwise from outside. Changing just one of the two turns the shape inside out.
    return glm::vec3(p.x * std::cos(theta), p.y, -p.x * std::sin(theta));
  };
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    for (int j = 0; j < segments; ++j)
      out.Quad(at(k, j), at(k + 1, j), at(k + 1, j + 1), at(k, j + 1));
  return mesh;
}

}  // namespace

MeshData MeshFactory::Box(const glm::vec3& size) {
  MeshData mesh;
  FlatWriter out(mesh);
  glm::vec3 h = glm::abs(size) * 0.5f;
  // Each face: outward normal n, in-plane axes u, v with cross(u, v) == n.
  struct Face {
    glm::vec3 n, u, v;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // Multiplying by h picks the half extent of each axis. For size (2, 4, 6) the +X face gets c =
    // (1, 0, 0), u = (0, 0, -3), v = (0, 2, 0), and its first corner is (1, -2, 3).
    glm::vec3 c = f.n * h, u = f.u * h, v = f.v * h;
    out.Quad(c - u - v, c + u - v, c + u + v, c - u + v);
  }
  return mesh;
}

MeshData MeshFactory::Plane(float width, float depth) {
  MeshData mesh;
  FlatWriter out(mesh);
  float hx = std::abs(width) * 0.5f, hz = std::abs(depth) * 0.5f;
  out.Quad({-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}, {-hx, 0, -hz});
  return mesh;
}

MeshData MeshFactory::Cylinder(float radius, float height, int segments) {
  return Cone(radius, radius, height, segments);
}

MeshData MeshFactory::Cone(float bottomRadius, float topRadius, float height, int segments) {
  float h = std::abs(height) * 0.5f;
  float rb = std::abs(bottomRadius), rt = std::abs(topRadius);
  // The three spans are the top cap, the side and the bottom cap. A zero radius collapses its cap,
  // which the writer drops.
  return Revolve({{0, h}, {rt, h}, {rb, -h}, {0, -h}}, segments);
}

MeshData MeshFactory::Sphere(float radius, int segments, int rings) {
  // Two rings are the least that put a point between the poles.
  rings = std::max(rings, 2);
  float r = std::abs(radius);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    float phi = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({r * std::sin(phi), r * std::cos(phi)});
  }
  // The float sine of pi is not exactly zero, so the poles are set by hand to meet in one point.
  profile.front().x = profile.back().x = 0.0f;
  return Revolve(profile, segments);
}

MeshData MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
  capRings = std::max(capRings, 1);
  float r = std::abs(radius);
  // Radius 0.5 and height 2 give c = 0.5 and tips at y = 1 and -1. A height below the diameter
  // gives c = 0, a plain sphere.
  float c = std::max(std::abs(height) * 0.5f - r, 0.0f);  // half length of the straight part
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= capRings; ++i) {
    float phi = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
    profile.push_back({r * std::sin(phi), c + r * std::cos(phi)});
  }
  // Starts at the equator again, but at -c, so the span between the two loops forms the straight
  // side. With c = 0 that span has no area and is dropped.
  for (int i = 0; i <= capRings; ++i) {
    float phi = glm::half_pi<float>() * (1.0f + static_cast<float>(i) / static_cast<float>(capRings));
    profile.push_back({r * std::sin(phi), -c + r * std::cos(phi)});
  }
  profile.front().x = profile.back().x = 0.0f;
  return Revolve(profile, segments);
}

MeshData MeshFactory::RoundedBox(const glm::vec3& size, float radius, int segments) {
  glm::vec3 h = glm::abs(size) * 0.5f;
  float r = std::min({std::abs(radius), h.x, h.y, h.z});
  if (r <= 0.0f || segments < 1) return Box(size);
  glm::vec3 inner = h - glm::vec3(r);

  // Grid coordinates across a face of half extent `he`: each face carries half
  // of the rounding of its edges (45 degrees), so neighbouring faces meet on the
  // diagonal, evenly spaced in angle.
  auto coords = [&](float he) {
    std::vector<float> t;
    for (int k = 0; k <= segments; ++k) {
      float a = glm::quarter_pi<float>() * (1.0f - static_cast<float>(k) / static_cast<float>(segments));
      // The tangent turns equal angle steps into distances on the face. With he = 0.5, r = 0.1 and
      // two segments the values are about -0.5, -0.441, -0.4, then mirrored 0.4, 0.441, 0.5; the
      // wide middle step is the flat part.
      t.push_back(-(he - r) - r * std::tan(a));
    }
    for (int k = segments; k >= 0; --k) t.push_back(-t[static_cast<size_t>(k)]);
    return t;
  };
  auto project = [&](const glm::vec3& p) {
    // The nearest point of the inner box is the centre of the rounding. Points over the flat part
    // stay on the face, while with half extents 0.5 and r = 0.1 the corner (0.5, 0.5, 0.5) is
    // pulled in to about 0.458 on each axis.
    glm::vec3 core = glm::clamp(p, -inner, inner);
    return core + glm::normalize(p - core) * r;
  };

  MeshData mesh;
  FlatWriter out(mesh);
  struct Face {
    glm::vec3 n, u, v;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // The axes are unit vectors, so the dot product with their absolute value selects one
    // component of h.
    float hn = glm::dot(glm::abs(f.n), h);
    std::vector<float> tu = coords(glm::dot(glm::abs(f.u), h));
    std::vector<float> tv = coords(glm::dot(glm::abs(f.v), h));
    auto at = [&](size_t i, size_t j) { return project(f.n * hn + f.u * tu[i] + f.v * tv[j]); };
    for (size_t i = 0; i + 1 < tu.size(); ++i)
      for (size_t j = 0; j + 1 < tv.size(); ++j)
        out.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  }
  return mesh;
}

}  // namespace eng
