/*
 * Builds a person as a tree of joint objects and chooses its colours. Build hangs each body mesh
 * from its parent joint, tints it from a Look, and hands the joint transforms to a PersonPose on
 * the root, which does the moving. The mesh functions model their part around the joint's pivot,
 * so the offsets in Build and the sizes in the meshes must change together. RandomLook turns a
 * seed into such a Look.
 */
#include "game/world/kit/PersonModel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/PersonPose.h"

namespace game {
namespace {

using P = KitPalette;
using S = KitShapes;
// White vertices show the renderer colour as it is, so one shared mesh serves people of different
// skin, hair and clothes.
const glm::vec4 kWhite(1.f);
const glm::vec4 kDark(0.16f, 0.16f, 0.16f, 1.f);  // stays dark whatever the tint

// The name is the key under which the mesh is shared, so two different shapes must not use the
// same one.
std::shared_ptr<eng::Mesh> PartMesh(const char* name, eng::MeshData (*make)()) { return KitMeshes::Get(std::string("Person/") + name, make); }

eng::MeshData HipsMesh() {
  eng::MeshBuilder b;
  S::AddBox(b, {0.f, 0.02f, 0.f}, {0.36f, 0.22f, 0.22f}, kWhite);
  return b.Build();
}
// The origin is the waist; the body reaches up to 0.3 + 0.28 = 0.58, where Build puts the head's
// pivot.
eng::MeshData TorsoMesh() {
  eng::MeshBuilder b;
  S::AddRoundedBox(b, {0.f, 0.3f, 0.f}, {0.42f, 0.56f, 0.25f}, 0.08f, kWhite, 1);
  S::AddBox(b, {0.f, 0.04f, 0.f}, {0.4f, 0.07f, 0.24f}, kDark);  // belt
  return b.Build();
}
eng::MeshData HeadMesh() {
  eng::MeshBuilder b;
  S::AddCylinder(b, {0.f, 0.02f, 0.f}, 0.07f, 0.1f, kWhite, 6);
  S::AddRoundedBox(b, {0.f, 0.19f, 0.f}, {0.28f, 0.3f, 0.28f}, 0.1f, kWhite);
  S::AddBox(b, {0.f, 0.17f, -0.15f}, {0.06f, 0.08f, 0.06f}, kWhite);  // nose
  // The face is at z = -0.14, so the eyes stand about 1 cm proud of it instead of sharing its
  // plane.
  for (float x : {-0.065f, 0.065f}) S::AddBox(b, {x, 0.22f, -0.141f}, {0.045f, 0.05f, 0.02f}, kDark);
  return b.Build();
}
// Modelled in the head's frame, like HairLong, so Build hangs either style at a zero offset.
eng::MeshData HairShort() {
  eng::MeshBuilder b;
  S::AddRoundedBox(b, {0.f, 0.33f, 0.01f}, {0.31f, 0.1f, 0.31f}, 0.04f, kWhite, 1);
  S::AddBox(b, {0.f, 0.24f, 0.13f}, {0.3f, 0.18f, 0.06f}, kWhite);
  return b.Build();
}
eng::MeshData HairLong() {
  eng::MeshBuilder b;
  S::AddRoundedBox(b, {0.f, 0.33f, 0.01f}, {0.32f, 0.11f, 0.32f}, 0.04f, kWhite, 1);
  S::AddBox(b, {0.f, 0.14f, 0.14f}, {0.32f, 0.44f, 0.08f}, kWhite);
  for (float x : {-0.155f, 0.155f}) S::AddBox(b, {x, 0.2f, 0.04f}, {0.04f, 0.28f, 0.2f}, kWhite);
  return b.Build();
}
eng::MeshData ArmMesh() {
  eng::MeshBuilder b;
  S::AddRoundedBox(b, {0.f, -0.27f, 0.f}, {0.12f, 0.6f, 0.13f}, 0.04f, kWhite, 1);
  return b.Build();
}
eng::MeshData ThighMesh() {
  eng::MeshBuilder b;
  S::AddBox(b, {0.f, -0.23f, 0.f}, {0.17f, 0.48f, 0.19f}, kWhite);
  return b.Build();
}
// With the pivots in Build the sole lands on the ground: 0.95 - 0.02 - 0.46 - 0.47 = 0. Changing a
// leg length or kHipHeight alone lifts or sinks the feet.
eng::MeshData ShinMesh() {
  eng::MeshBuilder b;
  S::AddBox(b, {0.f, -0.2f, 0.f}, {0.15f, 0.42f, 0.17f}, kWhite);
  S::AddBox(b, {0.f, -0.42f, -0.05f}, {0.17f, 0.1f, 0.28f}, kDark);  // shoe
  return b.Build();
}

// Steps the generator held in h, then indexes with its high half, because the low bits of such a
// generator repeat after few steps.
template <std::size_t N>
const glm::vec4& Pick(const std::array<glm::vec4, N>& a, std::uint32_t& h) {
  h = h * 1664525u + 1013904223u;
  return a[(h >> 16) % N];
}

}  // namespace

// The picks share one running h, so adding or reordering one changes the later choices for an
// existing seed.
PersonModel::Look PersonModel::RandomLook(std::uint32_t seed) {
  std::uint32_t h = seed * 2654435761u + 0x9E37u;
  Look l;
  l.skin = Pick(P::kSkins, h);
  l.hair = Pick(P::kHair, h);
  l.shirt = Pick(P::kClothes, h);
  l.trousers = Pick(P::kTrousers, h);
  h = h * 1664525u + 1013904223u;
  l.hairStyle = static_cast<int>((h >> 20) & 1u);
  return l;
}

eng::SceneObject* PersonModel::Build(eng::SceneObject* parent, const Look& look, const glm::vec3& position, float yaw,
                                const std::string& name) {
  auto part = [](eng::SceneObject* p, const char* n, std::shared_ptr<eng::Mesh> mesh, const glm::vec4& color, glm::vec3 at) {
    return KitMeshes::Part(p, n, std::move(mesh), color, at, 0.f, false, true);
  };
  eng::SceneObject* root = KitMeshes::Child(parent, name, position, yaw);
  eng::SceneObject* hips = part(root, "Hips", PartMesh("Hips", HipsMesh), look.trousers, {0.f, kHipHeight, 0.f});
  eng::SceneObject* torso = part(hips, "Torso", PartMesh("Torso", TorsoMesh), look.shirt, {0.f, 0.08f, 0.f});
  eng::SceneObject* head = part(torso, "Head", PartMesh("Head", HeadMesh), look.skin, {0.f, 0.58f, 0.f});
  // A style other than 1 falls back to short hair.
  part(head, "Hair", look.hairStyle == 1 ? PartMesh("HairLong", HairLong) : PartMesh("HairShort", HairShort), look.hair,
       glm::vec3(0.f));
  eng::SceneObject* armL = part(torso, "ArmL", PartMesh("Arm", ArmMesh), look.shirt, {-0.28f, 0.5f, 0.f});
  eng::SceneObject* armR = part(torso, "ArmR", PartMesh("Arm", ArmMesh), look.shirt, {0.28f, 0.5f, 0.f});
  eng::SceneObject* legL = part(hips, "LegL", PartMesh("Thigh", ThighMesh), look.trousers, {-0.1f, -0.02f, 0.f});
  eng::SceneObject* legR = part(hips, "LegR", PartMesh("Thigh", ThighMesh), look.trousers, {0.1f, -0.02f, 0.f});
  eng::SceneObject* kneeL = part(legL, "KneeL", PartMesh("Shin", ShinMesh), look.trousers, {0.f, -0.46f, 0.f});
  eng::SceneObject* kneeR = part(legR, "KneeR", PartMesh("Shin", ShinMesh), look.trousers, {0.f, -0.46f, 0.f});

  // PersonPose finds the joints through these references, not by name; a joint left out here would
  // not be turned.
  auto* pose = root->AddComponent<PersonPose>();
  pose->hips = &hips->transform();
  pose->torso = &torso->transform();
  pose->head = &head->transform();
  pose->armL = &armL->transform();
  pose->armR = &armR->transform();
  pose->legL = &legL->transform();
  pose->legR = &legR->transform();
  pose->kneeL = &kneeL->transform();
  pose->kneeR = &kneeR->transform();
  return root;
}

}  // namespace game
