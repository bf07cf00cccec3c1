// The kit's geometry: road tiles paint where the town thinks the ground is,
// and a whole town draws from a small, fixed set of meshes.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownBuilder.h"
#include "game/world/kit/TownLayout.h"

namespace {

using game::RoadKit;
using game::RoadPiece;
using Surface = RoadKit::Surface;

struct PieceCase {
  RoadPiece piece;
  const char* name;
};

class RoadPieces : public ::testing::TestWithParam<PieceCase> {};

// Every upward face of a tile's mesh, by its colour: lane paint must lie on
// asphalt and pavement tops on pavement, as SurfaceAt (which traffic paths,
// walks and anchors are checked against) says, in each of the four turns.
TEST_P(RoadPieces, PaintAndPavementLieWhereSurfaceAtSaysTheyDo) {
  const eng::MeshData& m = RoadKit::PieceMesh(GetParam().piece)->data();
  ASSERT_TRUE(m.IsValid());
  int paint = 0, pavement = 0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t i = m.indices[t];
    if (m.normals[i].y < 0.99f) continue;
    const glm::vec3 c = (m.positions[i] + m.positions[m.indices[t + 1]] + m.positions[m.indices[t + 2]]) / 3.f;
    Surface want;
    if (m.colors[i] == game::KitPalette::kLaneWhite) {
      want = Surface::Asphalt;
      ++paint;
    } else if (m.colors[i] == game::KitPalette::kPavement && c.y > 0.1f) {
      want = Surface::Pavement;
      ++pavement;
    } else {
      continue;
    }
    for (int r = 0; r < 4; ++r) {
      const glm::vec2 world = RoadKit::FromPiece(r, {c.x, c.z});
      EXPECT_EQ(RoadKit::SurfaceAt(GetParam().piece, r, world), want)
          << GetParam().name << " turned " << r << ": face at (" << c.x << ", " << c.z << ")";
    }
  }
  EXPECT_GT(paint, 0);
  EXPECT_GT(pavement, 0);
}

INSTANTIATE_TEST_SUITE_P(AllPieces, RoadPieces,
                         ::testing::Values(PieceCase{RoadPiece::Straight, "Straight"},
                                           PieceCase{RoadPiece::Crossing, "Crossing"},
                                           PieceCase{RoadPiece::TJunction, "TJunction"},
                                           PieceCase{RoadPiece::Bend, "Bend"},
                                           PieceCase{RoadPiece::Roundabout, "Roundabout"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(RoadPieces, TurningMapsEdgesTheWayTheTileIsYawed) {
  // A tile yawed a quarter turn (counter-clockwise from above) carries its east edge to the north.
  EXPECT_EQ(RoadKit::FromPiece(1, {1.f, 0.f}), glm::vec2(0.f, -1.f));
  EXPECT_EQ(RoadKit::Connections(RoadPiece::Bend, 1), RoadKit::kNorth | RoadKit::kWest);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(RoadKit::ToPiece(r, RoadKit::FromPiece(r, {3.f, -7.f})), glm::vec2(3.f, -7.f));
}

class TownMeshes : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override { eng::Engine::Reset(); }

  static void Collect(const eng::SceneObject& root, std::set<const eng::Mesh*>& meshes, int& renderers, int& moving) {
    for (auto* r : root.GetComponentsInChildren<eng::MeshRenderer>(true)) {
      ASSERT_TRUE(r->mesh) << r->gameObject().name();
      EXPECT_TRUE(r->mesh->data().IsValid() && !r->mesh->data().Empty()) << r->mesh->name();
      meshes.insert(r->mesh.get());
      ++renderers;
      moving += r->isStatic ? 0 : 1;
    }
  }
};

TEST_F(TownMeshes, AWholeTownDrawsFromAFewSharedMeshes) {
  std::set<const eng::Mesh*> meshes;
  int renderers = 0, moving = 0;
  for (std::uint32_t seed : {7u, 8u, 9u}) {
    const game::TownLayout town = game::TownLayout::Generate(seed);
    Collect(*game::TownBuilder::Build(town), meshes, renderers, moving);
  }
  // Three towns of hundreds of pieces each, but every variant is one mesh.
  EXPECT_GT(renderers, 1500);
  EXPECT_LE(meshes.size(), 64u);
  EXPECT_EQ(moving, 3) << "only the garage's roller door moves";

  // Cars and people share per style / per part, whatever their colours.
  eng::SceneObject* traffic = eng::SceneObject::Create("Traffic");
  for (int i = 0; i < 3 * game::CarModel::kStyleCount; ++i)
    game::CarModel::Build(traffic, static_cast<game::CarStyle>(i % game::CarModel::kStyleCount),
                         game::KitPalette::kPaints[static_cast<std::size_t>(i % 9)]);
  for (std::uint32_t i = 0; i < 20; ++i) game::PersonModel::Build(traffic, game::PersonModel::RandomLook(i));
  meshes.clear();
  Collect(*traffic, meshes, renderers, moving);
  EXPECT_LE(meshes.size(), 4u * game::CarModel::kStyleCount + 6u + 8u);
}

}  // namespace
