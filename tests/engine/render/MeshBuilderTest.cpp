#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"

namespace eng {
namespace {

double SignedVolume(const MeshData& m) {
  double v = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a(m.positions[m.indices[t]]), b(m.positions[m.indices[t + 1]]),
        c(m.positions[m.indices[t + 2]]);
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

TEST(MeshBuilder, AppendsTransformedColouredParts) {
  const MeshData box = MeshFactory::Box({1, 1, 1});
  MeshData tinted = MeshFactory::Box({1, 1, 1});
  tinted.colors.assign(tinted.positions.size(), glm::vec4(0.5f, 1, 1, 1));

  MeshBuilder b;
  b.Add(box, glm::vec3(0, 0.5f, 0), glm::quat(1, 0, 0, 0), glm::vec3(2, 1, 4), {1, 0, 0, 1});
  b.Add(tinted, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(1), {0.2f, 0.4f, 0.6f, 1});
  MeshData m = b.Build();

  ASSERT_TRUE(m.IsValid());
  ASSERT_EQ(m.VertexCount(), 2 * box.VertexCount());
  ASSERT_EQ(m.colors.size(), m.VertexCount());
  EXPECT_EQ(m.colors.front(), glm::vec4(1, 0, 0, 1));                // plain part: the colour it came with
  EXPECT_EQ(m.colors.back(), glm::vec4(0.1f, 0.4f, 0.6f, 1));        // coloured part: multiplied
  // Second part's indices point at its own vertices.
  for (size_t t = box.indices.size(); t < m.indices.size(); ++t)
    EXPECT_GE(m.indices[t], box.VertexCount());
  EXPECT_EQ(m.BoundsMin(), glm::vec3(-1, -0.5f, -2));
  EXPECT_EQ(m.BoundsMax(), glm::vec3(5.5f, 1, 2));
  EXPECT_TRUE(b.Mesh().Empty());  // Build hands the mesh over
}

TEST(MeshBuilder, NormalsStayPerpendicularUnderNonUniformScale) {
  // A sloped face (the cone's side) scaled unevenly: a naive normal transform
  // would tilt it away from the face.
  MeshBuilder b;
  glm::mat4 t = glm::rotate(glm::scale(glm::mat4(1), glm::vec3(3, 0.5f, 1)), 0.7f, glm::vec3(1, 0, 1));
  b.Add(MeshFactory::Cone(1, 0, 2, 8), t);
  const MeshData& m = b.Mesh();
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    glm::vec3 a = m.positions[m.indices[i]], p1 = m.positions[m.indices[i + 1]],
              p2 = m.positions[m.indices[i + 2]];
    glm::vec3 face = glm::normalize(glm::cross(p1 - a, p2 - a));
    EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.999f);
    EXPECT_NEAR(glm::length(m.normals[m.indices[i]]), 1.0f, 1e-5f);
  }
}

TEST(MeshBuilder, MirroredPartKeepsFacingOutwards) {
  // Left and right wheels of a car are often one part mirrored.
  MeshBuilder b;
  b.Add(MeshFactory::Cylinder(0.4f, 0.3f, 10), glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  const MeshData& m = b.Mesh();
  EXPECT_GT(SignedVolume(m), 0.0);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    glm::vec3 a = m.positions[m.indices[i]], p1 = m.positions[m.indices[i + 1]],
              p2 = m.positions[m.indices[i + 2]];
    EXPECT_GT(glm::dot(glm::cross(p1 - a, p2 - a), m.normals[m.indices[i]]), 0.0f);
  }
}

}  // namespace
}  // namespace eng
