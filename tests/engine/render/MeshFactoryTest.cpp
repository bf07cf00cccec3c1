#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/MeshFactory.h"

namespace eng {
namespace {

struct ShapeCase {
  std::string name;
  MeshData mesh;
  glm::vec3 min, max;
  double volume;      // analytic volume of the ideal shape
  double volumeTol;   // relative: low-poly shapes lose some volume
  bool closed;
};

std::vector<ShapeCase> Shapes() {
  const float pi = glm::pi<float>();
  return {
      {"box", MeshFactory::Box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}, 8.0, 1e-5, true},
      {"plane", MeshFactory::Plane(3, 5), {-1.5f, 0, -2.5f}, {1.5f, 0, 2.5f}, 0.0, 0.0, false},
      {"cylinder", MeshFactory::Cylinder(0.5f, 2, 16), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f},
       pi * 0.25 * 2, 0.03, true},
      {"cone", MeshFactory::Cone(1, 0, 3, 16), {-1, -1.5f, -1}, {1, 1.5f, 1}, pi / 3 * 3, 0.03, true},
      {"sphere", MeshFactory::Sphere(1, 16, 12), {-1, -1, -1}, {1, 1, 1}, 4.0 / 3 * pi, 0.08, true},
      {"capsule", MeshFactory::Capsule(0.5f, 3, 12, 4), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f},
       pi * 0.25 * 2 + 4.0 / 3 * pi * 0.125, 0.06, true},
      // A capsule no taller than its width is a sphere: the straight part vanishes.
      {"capsule-sphere", MeshFactory::Capsule(0.5f, 0.4f, 12, 4), {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f}, 4.0 / 3 * pi * 0.125, 0.16, true},
      {"rounded-box", MeshFactory::RoundedBox({2, 1, 3}, 0.2f, 3), {-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f},
       6.0 - (4 - pi) * 0.04 * (6 - 1.2) - (8 - 4.0 / 3 * pi) * 0.008, 0.01, true},
      // Radius larger than the thinnest half extent is clamped: a slab with round rims.
      {"rounded-box-clamped", MeshFactory::RoundedBox({1, 0.2f, 1}, 5.0f, 2), {-0.5f, -0.1f, -0.5f},
       {0.5f, 0.1f, 0.5f}, 0.0, 0.0, true},
  };
}

double SignedVolume(const MeshData& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a(m.positions[m.indices[t]]), b(m.positions[m.indices[t + 1]]),
        c(m.positions[m.indices[t + 2]]);
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Every edge, after welding equal positions, is used once in each direction:
// the surface has no holes, no T-junction gaps and consistent winding.
bool IsClosedManifold(const MeshData& m, std::string& why) {
  auto key = [](const glm::vec3& p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using K = decltype(key(glm::vec3()));
  std::map<std::pair<K, K>, int> edges;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      K a = key(m.positions[m.indices[t + e]]), b = key(m.positions[m.indices[t + (e + 1) % 3]]);
      ++edges[{a, b}];
    }
  for (const auto& [e, n] : edges) {
    auto rev = edges.find({e.second, e.first});
    if (n != 1 || rev == edges.end() || rev->second != 1) {
      why = "edge used " + std::to_string(n) + " times, reverse " +
            std::to_string(rev == edges.end() ? 0 : rev->second);
      return false;
    }
  }
  return true;
}

TEST(MeshFactory, ShapesAreValidFlatShadedAndOutwardFacing) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    const MeshData& m = c.mesh;
    ASSERT_FALSE(m.Empty());
    ASSERT_TRUE(m.IsValid());
    EXPECT_FALSE(m.HasColors());
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);

    // Flat shading: each triangle's vertices carry its own face normal, and the
    // counter-clockwise winding agrees with it.
    const glm::vec3 center = (c.min + c.max) * 0.5f;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
      glm::vec3 face = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
      face = glm::normalize(face);
      for (uint32_t i : {i0, i1, i2}) ASSERT_GT(glm::dot(face, m.normals[i]), 0.999f);
      // All shapes here are convex: faces look away from the centre.
      glm::vec3 centroid = (m.positions[i0] + m.positions[i1] + m.positions[i2]) / 3.0f;
      if (c.closed) {
        ASSERT_GT(glm::dot(face, centroid - center), 0.0f) << "triangle " << t / 3;
      }
    }

    glm::vec3 mn = m.BoundsMin(), mx = m.BoundsMax();
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(mn[a], c.min[a], 1e-4f) << "axis " << a;
      EXPECT_NEAR(mx[a], c.max[a], 1e-4f) << "axis " << a;
    }
    if (c.closed) {
      std::string why;
      EXPECT_TRUE(IsClosedManifold(m, why)) << why;
      double v = SignedVolume(m);
      EXPECT_GT(v, 0.0);
      if (c.volume > 0) {
        EXPECT_LE(v, c.volume * (1 + 1e-4));  // inscribed: never more than the ideal shape
        EXPECT_GE(v, c.volume * (1 - c.volumeTol));
      }
    }
  }
}

TEST(MeshFactory, DegenerateParametersStillGiveAValidMesh) {
  // Too few segments or rings are raised to the smallest shape that makes sense;
  // negative sizes mean their magnitude; a zero radius rounds nothing.
  const MeshData meshes[] = {MeshFactory::Cylinder(0.5f, 1, 1), MeshFactory::Sphere(1, 0, 0),
                             MeshFactory::Capsule(0.5f, 2, 2, 0), MeshFactory::Box({-1, 1, 1}),
                             MeshFactory::RoundedBox({1, 1, 1}, 0.0f, 3)};
  for (const MeshData& m : meshes) {
    EXPECT_TRUE(m.IsValid());
    EXPECT_GE(m.TriangleCount(), 4u);
    std::string why;
    EXPECT_TRUE(IsClosedManifold(m, why)) << why;
    EXPECT_GT(SignedVolume(m), 0.0);
  }
  EXPECT_EQ(MeshFactory::RoundedBox({1, 1, 1}, 0.0f, 3).TriangleCount(), 12u);
}

TEST(MeshData, ValidityCatchesInconsistentData) {
  MeshData m = MeshFactory::Box();
  EXPECT_TRUE(m.IsValid());
  MeshData badIndex = m;
  badIndex.indices.back() = static_cast<uint32_t>(m.positions.size());
  EXPECT_FALSE(badIndex.IsValid());
  MeshData partialTriangle = m;
  partialTriangle.indices.pop_back();
  EXPECT_FALSE(partialTriangle.IsValid());
  MeshData missingNormal = m;
  missingNormal.normals.pop_back();
  EXPECT_FALSE(missingNormal.IsValid());
  MeshData fewColors = m;
  fewColors.colors.assign(3, glm::vec4(1));
  EXPECT_FALSE(fewColors.IsValid());
  EXPECT_EQ(MeshData{}.BoundsMin(), glm::vec3(0));
}

}  // namespace
}  // namespace eng
