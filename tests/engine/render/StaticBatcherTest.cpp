/*
 * Checks how StaticBatcher turns static draw items into merged meshes. The tests go from the
 * grouping key, through the baked geometry and colours, to the index orders stored per viewing
 * direction and the signature that tells whether the static items have changed. Build takes a
 * lookup function from handle to mesh data, so small local meshes stand in for a renderer and no
 * upload is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/StaticBatcher.h"

namespace eng {
namespace {

// Makes an item that can be batched as it stands: static, opaque unless a colour says otherwise,
// and with a non-zero mesh handle. Tests then spoil or vary one field at a time.
DrawItem StaticBox(glm::vec3 pos, glm::vec4 color = glm::vec4(1)) {
  DrawItem d;
  d.mesh = 1;
  d.model = glm::translate(glm::mat4(1), pos);
  d.color = color;
  d.isStatic = true;
  return d;
}

TEST(StaticBatcher, GroupingRule) {
  const StaticBatcher batcher(100.0f);
  const DrawItem base = StaticBox({10, 0, 10});
  struct Case {
    std::string what;
    DrawItem other;
    bool sameBatch;
  };
  // Applies the change to a copy, so base stays untouched and each case differs from it only in
  // what its lambda sets.
  auto with = [&](auto change) {
    DrawItem d = base;
    change(d);
    return d;
  };
  // Cells are 100 units wide and include their lower edge only: 99 shares the cell of 10, while
  // 100 starts the next one. The case at -1 needs rounding down, because truncating -1 / 100 to
  // zero would put it in the same cell as 10.
  const Case cases[] = {
      {"other colour, same material", with([](DrawItem& d) { d.color = {0.2f, 0.5f, 0.1f, 1}; }), true},
      {"other mesh", with([](DrawItem& d) { d.mesh = 2; }), true},
      {"same cell, other corner", with([](DrawItem& d) { d.model[3] = {99, 0, 99, 1}; }), true},
      {"next cell", with([](DrawItem& d) { d.model[3] = {100, 0, 10, 1}; }), false},
      {"negative side of the origin", with([](DrawItem& d) { d.model[3] = {-1, 0, 10, 1}; }), false},
      {"emissive", with([](DrawItem& d) { d.emissive = {1, 0.8f, 0.3f}; }), false},
      {"no shadow", with([](DrawItem& d) { d.castsShadow = false; }), false},
      {"other layer", with([](DrawItem& d) { d.layer = 5; }), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both items must be batchable first, or a differing batch count could come from an item being
    // left out instead of from its key.
    ASSERT_TRUE(StaticBatcher::IsBatchable(c.other));
    EXPECT_EQ(batcher.KeyOf(base) == batcher.KeyOf(c.other), c.sameBatch);
    // Equal keys and a shared batch have to mean the same thing, so the key comparison is checked
    // again through the count.
    EXPECT_EQ(batcher.CountBatches({base, c.other}), c.sameBatch ? 1u : 2u);
  }

  EXPECT_FALSE(StaticBatcher::IsBatchable(with([](DrawItem& d) { d.isStatic = false; })));
  EXPECT_FALSE(StaticBatcher::IsBatchable(with([](DrawItem& d) { d.color.a = 0.5f; })))
      << "blended items are drawn sorted, one by one";
  EXPECT_FALSE(StaticBatcher::IsBatchable(with([](DrawItem& d) { d.mesh = 0; })));
}

TEST(StaticBatcher, BuildBakesTransformAndColourIntoOneMesh) {
  const MeshData box = MeshFactory::Box({1, 1, 1});
  const MeshData cyl = MeshFactory::Cylinder(0.5f, 1, 8);
  // Knows handles 1 and 2 and returns null for any other, which is how Build learns that handle 9
  // has no mesh. The pointers refer to the local meshes, which outlive the call.
  auto lookup = [&](MeshHandle h) -> const MeshData* {
    return h == 1 ? &box : h == 2 ? &cyl : nullptr;
  };
  std::vector<DrawItem> items = {StaticBox({0, 0, 0}, {1, 0, 0, 1}), StaticBox({4, 0, 0}, {0, 0, 1, 1})};
  items.push_back(StaticBox({2, 0, 0}));
  items.back().mesh = 2;
  DrawItem dynamicItem = StaticBox({1, 0, 0});
  dynamicItem.isStatic = false;
  items.push_back(dynamicItem);
  DrawItem unknownMesh = StaticBox({1, 0, 0});
  unknownMesh.mesh = 9;
  items.push_back(unknownMesh);

  std::vector<StaticBatcher::Batch> batches = StaticBatcher(100.0f).Build(items, lookup);
  ASSERT_EQ(batches.size(), 1u);
  const StaticBatcher::Batch& b = batches[0];
  // Five items go in and three are baked: the dynamic one and the one with the unknown mesh are
  // left out without stopping the rest.
  EXPECT_EQ(b.itemCount, 3u);
  EXPECT_EQ(b.mesh.VertexCount(), 2 * box.VertexCount() + cyl.VertexCount());
  EXPECT_TRUE(b.mesh.IsValid());
  // The unit boxes at x = 0 and x = 4 set the limits, -0.5 and 4.5; the cylinder at x = 2 lies
  // between them.
  EXPECT_EQ(b.boundsMin, glm::vec3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(b.boundsMax, glm::vec3(4.5f, 0.5f, 0.5f));
  EXPECT_EQ(b.mesh.colors.front(), glm::vec4(1, 0, 0, 1));
  // Vertices follow item order, so the second box starts right after the first box's vertices and
  // carries its own blue.
  EXPECT_EQ(b.mesh.colors[box.VertexCount()], glm::vec4(0, 0, 1, 1));
}

TEST(StaticBatcher, FrontToBackOrdersArePermutationsSortedAlongEachDirection) {
  const MeshData box = MeshFactory::Box({1, 1, 1});
  auto lookup = [&](MeshHandle) -> const MeshData* { return &box; };
  std::vector<DrawItem> items;
  const glm::vec3 spots[] = {{3, 0, -7}, {-5, 0, 2}, {8, 0, 9}, {0, 0, 0}, {-9, 0, -4}, {6, 0, -1}};
  // The shift by 20 takes x to 11..28 and z to 13..29, away from the cell border at 0. Without it
  // the spots on either side of the origin would fall into several batches.
  for (glm::vec3 p : spots) items.push_back(StaticBox(p + glm::vec3(20, 0, 20)));  // all in one cell
  std::vector<StaticBatcher::Batch> batches = StaticBatcher(100.0f).Build(items, lookup);
  ASSERT_EQ(batches.size(), 1u);
  const StaticBatcher::Batch& b = batches[0];
  // Sorted copies of the index lists allow a comparison that ignores order but still notices a
  // lost, repeated or foreign index.
  std::vector<uint32_t> natural = b.mesh.indices;
  std::sort(natural.begin(), natural.end());
  for (int d = 0; d < StaticBatcher::kDirections; ++d) {
    SCOPED_TRACE(d);
    std::vector<uint32_t> order = b.frontToBack[d];
    ASSERT_EQ(order.size(), b.mesh.indices.size());
    // Whole triangles of whole items: each item's triangles stay together and
    // the items come nearest first for a camera looking along the direction.
    const glm::vec3 dir = StaticBatcher::Direction(d);
    // Starts far below any distance in this scene, so the first item always passes.
    float last = -1e9f;
    // All items use the same box, so one item fills exactly box.indices.size() entries. Averaging
    // the positions behind them gives the box's centre; if triangles of two items were mixed, the
    // average would no longer be the centre of either.
    for (size_t t = 0; t < order.size(); t += box.indices.size()) {
      glm::vec3 c(0);
      for (size_t k = 0; k < box.indices.size(); ++k) c += b.mesh.positions[order[t + k]];
      c /= static_cast<float>(box.indices.size());
      // The distance along the direction may stay equal or grow. Along +X, for example, the spots
      // would come as -9, -5, 0, 3, 6, 8, each plus 20. The small slack absorbs rounding in the
      // averages.
      EXPECT_GE(glm::dot(c, dir), last - 1e-4f);
      last = glm::dot(c, dir);
    }
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, natural);
  }
  // Pins the numbering: a view mostly along -Z picks direction 0 and one mostly along -X picks
  // direction 3, whatever the smaller components are.
  EXPECT_EQ(StaticBatcher::NearestDirection({0.3f, -0.5f, -0.9f}), 0);
  EXPECT_EQ(StaticBatcher::NearestDirection({-0.9f, -0.1f, 0.2f}), 3);
}

TEST(StaticBatcher, SignatureFollowsStaticItemsOnly) {
  std::vector<DrawItem> items = {StaticBox({0, 0, 0}), StaticBox({5, 0, 0})};
  DrawItem car = StaticBox({1, 0, 1});
  car.isStatic = false;
  items.push_back(car);
  const uint64_t sig = StaticBatcher::Signature(items);

  std::vector<DrawItem> carMoved = items;
  carMoved[2].model[3].x += 3;
  EXPECT_EQ(StaticBatcher::Signature(carMoved), sig) << "moving cars must not rebuild the town";
  std::vector<DrawItem> reordered = {items[2], items[1], items[0]};
  EXPECT_EQ(StaticBatcher::Signature(reordered), sig) << "switching a renderer off reorders the list";

  std::vector<DrawItem> houseMoved = items, recoloured = items, removed = items, doubled = items;
  // A shift of one hundredth of a unit must already count, so positions cannot be rounded coarsely
  // before they enter the signature.
  houseMoved[1].model[3].x += 0.01f;
  doubled[1] = doubled[0];  // two houses in one place are not the same town
  recoloured[0].color.g = 0.5f;
  removed.erase(removed.begin());
  EXPECT_NE(StaticBatcher::Signature(houseMoved), sig);
  EXPECT_NE(StaticBatcher::Signature(recoloured), sig);
  EXPECT_NE(StaticBatcher::Signature(removed), sig);
  EXPECT_NE(StaticBatcher::Signature(doubled), sig);
  EXPECT_NE(StaticBatcher::Signature(items, 1), sig) << "a mesh revision changes it too";
}

}  // namespace
}  // namespace eng
