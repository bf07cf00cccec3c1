/*
 * Builds the small props of a car park from boxes, cones, cylinders and spheres. Each mesh
 * function models its prop around x = z = 0 with the ground at y = 0, and the matching LotProps
 * method creates the object, fetches the mesh by key and, except for the painted bay frame, adds a
 * solid box. Sizes that vary are rounded to whole units first, and the key, the mesh and any
 * collider all use the rounded value, so they cannot disagree.
 */
#include "game/world/kit/LotProps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "game/world/kit/KitColliders.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"

namespace game {
namespace {

using P = KitPalette;
using S = KitShapes;
const glm::vec4 kWhite(1.f);
const glm::vec4 kConeOrange{0.98f, 0.42f, 0.08f, 1.f};
const glm::vec4 kStripeRed{0.85f, 0.12f, 0.12f, 1.f};
const glm::vec4 kBrick{0.66f, 0.32f, 0.24f, 1.f};
// glm's constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1, 0, 0, 0);

eng::MeshData ConeMesh() {
  eng::MeshBuilder b;
  S::AddBox(b, {0.f, 0.02f, 0.f}, {0.42f, 0.04f, 0.42f}, P::kDarkMetal);
  b.Add(eng::MeshFactory::Cone(0.17f, 0.03f, 0.66f, 10), {0.f, 0.37f, 0.f}, kNoTurn, glm::vec3(1.f), kConeOrange);
  // The white band is slightly wider than the cone at this height, so it stands out from the
  // surface instead of sinking into it.
  b.Add(eng::MeshFactory::Cylinder(0.125f, 0.1f, 10), {0.f, 0.38f, 0.f}, kNoTurn, glm::vec3(1.f), kWhite);
  return b.Build();
}

eng::MeshData BarrierMesh() {
  eng::MeshBuilder b;
  const float half = LotProps::kBarrierLength * 0.5f;
  // The posts are 0.08 thick and the striped board 0.06, so they stand 1 cm proud on both sides
  // and no faces coincide.
  for (float x : {-half + 0.15f, half - 0.15f}) {
    S::AddBox(b, {x, 0.05f, 0.f}, {0.2f, 0.1f, 0.7f}, P::kDarkMetal);
    S::AddBox(b, {x, 0.5f, 0.f}, {0.08f, 0.9f, 0.08f}, P::kMetal);
  }
  const int stripes = 6;
  const float w = LotProps::kBarrierLength / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i)
    S::AddBox(b, {-half + w * (static_cast<float>(i) + 0.5f), 0.75f, 0.f}, {w, 0.3f, 0.06f}, i % 2 ? kWhite : kStripeRed);
  return b.Build();
}

eng::MeshData PlanterMesh(int decimetres) {
  eng::MeshBuilder b;
  const float len = static_cast<float>(decimetres) * 0.1f;
  S::AddBox(b, {0.f, 0.3f, 0.f}, {len, 0.6f, 1.f}, P::kConcrete);
  // The soil is 0.1 m short of the edge all round, which leaves a concrete rim, and rises 3 cm
  // above it.
  S::AddBox(b, {0.f, 0.61f, 0.f}, {len - 0.2f, 0.04f, 0.8f}, P::kSoil);
  // About one bush per 1.1 m and never none: 2.5 m gives two, at x = -0.625 and 0.625, and 0.5 m
  // gives one in the middle.
  const int bushes = std::max(1, static_cast<int>(len / 1.1f));
  for (int i = 0; i < bushes; ++i) {
    const float x = -len * 0.5f + len * (static_cast<float>(i) + 0.5f) / static_cast<float>(bushes);
    const glm::vec4 leaves = P::kLeaves[static_cast<std::size_t>(i) % P::kLeaves.size()];
    b.Add(eng::MeshFactory::Sphere(0.45f, 7, 5), {x, 0.95f, 0.f}, kNoTurn, {1.f, 0.85f, 1.f}, leaves);
  }
  return b.Build();
}

eng::MeshData WallMesh(int decimetres) {
  eng::MeshBuilder b;
  const float len = static_cast<float>(decimetres) * 0.1f;
  S::AddBox(b, {0.f, LotProps::kWallHeight * 0.5f, 0.f}, {len, LotProps::kWallHeight, 0.3f}, kBrick);
  // The coping overhangs the bricks by 2 cm at each end and 5 cm on each face.
  S::AddBox(b, {0.f, LotProps::kWallHeight + 0.04f, 0.f}, {len + 0.04f, 0.08f, 0.4f}, P::kConcrete);
  return b.Build();
}

// Sizes are in centimetres and measured between the centres of the side lines. The open end is at
// +Z, and all parts are white so that the draw colour alone decides the tint.
eng::MeshData FrameMesh(int wcm, int dcm) {
  eng::MeshBuilder b;
  const float w = static_cast<float>(wcm) * 0.01f, d = static_cast<float>(dcm) * 0.01f, t = 0.18f, y = 0.03f;
  S::AddBox(b, {-w * 0.5f, y, 0.f}, {t, 0.04f, d}, kWhite);
  S::AddBox(b, {w * 0.5f, y, 0.f}, {t, 0.04f, d}, kWhite);
  // Wider than the bay by one line width, so that it fills both far corners.
  S::AddBox(b, {0.f, y, -d * 0.5f}, {w + t, 0.04f, t}, kWhite);  // the far end
  // The chevron at the open end, pointing in.
  const float cz = d * 0.5f - 0.9f;
  S::AddBox(b, {-0.35f, y, cz}, {0.9f, 0.04f, 0.16f}, kWhite, -35.f);
  S::AddBox(b, {0.35f, y, cz}, {0.9f, 0.04f, 0.16f}, kWhite, 35.f);
  return b.Build();
}

// Rounds to the nearest half metre, with half a metre as the least: 2.3 m gives 25, and 0.1 m
// gives 5. This keeps the number of different meshes small.
int Decimetres(float metres) { return std::max(5, static_cast<int>(std::lround(metres * 2.f)) * 5); }

}  // namespace

eng::SceneObject* LotProps::Cone(eng::SceneObject* parent, const glm::vec3& position) {
  eng::SceneObject* root = KitMeshes::Child(parent, "Cone", position);
  KitMeshes::Draw(root, KitMeshes::Get("Lot/Cone", ConeMesh));
  KitColliders::Solid(root, {0.f, 0.35f, 0.f}, {0.4f, 0.7f, 0.4f});
  return root;
}

eng::SceneObject* LotProps::ConeRow(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = KitMeshes::Child(parent, "ConeRow", position, yaw);
  // The cones are children in the row's local space, so the row's yaw swings them round together,
  // and each brings its own collider.
  for (float x : {-0.9f, 0.f, 0.9f}) Cone(root, {x, 0.f, 0.f});
  return root;
}

eng::SceneObject* LotProps::Barrier(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = KitMeshes::Child(parent, "Barrier", position, yaw);
  KitMeshes::Draw(root, KitMeshes::Get("Lot/Barrier", BarrierMesh));
  // One box from the ground up, so the gap under the board is solid too.
  KitColliders::Solid(root, {0.f, 0.5f, 0.f}, {kBarrierLength, 1.f, 0.5f});
  return root;
}

eng::SceneObject* LotProps::Planter(eng::SceneObject* parent, const glm::vec3& position, float yaw, float length) {
  const int dm = Decimetres(length);
  eng::SceneObject* root = KitMeshes::Child(parent, "Planter", position, yaw);
  KitMeshes::Draw(root, KitMeshes::Get("Lot/Planter" + std::to_string(dm), [dm] { return PlanterMesh(dm); }));
  // Uses the rounded length, not the requested one, to match the mesh. The bushes rise above the 1
  // m box.
  KitColliders::Solid(root, {0.f, 0.5f, 0.f}, {static_cast<float>(dm) * 0.1f, 1.f, 1.f});
  return root;
}

eng::SceneObject* LotProps::Wall(eng::SceneObject* parent, const glm::vec3& position, float yaw, float length) {
  const int dm = Decimetres(length);
  eng::SceneObject* root = KitMeshes::Child(parent, "Wall", position, yaw);
  KitMeshes::Draw(root, KitMeshes::Get("Lot/Wall" + std::to_string(dm), [dm] { return WallMesh(dm); }));
  // The box covers the bricks only; the coping's overhang is left out.
  KitColliders::Solid(root, {0.f, kWallHeight * 0.5f, 0.f}, {static_cast<float>(dm) * 0.1f, kWallHeight, 0.3f});
  return root;
}

eng::SceneObject* LotProps::BayFrame(eng::SceneObject* parent, const glm::vec3& position, float yaw, glm::vec2 size,
                                const glm::vec4& color) {
  // A bay of 2.5 by 5 m gives the key Lot/BayFrame250x500. The colour is not part of the key,
  // because it is applied when drawing.
  const int wcm = static_cast<int>(std::lround(size.x * 100.f)), dcm = static_cast<int>(std::lround(size.y * 100.f));
  const auto mesh = KitMeshes::Get("Lot/BayFrame" + std::to_string(wcm) + "x" + std::to_string(dcm),
                                   [wcm, dcm] { return FrameMesh(wcm, dcm); });
  eng::SceneObject* root = KitMeshes::Child(parent, "BayFrame", position, yaw);
  KitMeshes::Draw(root, mesh, color, false, false, glm::vec3(color) * 0.9f);
  return root;
}

}  // namespace game
