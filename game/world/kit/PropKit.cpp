/*
 * Builds street props, a fuel station and goal markers, each under a root child of `parent`. A
 * method fetches a mesh from KitMeshes by key, with a function that makes it, then draws it on the
 * root or a part and adds colliders, falling behaviour or floating motion as needed. Whatever
 * changes a mesh's shape has to be part of its key, which is why tree kinds, fence lengths and
 * ring radii are reduced to whole numbers first. Colliders are simpler than the meshes and have to
 * be kept in step by hand.
 */
#include "game/world/kit/PropKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/FloatingMarker.h"
#include "game/world/kit/KitColliders.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/KnockOver.h"

namespace game {
namespace {

using P = KitPalette;
using S = KitShapes;
const glm::vec4 kWhite(1.f);
const glm::quat kNoTurn(1, 0, 0, 0);

// `kind` also indexes the leaf colours before the switch, so it must already be in range; Tree
// wraps it.
eng::MeshData TreeMesh(int kind) {
  eng::MeshBuilder b;
  const glm::vec4 leaves = P::kLeaves[static_cast<std::size_t>(kind)];
  switch (kind) {
    case 1:  // pine: stacked cones
      S::AddCylinder(b, {0.f, 0.6f, 0.f}, 0.16f, 1.2f, P::kTrunk, 6);
      for (int i = 0; i < 3; ++i) {
        // Radii 1.7, 1.25 and 0.8 with feet at 1.0, 2.25 and 3.5. Each cone is 2.1 high, so it
        // overlaps the next by 0.85 and no gap shows.
        const float r = 1.7f - 0.45f * static_cast<float>(i), y = 1.0f + 1.25f * static_cast<float>(i);
        b.Add(eng::MeshFactory::Cone(r, 0.f, 2.1f, 7), {0.f, y + 1.05f, 0.f}, kNoTurn, glm::vec3(1.f),
              i % 2 ? leaves : glm::vec4(glm::vec3(leaves) * 0.88f, 1.f));
      }
      break;
    case 2:  // poplar: a tall narrow crown
      S::AddCylinder(b, {0.f, 0.9f, 0.f}, 0.14f, 1.8f, P::kTrunk, 6);
      // A unit ball stretched to reach from 1.2 to 6.0, swallowing the trunk's top at 1.8.
      b.Add(eng::MeshFactory::Sphere(1.f, 7, 6), {0.f, 3.6f, 0.f}, kNoTurn, {1.1f, 2.4f, 1.1f}, leaves);
      break;
    default:  // a round crown of three balls
      S::AddCylinder(b, {0.f, 1.1f, 0.f}, 0.2f, 2.2f, P::kTrunk, 6);
      b.Add(eng::MeshFactory::Sphere(1.6f, 8, 6), {0.f, 3.2f, 0.f}, kNoTurn, glm::vec3(1.f), leaves);
      b.Add(eng::MeshFactory::Sphere(1.1f, 7, 5), {0.9f, 2.7f, 0.5f}, kNoTurn, glm::vec3(1.f), glm::vec4(glm::vec3(leaves) * 0.9f, 1.f));
      b.Add(eng::MeshFactory::Sphere(1.0f, 7, 5), {-0.8f, 2.8f, -0.6f}, kNoTurn, glm::vec3(1.f), glm::vec4(glm::vec3(leaves) * 1.08f, 1.f));
      break;
  }
  return b.Build();
}

// The sitter faces -Z, with the backrest on the +Z side. BusStop reuses this mesh, so a change
// here shows there too.
eng::MeshData BenchMesh() {
  eng::MeshBuilder b;
  for (int i = 0; i < 3; ++i) S::AddBox(b, {0.f, 0.45f, -0.18f + 0.16f * static_cast<float>(i)}, {1.8f, 0.05f, 0.12f}, P::kWood);
  for (int i = 0; i < 2; ++i) S::AddBox(b, {0.f, 0.65f + 0.18f * static_cast<float>(i), 0.24f}, {1.8f, 0.12f, 0.05f}, P::kWood);
  for (float x : {-0.75f, 0.75f}) {
    S::AddBox(b, {x, 0.22f, -0.1f}, {0.07f, 0.44f, 0.07f}, P::kDarkMetal);
    S::AddBox(b, {x, 0.45f, 0.25f}, {0.07f, 0.9f, 0.07f}, P::kDarkMetal);
  }
  return b.Build();
}

// Takes whole decimetres so that the mesh and its key in Fence describe exactly the same length.
eng::MeshData FenceMesh(int decimetres) {
  eng::MeshBuilder b;
  const float len = static_cast<float>(decimetres) * 0.1f;
  // Counts the gaps, not the pickets: 2 m gives 3 gaps of about 0.67 m and 4 pickets. At least two
  // gaps remain for the shortest fence.
  const int pickets = std::max(2, static_cast<int>(len / 0.55f));
  // Runs up to and including `pickets`, so both ends get one.
  for (int i = 0; i <= pickets; ++i) {
    const float x = -len * 0.5f + len * static_cast<float>(i) / static_cast<float>(pickets);
    S::AddBox(b, {x, 0.42f, 0.f}, {0.09f, 0.84f, 0.04f}, kWhite);
  }
  for (float y : {0.3f, 0.65f}) S::AddBox(b, {0.f, y, 0.04f}, {len, 0.08f, 0.04f}, kWhite);
  return b.Build();
}

}  // namespace

eng::SceneObject* PropKit::StreetLamp(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = KitMeshes::Child(parent, "StreetLamp", position, yaw);
  const auto post = KitMeshes::Get("Prop/LampPost", [] {
    eng::MeshBuilder b;
    S::AddCylinder(b, {0.f, 0.25f, 0.f}, 0.16f, 0.5f, P::kDarkMetal, 8);
    S::AddCylinder(b, {0.f, 2.6f, 0.f}, 0.08f, 5.2f, P::kDarkMetal, 8);
    // The arm runs from just behind the post to z = -1.45, the middle of the lamp head.
    S::AddBox(b, {0.f, 5.15f, -0.7f}, {0.08f, 0.08f, 1.5f}, P::kDarkMetal);
    S::AddBox(b, {0.f, 5.12f, -1.45f}, {0.5f, 0.14f, 0.7f}, P::kDarkMetal);
    return b.Build();
  });
  // A mesh of its own, so that it can have a colour and glow the post does not share. It is
  // modelled in the root's frame, hence the zero offset below, and pokes 7 cm out under the lamp
  // head.
  const auto bulb = KitMeshes::Get("Prop/LampBulb", [] {
    eng::MeshBuilder b;
    S::AddBox(b, {0.f, 5.02f, -1.45f}, {0.36f, 0.08f, 0.5f}, kWhite);
    return b.Build();
  });
  KitMeshes::Draw(root, post, glm::vec4(1.f), true, true);
  KitMeshes::Part(root, "Bulb", bulb, P::kLampBulb, glm::vec3(0.f), 0.f, true, false, glm::vec3(P::kLampBulb) * 0.9f);
  // Uses the radius of the thick foot for the whole height; the arm and lamp head have no
  // collider.
  KitColliders::Post(root, 0.16f, 5.2f);
  auto* fall = root->AddComponent<KnockOver>();
  fall->mass = 120.f;
  fall->fallHeight = 2.2f;
  return root;
}

eng::SceneObject* PropKit::Tree(eng::SceneObject* parent, const glm::vec3& position, int kind, float scale) {
  // The second remainder is needed because % keeps the sign in C++: -1 becomes 2, and 3 becomes 0.
  kind = ((kind % kTreeKinds) + kTreeKinds) % kTreeKinds;
  const auto mesh = KitMeshes::Get("Prop/Tree" + std::to_string(kind), [kind] { return TreeMesh(kind); });
  eng::SceneObject* root = KitMeshes::Child(parent, "Tree", position);
  // Scaling the object keeps one mesh per kind, whatever the size, so scale stays out of the key.
  root->transform().SetLocalScale(glm::vec3(scale));
  KitMeshes::Draw(root, mesh);
  // The trunk of the round tree, used for all kinds; crowns have no collider.
  KitColliders::Post(root, 0.2f, 2.2f);
  // A tree takes a harder hit than a lamp post to go over.
  auto* fall = root->AddComponent<KnockOver>();
  fall->breakSpeed = 5.f;
  fall->mass = 250.f;
  // Given in scaled metres, 5 for a tree of scale 2, while the mass is the same at any scale.
  fall->fallHeight = 2.5f * scale;
  return root;
}

eng::SceneObject* PropKit::Bench(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = KitMeshes::Child(parent, "Bench", position, yaw);
  KitMeshes::Draw(root, KitMeshes::Get("Prop/Bench", BenchMesh));
  // A bare child at about the top of the slats (0.475).
  KitMeshes::Child(root, "Seat", {0.f, 0.47f, 0.f});
  KitColliders::Solid(root, {0.f, 0.45f, 0.05f}, {1.8f, 0.9f, 0.6f});
  return root;
}

eng::SceneObject* PropKit::Fence(eng::SceneObject* parent, const glm::vec3& position, float yaw, float length) {
  // 2.3 m gives lround(4.6) = 5, so 25 dm. The fence can thus differ from the request by up to a
  // quarter metre, and is never under half a metre.
  const int dm = std::max(5, static_cast<int>(std::lround(length * 2.f)) * 5);  // to the half metre
  eng::SceneObject* root = KitMeshes::Child(parent, "Fence", position, yaw);
  KitMeshes::Draw(root, KitMeshes::Get("Prop/Fence" + std::to_string(dm), [dm] { return FenceMesh(dm); }), P::kFrame);
  // Sized from dm rather than `length`, so it matches the fence that is drawn.
  KitColliders::Solid(root, {0.f, 0.42f, 0.f}, {static_cast<float>(dm) * 0.1f, 0.84f, 0.1f});
  return root;
}

eng::SceneObject* PropKit::BusStop(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = KitMeshes::Child(parent, "BusStop", position, yaw);
  const auto mesh = KitMeshes::Get("Prop/BusStop", [] {
    eng::MeshBuilder b;
    const glm::vec4 frame = P::kDealerBlue;
    for (float x : {-1.8f, 1.8f}) S::AddBox(b, {x, 1.25f, 0.5f}, {0.1f, 2.5f, 0.1f}, frame);
    S::AddBox(b, {0.f, 1.35f, 0.55f}, {3.5f, 2.1f, 0.05f}, glm::vec4(0.70f, 0.86f, 0.94f, 1.f));  // back pane
    S::AddBox(b, {-1.8f, 1.35f, 0.f}, {0.05f, 2.1f, 1.0f}, glm::vec4(0.70f, 0.86f, 0.94f, 1.f));  // side pane
    // The roof rises from 2.5 at the open front to 2.65 at the back.
    S::AddSlope(b, {0.f, 2.5f, -0.6f}, {0.f, 2.65f, 0.7f}, 3.9f, 0.1f, frame);
    eng::MeshBuilder bench;
    bench.Add(BenchMesh(), glm::mat4(1.f));
    // The bench is stretched to 2.52 m and made shallower, but its height is kept, so the Seat
    // child below can use the same 0.47 as a plain bench.
    b.Add(bench.Mesh(), {0.f, 0.f, 0.15f}, kNoTurn, {1.4f, 1.f, 0.8f});
    // The sign: a pole with a round plate.
    S::AddCylinder(b, {2.4f, 1.4f, -0.2f}, 0.05f, 2.8f, P::kMetal, 6);
    // Laying the cylinder's axis along Z turns its round face to the front. That face is at z =
    // -0.23, and the lettering sits at -0.26 to stay clear of it.
    b.Add(eng::MeshFactory::Cylinder(0.42f, 0.06f, 14), {2.4f, 2.75f, -0.2f},
          glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0)), glm::vec3(1.f), P::kLaneYellow);
    S::AddFrontText(b, "BUS", {2.4f, 2.75f, -0.26f}, 0.22f, 0.04f, P::kDealerBlue);
    return b.Build();
  });
  KitMeshes::Draw(root, mesh);
  KitMeshes::Child(root, "Seat", {0.f, 0.47f, 0.1f});
  // Covers the back wall only, which leaves the shelter open to walk into; the side pane and the
  // sign pole have no collider.
  KitColliders::Solid(root, {0.f, 1.3f, 0.55f}, {3.6f, 2.6f, 0.2f});
  return root;
}

// Everything is one mesh in the plot's frame, with y = 0 at the top of the forecourt. Moving the
// kiosk or the islands means moving their colliders below and the plot points in the header as
// well.
eng::SceneObject* PropKit::FuelStation(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = KitMeshes::Child(parent, "FuelStation", position, yaw);
  const auto mesh = KitMeshes::Get("Prop/FuelStation", [] {
    eng::MeshBuilder b;
    S::AddBox(b, {0.f, -0.2f, 0.f}, {20.f, 0.4f, 20.f}, P::kForecourt);
    // Canopy on four posts.
    for (float x : {-5.5f, 5.5f})
      for (float z : {-6.f, 0.f}) S::AddBox(b, {x, 2.4f, z}, {0.4f, 4.8f, 0.4f}, P::kFrame);
    S::AddBox(b, {0.f, 5.05f, -3.f}, {14.f, 0.5f, 9.f}, P::kFrame);
    // Slightly wider than the canopy but lower, so it shows as a red band with the frame colour
    // above and below, and no two side faces coincide.
    S::AddBox(b, {0.f, 5.05f, -3.f}, {14.1f, 0.3f, 9.1f}, P::kFuelRed);
    S::AddFrontText(b, "FUEL", {0.f, 5.05f, -7.6f}, 0.26f, 0.05f, P::kLaneWhite);
    // Two pump islands with a pump each.
    for (float x : {-2.f, 2.f}) {
      S::AddBox(b, {x, 0.1f, -3.f}, {1.f, 0.2f, 5.f}, P::kConcrete);
      S::AddBox(b, {x, 0.95f, -3.f}, {0.6f, 1.5f, 0.9f}, P::kFuelRed);
      S::AddBox(b, {x, 1.35f, -3.47f}, {0.44f, 0.3f, 0.04f}, P::kCarGlass);
      S::AddBox(b, {x, 1.35f, -2.53f}, {0.44f, 0.3f, 0.04f}, P::kCarGlass);
      S::AddBox(b, {x, 1.75f, -3.f}, {0.7f, 0.12f, 1.f}, P::kFrame);
    }
    // The kiosk.
    S::AddBox(b, {0.f, 1.75f, 6.5f}, {10.f, 3.5f, 6.f}, P::kWalls[6]);
    // The roof overhangs the walls by 15 cm on each side.
    S::AddBox(b, {0.f, 3.6f, 6.5f}, {10.3f, 0.4f, 6.3f}, P::kFuelRed);
    S::AddBox(b, {-2.f, 1.5f, 3.47f}, {5.f, 2.f, 0.06f}, P::kGlass);
    S::AddBox(b, {3.f, 1.15f, 3.47f}, {1.4f, 2.3f, 0.06f}, P::kGlass);
    // The price pylon.
    S::AddBox(b, {8.f, 2.f, -8.f}, {0.3f, 4.f, 0.3f}, P::kDarkMetal);
    S::AddBox(b, {8.f, 4.2f, -8.f}, {2.2f, 2.4f, 0.3f}, P::kFuelRed);
    S::AddFrontText(b, "FUEL", {8.f, 4.9f, -8.2f}, 0.4f, 0.06f, P::kLaneWhite);
    S::AddFrontText(b, "1.59", {8.f, 4.05f, -8.2f}, 0.5f, 0.06f, P::kLaneYellow);
    return b.Build();
  });
  KitMeshes::Part(root, "Station", mesh);
  KitColliders::Walkable(root, {0.f, -0.1f, 0.f}, {20.f, 0.2f, 20.f});
  KitColliders::Solid(root, {0.f, 1.75f, 6.5f}, {10.f, 3.5f, 6.f});
  // One box covers an island and its pump; the canopy posts and the price pylon have none.
  for (float x : {-2.f, 2.f}) KitColliders::Solid(root, {x, 0.85f, -3.f}, {1.f, 1.7f, 5.f});
  // Bare children Pump0 and Pump1, 2 m outside the islands' outer edges, where a car has room to
  // stand.
  for (int i = 0; i < 2; ++i) KitMeshes::Child(root, "Pump" + std::to_string(i), kFuelPumps[i]);
  return root;
}

eng::SceneObject* PropKit::GoalArrow(eng::SceneObject* parent, const glm::vec3& position, const glm::vec4& color) {
  const auto mesh = KitMeshes::Get("Prop/GoalArrow", [] {
    eng::MeshBuilder b;
    // Half a turn about X puts the cone's tip at y = 0, so `position` is the spot pointed at. The
    // wide end meets the shaft at 1.2.
    b.Add(eng::MeshFactory::Cone(0.9f, 0.f, 1.2f, 4), {0.f, 0.6f, 0.f}, glm::angleAxis(glm::radians(180.f), glm::vec3(1, 0, 0)),
          glm::vec3(1.f), kWhite);
    S::AddBox(b, {0.f, 1.9f, 0.f}, {0.5f, 1.4f, 0.5f}, kWhite);
    return b.Build();
  });
  eng::SceneObject* root = KitMeshes::Child(parent, "GoalArrow", position);
  // The mesh is white and shared; colour and glow belong to the single marker.
  KitMeshes::Draw(root, mesh, color, false, false, glm::vec3(color) * 0.7f);
  root->AddComponent<FloatingMarker>();
  return root;
}

eng::SceneObject* PropKit::GoalRing(eng::SceneObject* parent, const glm::vec3& position, const glm::vec4& color, float radius) {
  // The radius is rounded to 10 cm for the key: 2.34 becomes 230 cm. The floor of 50 cm keeps the
  // inner radius, r - 0.3, above zero.
  const int cm = std::max(50, static_cast<int>(std::lround(radius * 10.f)) * 10);
  const auto mesh = KitMeshes::Get("Prop/GoalRing" + std::to_string(cm), [cm] {
    const float r = static_cast<float>(cm) * 0.01f;
    return S::ArcSlab({0.f, 0.f}, r - 0.3f, r, 0.f, 360.f, 28, 0.f, 0.12f);
  });
  eng::SceneObject* root = KitMeshes::Child(parent, "GoalRing", position);
  KitMeshes::Draw(root, mesh, color, false, false, glm::vec3(color) * 0.8f);
  auto* marker = root->AddComponent<FloatingMarker>();
  // The ring lies at ground level, so it bobs by just 8 cm.
  marker->bobHeight = 0.08f;
  marker->spinSpeed = 30.f;
  return root;
}

}  // namespace game
