/*
 * Assembles the town's buildings from boxes, cylinders, slopes and prisms measured in the plot's
 * frame. A public builder makes a root object, gets meshes through KitMeshes under names that
 * identify their shape, hangs them on the root as parts and adds box colliders by hand. Houses,
 * shops and offices split into white walls tinted per building and a trim with its own colours,
 * while the larger halls bake nearly everything into one body mesh. Meshes and colliders share no
 * geometry, only the shape tables and repeated numbers, so a moved wall usually needs its collider
 * moved too.
 */
#include "game/world/kit/BuildingKit.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/KitColliders.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/RoadKit.h"

namespace game {
namespace {

using P = KitPalette;
using S = KitShapes;
const glm::vec4 kWhite(1.f);

// The double remainder brings negative indices into range as well: -1 gives -1, then 7, then 7, so
// the last colour is picked.
glm::vec4 Wall(int i) { return P::kWalls[static_cast<std::size_t>(((i % 8) + 8) % 8)]; }
glm::vec4 Roof(int i) { return P::kRoofs[static_cast<std::size_t>(((i % 4) + 4) % 4)]; }
glm::vec4 Shade(glm::vec4 c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A window on a wall facing -Z (or +Z / +-X when turned): white frame, glass, sill.
void Window(eng::MeshBuilder& b, glm::vec3 c, float w, float h, float yaw = 0.f) {
  // Yaw turns the default -Z normal about Y: 0 faces -Z, 180 faces +Z, -90 faces +X and 90 faces
  // -X. That is why the callers pass s * -90 for a side wall at s * X.
  const float a = glm::radians(yaw);
  const glm::vec3 out(-std::sin(a), 0.f, -std::cos(a));  // the wall's outward normal
  // The layers step outwards so that no two front faces share a plane and flicker: the frame ends
  // 0.05 m out, the glass 0.08 and the mullion 0.09.
  S::AddBox(b, c + out * 0.02f, {w + 0.2f, h + 0.2f, 0.06f}, P::kFrame, yaw);
  S::AddBox(b, c + out * 0.05f, {w, h, 0.06f}, P::kGlass, yaw);
  S::AddBox(b, c + out * 0.05f, {0.08f, h, 0.08f}, P::kFrame, yaw);  // mullion
  S::AddBox(b, c + out * 0.1f + glm::vec3(0.f, -h * 0.5f - 0.1f, 0.f), {w + 0.35f, 0.08f, 0.16f}, P::kFrame, yaw);
}

// Faces -Z only. The frame is 0.12 m taller than the leaf and the leaf sits 0.06 lower, so their
// bottom edges line up and the whole extra height shows above the door.
void Door(eng::MeshBuilder& b, glm::vec3 c, float w, float h, const glm::vec4& color) {
  S::AddBox(b, c + glm::vec3(0.f, 0.f, -0.02f), {w + 0.24f, h + 0.12f, 0.06f}, P::kFrame);
  S::AddBox(b, c + glm::vec3(0.f, -0.06f, -0.05f), {w, h, 0.06f}, color);
  S::AddBox(b, c + glm::vec3(w * 0.32f, -0.1f, -0.1f), {0.08f, 0.08f, 0.06f}, P::kHub);  // handle
}

// Roof slopes over a gable: eaves along X at z = +-depth/2 (plus overhang), ridge at `rise`.
void GableRoof(eng::MeshBuilder& b, float width, float depth, float top, float rise, float overhang, const glm::vec4& color) {
  // The eave drops by slope * overhang so that the overhang continues the pitch of the roof. For a
  // depth of 7, a rise of 2.4 and an overhang of 0.45 the slope is 0.686, which puts the eave 0.31
  // m below `top`. The depth must not be zero.
  const float hz = depth * 0.5f;
  const float slope = rise / hz;
  for (float s : {-1.f, 1.f}) {
    const glm::vec3 ridge(0.f, top + rise, 0.f);
    const glm::vec3 eave(0.f, top - slope * overhang, s * (hz + overhang));
    // Each side runs 0.08 m past the centre line and 0.02 m above it, so the two slabs overlap at
    // the ridge instead of leaving a slit.
    S::AddSlope(b, eave, ridge + glm::vec3(0.f, 0.02f, -s * 0.08f), width + 2.f * overhang, 0.16f, color);
  }
}

// The argument becomes part of the name, so whatever changes the geometry has to be inside `arg`.
// A tint applied to the part afterwards does not belong there.
std::shared_ptr<eng::Mesh> Get(const std::string& key, eng::MeshData (*make)(int), int arg) {
  return KitMeshes::Get(key + std::to_string(arg), [make, arg] { return make(arg); });
}

// --- houses ---

struct HouseShape {
  glm::vec3 size;   // walls
  float frontZ;     // the front wall
  float rise;       // gable height (0: flat roof)
};
// Depth and front together fix the back wall: style 0 runs from z = -3 to 4. Numbers outside the
// listed cases get the gable house.
HouseShape HouseOf(int style) {
  switch (style) {
    case 1: return {{11.f, 2.8f, 7.f}, -3.f, 1.6f};
    case 2: return {{8.f, 6.2f, 8.f}, -4.f, 0.f};
    default: return {{9.f, 3.2f, 7.f}, -3.f, 2.4f};
  }
}

// Kept white throughout, so the tint given to the part becomes the wall colour; the plinth is
// darker white and therefore follows that tint in a deeper shade.
eng::MeshData HouseWalls(int style) {
  const HouseShape h = HouseOf(style);
  eng::MeshBuilder b;
  const float cz = h.frontZ + h.size.z * 0.5f;
  S::AddBox(b, {0.f, h.size.y * 0.5f, cz}, h.size, kWhite);
  if (h.rise > 0.f)
    b.Add(S::Prism({h.size.x, h.rise, h.size.z}), {0.f, h.size.y, cz}, glm::quat(1, 0, 0, 0), glm::vec3(1.f), kWhite);
  // Adding -size.y + 0.3 cancels the wall height and leaves 0.3 m, whatever the style; centred at
  // 0.15 it stands on the ground.
  S::AddBox(b, {0.f, 0.15f, cz}, h.size + glm::vec3(0.2f, -h.size.y + 0.3f, 0.2f), Shade(kWhite, 0.8f));  // plinth
  return b.Build();
}

eng::MeshData HouseRoof(int style) {
  const HouseShape h = HouseOf(style);
  eng::MeshBuilder b;
  const float cz = h.frontZ + h.size.z * 0.5f;
  // The roof is built about z = 0, where GableRoof puts its ridge, and shifted to the middle of
  // the walls at the end (0.5 m back for style 0).
  eng::MeshBuilder roof;
  if (h.rise > 0.f) {
    GableRoof(roof, h.size.x, h.size.z, h.size.y, h.rise, 0.45f, kWhite);
  } else {
    // A parapet round the flat roof and a stair hut on it.
    for (float s : {-1.f, 1.f}) {
      // The parapet starts 0.05 m below the wall top to hide the joint: for walls of 6.2 m it
      // spans 6.15 to 6.65.
      S::AddBox(roof, {0.f, h.size.y + 0.2f, s * (h.size.z * 0.5f)}, {h.size.x + 0.3f, 0.5f, 0.3f}, kWhite);
      S::AddBox(roof, {s * (h.size.x * 0.5f), h.size.y + 0.2f, 0.f}, {0.3f, 0.5f, h.size.z + 0.3f}, kWhite);
    }
    S::AddBox(roof, {1.5f, h.size.y + 0.9f, 1.5f}, {2.4f, 1.8f, 2.4f}, kWhite);
  }
  b.Add(roof.Mesh(), {0.f, 0.f, cz});
  return b.Build();
}

eng::MeshData HouseTrim(int style) {
  const HouseShape h = HouseOf(style);
  eng::MeshBuilder b;
  // Standing 0.01 m off the wall keeps the trim from lying in the wall's own plane.
  const float fz = h.frontZ - 0.01f, cz = h.frontZ + h.size.z * 0.5f, hx = h.size.x * 0.5f;
  Door(b, {0.f, 1.1f, fz}, 1.1f, 2.1f, P::kDoor);
  S::AddBox(b, {0.f, 0.08f, fz - 0.5f}, {1.6f, 0.16f, 1.0f}, P::kConcrete);  // step
  // The path begins where the step ends, at fz - 1, and stops at z = -9.6, just inside the plot's
  // edge at -10. For style 0 that is 5.59 m long, centred at z = -6.805.
  S::AddBox(b, {0.f, 0.02f, (fz - 1.f + -9.6f) * 0.5f}, {1.4f, 0.04f, fz - 1.f + 9.6f}, P::kPavement);  // path
  // The town house has two floors, so its lower windows take a fixed height; a share of the full
  // 6.2 m would put them between the floors.
  const float wy = style == 2 ? 1.5f : h.size.y * 0.55f;
  const float wx = style == 1 ? 3.4f : hx * 0.58f;
  for (float s : {-1.f, 1.f}) {
    Window(b, {s * wx, wy, fz}, 1.5f, 1.2f);
    Window(b, {s * (hx + 0.01f), wy, cz}, 1.3f, 1.1f, s * -90.f);
    Window(b, {s * wx, wy, h.frontZ + h.size.z + 0.01f}, 1.3f, 1.1f, 180.f);
  }
  if (style == 2) {
    for (float s : {-1.f, 0.f, 1.f}) Window(b, {s * 2.6f, 4.4f, fz}, 1.3f, 1.3f);
    S::AddBox(b, {0.f, 2.55f, fz - 0.35f}, {2.2f, 0.12f, 0.8f}, P::kDarkMetal);  // door canopy
  }
  if (style == 1) {
    // The porch: two posts and a little roof.
    for (float s : {-1.f, 1.f}) S::AddBox(b, {s * 1.4f, 1.2f, fz - 1.6f}, {0.16f, 2.4f, 0.16f}, P::kFrame);
    // The roof climbs from 2.35 m at its outer edge to 2.65 m at the wall. Above the posts, 0.3 m
    // in from that edge, it is at about 2.4 m, which is the height of the posts.
    S::AddSlope(b, {0.f, 2.35f, fz - 1.9f}, {0.f, 2.65f, fz}, 3.4f, 0.12f, P::kRoofs[0]);
  }
  if (style == 0) {
    // Spans y = 4.1 to 5.9 on style 0. The roof is at about 4.7 m there, so the foot is buried in
    // it and the top clears the 5.6 m ridge by 0.3.
    S::AddBox(b, {2.4f, h.size.y + h.rise * 0.75f, cz + 1.3f}, {0.7f, 1.8f, 0.7f}, P::kWalls[7]);  // chimney
    for (float sx : {-1.f, 1.f}) Window(b, {sx * (hx + 0.01f), h.size.y + 0.7f, cz}, 0.8f, 0.7f, sx * -90.f);  // gable ends
  }
  return b.Build();
}

// --- shops ---

struct ShopShape {
  glm::vec3 size;
  float frontZ;
  const char* sign;
};
// The cafe's front is 2 m further back than the others, which leaves room on the plot for its
// terrace and deeper awning.
ShopShape ShopOf(int style) {
  switch (style) {
    case 1: return {{12.f, 4.f, 10.f}, -6.5f, "CAFE"};
    case 2: return {{13.f, 7.5f, 11.f}, -8.5f, "MARKET"};
    default: return {{14.f, 4.5f, 11.f}, -8.5f, "SHOP"};
  }
}

eng::MeshData ShopWalls(int style) {
  const ShopShape s = ShopOf(style);
  eng::MeshBuilder b;
  const float cz = s.frontZ + s.size.z * 0.5f;
  S::AddBox(b, {0.f, s.size.y * 0.5f, cz}, s.size, kWhite);
  S::AddBox(b, {0.f, s.size.y + 0.25f, cz}, {s.size.x + 0.3f, 0.5f, s.size.z + 0.3f}, Shade(kWhite, 0.85f));  // cornice
  return b.Build();
}

eng::MeshData ShopTrim(int style) {
  const ShopShape s = ShopOf(style);
  eng::MeshBuilder b;
  const float fz = s.frontZ - 0.01f, hx = s.size.x * 0.5f;
  // The shop front: a wide window, a glass door, a sign board with letters.
  const float winW = s.size.x - 5.f;
  S::AddBox(b, {-1.5f, 1.55f, fz - 0.02f}, {winW + 0.3f, 2.5f, 0.08f}, P::kFrame);
  S::AddBox(b, {-1.5f, 1.55f, fz - 0.06f}, {winW, 2.2f, 0.06f}, P::kGlass);
  // Two bars split the glass into three equal panes; with a 9 m window they stand at x = -3 and 0.
  for (int i = 1; i < 3; ++i)
    S::AddBox(b, {-1.5f - winW * 0.5f + winW * static_cast<float>(i) / 3.f, 1.55f, fz - 0.09f}, {0.08f, 2.2f, 0.04f},
              P::kFrame);
  S::AddBox(b, {-1.5f, 0.3f, fz - 0.12f}, {winW + 0.3f, 0.6f, 0.2f}, P::kDarkMetal);  // stall riser
  Door(b, {hx - 1.7f, 1.15f, fz}, 1.3f, 2.3f, P::kGlass);
  // The sign normally hangs from the wall top, but the market has an upper floor, so its sign
  // stays at a fixed height below the windows there.
  const float signY = style == 2 ? 3.85f : s.size.y - 0.55f;
  S::AddBox(b, {0.f, signY, fz - 0.06f}, {s.size.x - 1.f, 0.85f, 0.12f}, P::kDarkMetal);
  S::AddFrontText(b, s.sign, {0.f, signY, fz - 0.16f}, 0.55f, 0.06f, P::kLaneWhite);
  if (style == 2) {
    for (float x : {-4.f, 0.f, 4.f}) Window(b, {x, 5.6f, fz}, 1.6f, 1.4f);
  }
  for (float sx : {-1.f, 1.f}) Window(b, {sx * (hx + 0.01f), 2.2f, s.frontZ + s.size.z * 0.5f}, 1.4f, 1.2f, sx * -90.f);
  if (style == 1) {
    // Terrace tables in front of the cafe.
    for (float x : {-4.f, -0.5f, 3.f}) {
      // The tables reach about 2 m out from the wall, so they stay under the cafe's 2.6 m awning.
      S::AddCylinder(b, {x, 0.37f, fz - 1.6f}, 0.45f, 0.06f, kWhite, 10);
      S::AddCylinder(b, {x, 0.18f, fz - 1.6f}, 0.05f, 0.36f, P::kDarkMetal, 6);
      for (float d : {-0.7f, 0.7f}) S::AddBox(b, {x + d, 0.23f, fz - 1.6f}, {0.4f, 0.46f, 0.4f}, P::kWood);
    }
  }
  return b.Build();
}

// Stripes across the awning, alternating white and its colour.
eng::MeshData ShopAwning(int key) {
  // Two choices travel in one integer because Get passes a single one: 23 means style 2 with
  // colour 3. The colour is baked into the stripes, so it must count towards the mesh name, unlike
  // a wall tint.
  const int style = key / 10, color = key % 10;
  const ShopShape s = ShopOf(style);
  eng::MeshBuilder b;
  const float fz = s.frontZ, width = s.size.x - 1.f, depth = style == 1 ? 2.6f : 1.8f;
  const float top = style == 2 ? 3.3f : s.size.y - 1.15f;
  // The count is rounded down and the stripes are then widened to fill the width exactly: 13 m /
  // 0.9 gives 14 stripes of about 0.93 m. Even stripes carry the colour, so the left end is never
  // white.
  const int stripes = static_cast<int>(width / 0.9f);
  const float sw = width / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    eng::MeshBuilder stripe;
    S::AddSlope(stripe, {0.f, top - 0.75f, fz - depth}, {0.f, top, fz}, sw, 0.08f,
                i % 2 ? kWhite : P::kAwnings[static_cast<std::size_t>(color % 4)]);
    b.Add(stripe.Mesh(), {-width * 0.5f + sw * (static_cast<float>(i) + 0.5f), 0.f, 0.f});
  }
  // The valance along the front edge.
  S::AddBox(b, {0.f, top - 0.9f, fz - depth - 0.02f}, {width, 0.3f, 0.05f}, P::kAwnings[static_cast<std::size_t>(color % 4)]);
  return b.Build();
}

// --- offices ---

constexpr glm::vec3 kOfficeSize{14.f, 3.3f, 12.f};  // y: one floor
constexpr float kOfficeFront = -8.f;

eng::MeshData OfficeWalls(int floors) {
  eng::MeshBuilder b;
  const float h = kOfficeSize.y * static_cast<float>(floors), cz = kOfficeFront + kOfficeSize.z * 0.5f;
  S::AddBox(b, {0.f, h * 0.5f, cz}, {kOfficeSize.x, h, kOfficeSize.z}, kWhite);
  S::AddBox(b, {0.f, h + 0.3f, cz}, {kOfficeSize.x + 0.3f, 0.6f, kOfficeSize.z + 0.3f}, Shade(kWhite, 0.85f));
  return b.Build();
}

eng::MeshData OfficeTrim(int floors) {
  eng::MeshBuilder b;
  const float cz = kOfficeFront + kOfficeSize.z * 0.5f;
  for (int f = 0; f < floors; ++f) {
    // Slightly above the middle of the floor. The first upper floor, from 3.3 to 6.6 m, gets its
    // centre at 5.115, so its 1.6 m band leaves wall showing above and below.
    const float y = kOfficeSize.y * (static_cast<float>(f) + 0.55f);
    if (f == 0) {
      // The lobby: glass doors under a canopy.
      S::AddBox(b, {0.f, 1.5f, kOfficeFront - 0.03f}, {6.f, 2.8f, 0.06f}, P::kGlass);
      S::AddBox(b, {0.f, 3.05f, kOfficeFront - 1.f}, {7.f, 0.2f, 2.f}, P::kDarkMetal);
      for (float x : {-3.f, -1.f, 1.f, 3.f}) S::AddBox(b, {x, 1.5f, kOfficeFront - 0.07f}, {0.1f, 2.8f, 0.04f}, P::kFrame);
      for (float s : {-1.f, 1.f}) S::AddBox(b, {s * 5.2f, y, kOfficeFront - 0.03f}, {2.6f, 1.5f, 0.06f}, P::kGlass);
      // The ground floor has the lobby instead, so the band of glass must not be drawn over it.
      continue;
    }
    // A band of glass round the floor, with mullions on the long faces.
    S::AddBox(b, {0.f, y, cz}, {kOfficeSize.x + 0.06f, 1.6f, kOfficeSize.z + 0.06f}, P::kGlass);
    // Seven mullions, from x = -5.25 to 5.25. The step is exact in binary, so x reaches 7
    // precisely and the strict comparison leaves the corner free.
    for (float x = -kOfficeSize.x * 0.5f + 1.75f; x < kOfficeSize.x * 0.5f; x += 1.75f)
      for (float z : {kOfficeFront - 0.05f, kOfficeFront + kOfficeSize.z + 0.05f})
        S::AddBox(b, {x, y, z}, {0.12f, 1.6f, 0.06f}, P::kFrame);
  }
  const float h = kOfficeSize.y * static_cast<float>(floors);
  // Both roof boxes start 0.1 m inside the parapet slab, whose top is at h + 0.6, so no gap shows
  // under them.
  S::AddBox(b, {-3.f, h + 1.2f, cz + 2.f}, {3.f, 1.4f, 2.4f}, P::kMetal);  // plant room
  S::AddBox(b, {3.5f, h + 0.9f, cz - 1.f}, {1.6f, 0.8f, 1.6f}, P::kMetal);
  return b.Build();
}

eng::SceneObject* Root(eng::SceneObject* parent, const std::string& name, const glm::vec3& position, float yaw) {
  return KitMeshes::Child(parent, name, position, yaw);
}

// A plot's own ground slab (20 or 40 m), its top level with the pavement.
void PlotGround(eng::SceneObject* root, float size, const glm::vec4& color) {
  // Only the whole metres of the size enter the name, so sizes should be whole numbers. The colour
  // stays out of it because the slab is white and tinted per plot.
  const auto mesh = KitMeshes::Get("Building/Plot" + std::to_string(static_cast<int>(size)), [size] {
    eng::MeshBuilder b;
    S::AddBox(b, {0.f, -0.2f, 0.f}, {size, 0.4f, size}, kWhite);
    return b.Build();
  });
  KitMeshes::Part(root, "Ground", mesh, color, glm::vec3(0.f), 0.f, true, false);
  // Its top is at y = 0 like the slab's, so what walks or drives on the plot is level with what is
  // drawn.
  KitColliders::Walkable(root, {0.f, -0.1f, 0.f}, {size, 0.2f, size});
}

}  // namespace

// The point lies at the outer end of the doorstep, or for the bungalow beyond the porch roof: -3 -
// 2.2 = -5.2, with the roof ending at -4.91. Expects a style from 0 to 2, as it does not wrap the
// number the way House does.
glm::vec3 BuildingKit::HouseDoor(int style) { return {0.f, 0.f, HouseOf(style).frontZ - (style == 1 ? 2.2f : 1.0f)}; }

eng::SceneObject* BuildingKit::House(eng::SceneObject* parent, const glm::vec3& position, float yaw, int style, int wall, int roof) {
  // Any integer is accepted and wrapped: 4 builds style 1 and -1 builds style 2.
  style = ((style % kHouseStyles) + kHouseStyles) % kHouseStyles;
  eng::SceneObject* root = Root(parent, "House", position, yaw);
  KitMeshes::Part(root, "Walls", Get("House/Walls", HouseWalls, style), Wall(wall));
  KitMeshes::Part(root, "Roof", Get("House/Roof", HouseRoof, style), Roof(roof));
  KitMeshes::Part(root, "Trim", Get("House/Trim", HouseTrim, style));
  const HouseShape h = HouseOf(style);
  // Only the box of the walls blocks movement; the roof, chimney, step and porch posts have no
  // collider.
  KitColliders::Solid(root, {0.f, h.size.y * 0.5f, h.frontZ + h.size.z * 0.5f}, h.size);
  return root;
}

eng::SceneObject* BuildingKit::Shop(eng::SceneObject* parent, const glm::vec3& position, float yaw, int style, int wall, int awning) {
  style = ((style % kShopStyles) + kShopStyles) % kShopStyles;
  // Must be wrapped before it is packed with the style, since a value of 10 or more would spill
  // into the style digit and a negative one would lower it.
  awning = ((awning % 4) + 4) % 4;
  eng::SceneObject* root = Root(parent, "Shop", position, yaw);
  KitMeshes::Part(root, "Walls", Get("Shop/Walls", ShopWalls, style), Wall(wall));
  KitMeshes::Part(root, "Trim", Get("Shop/Trim", ShopTrim, style));
  KitMeshes::Part(root, "Awning", Get("Shop/Awning", ShopAwning, style * 10 + awning));
  const ShopShape s = ShopOf(style);
  KitColliders::Solid(root, {0.f, s.size.y * 0.5f, s.frontZ + s.size.z * 0.5f}, s.size);
  return root;
}

eng::SceneObject* BuildingKit::OfficeBlock(eng::SceneObject* parent, const glm::vec3& position, float yaw, int floors, int wall) {
  // Unlike a style, the floor count is limited rather than wrapped: 1 gives 2 and 12 gives 8, or
  // 26.4 m of wall.
  floors = std::clamp(floors, 2, 8);
  eng::SceneObject* root = Root(parent, "OfficeBlock", position, yaw);
  KitMeshes::Part(root, "Walls", Get("Office/Walls", OfficeWalls, floors), Wall(wall));
  KitMeshes::Part(root, "Trim", Get("Office/Trim", OfficeTrim, floors));
  const float h = kOfficeSize.y * static_cast<float>(floors);
  KitColliders::Solid(root, {0.f, h * 0.5f, kOfficeFront + kOfficeSize.z * 0.5f}, {kOfficeSize.x, h, kOfficeSize.z});
  return root;
}

eng::SceneObject* BuildingKit::Dealership(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = Root(parent, "Dealership", position, yaw);
  PlotGround(root, 40.f, P::kForecourt);
  // Showroom x -16..4, z 2..14; office wing x 4..17, z 3..17.
  const auto body = KitMeshes::Get("Dealership/Body", [] {
    eng::MeshBuilder b;
    S::AddBox(b, {-6.f, 0.03f, 8.f}, {20.f, 0.06f, 12.f}, P::kFrame);  // showroom floor
    S::AddBox(b, {-6.f, 5.25f, 8.f}, {20.8f, 0.5f, 12.8f}, P::kFrame);  // roof slab
    S::AddBox(b, {-6.f, 5.95f, 1.75f}, {20.8f, 1.4f, 0.3f}, P::kDealerBlue);  // fascia
    S::AddFrontText(b, "USED CARS", {-6.f, 5.95f, 1.55f}, 0.9f, 0.12f, P::kLaneWhite);
    // The 0.01 m of slack makes sure the column at x = 4 is included, giving six along each long
    // side.
    for (float x = -16.f; x <= 4.01f; x += 4.f)
      for (float z : {2.f, 14.f}) S::AddBox(b, {x, 2.5f, z}, {0.3f, 5.f, 0.3f}, P::kFrame);
    // Only the -X end needs posts of its own, because the office wing closes the other end at x =
    // 4.
    for (float z : {6.f, 10.f}) S::AddBox(b, {-16.f, 2.5f, z}, {0.3f, 5.f, 0.3f}, P::kFrame);
    // Office wing.
    S::AddBox(b, {10.5f, 3.75f, 10.f}, {13.f, 7.5f, 14.f}, P::kWalls[0]);
    S::AddBox(b, {10.5f, 7.7f, 10.f}, {13.4f, 0.4f, 14.4f}, P::kDealerBlue);
    for (float x : {7.f, 10.5f, 14.f}) {
      Window(b, {x, 2.f, 2.99f}, 2.f, 1.4f);
      Window(b, {x, 5.4f, 2.99f}, 2.f, 1.4f);
    }
    for (float z : {7.f, 13.f}) Window(b, {17.01f, 5.4f, z}, 2.f, 1.4f, -90.f);
    // Inside: the sales desk with its computer, a chair, a plant.
    const glm::vec3 pc = BuildingKit::kDealershipComputer;
    S::AddBox(b, pc + glm::vec3(0.f, 0.75f, 0.f), {1.8f, 0.08f, 0.9f}, P::kWood);
    for (float s : {-1.f, 1.f}) S::AddBox(b, pc + glm::vec3(s * 0.8f, 0.37f, 0.f), {0.08f, 0.74f, 0.8f}, P::kDarkMetal);
    S::AddBox(b, pc + glm::vec3(0.f, 1.1f, 0.25f), {0.7f, 0.45f, 0.05f}, P::kDarkMetal);
    S::AddBox(b, pc + glm::vec3(0.f, 0.5f, 0.9f), {0.55f, 0.1f, 0.55f}, P::kDealerBlue);
    S::AddCylinder(b, {-15.f, 0.3f, 13.f}, 0.3f, 0.6f, P::kSoil, 8);
    b.Add(eng::MeshFactory::Sphere(0.6f, 8, 6), {-15.f, 0.95f, 13.f}, glm::quat(1, 0, 0, 0), glm::vec3(1.f), P::kLeaves[0]);
    // The front hedge, open at the driveway.
    S::AddBox(b, {-9.f, 0.45f, -19.4f}, {22.f, 0.9f, 1.f}, P::kLeaves[1]);
    // With the other hedge ending at x = 2 and this one starting at 14, the gap is 12 m wide and
    // centred on kDrivewayX. The two hedge colliders repeat these numbers.
    S::AddBox(b, {17.f, 0.45f, -19.4f}, {6.f, 0.9f, 1.f}, P::kLeaves[1]);
    // Flags along the front.
    const glm::vec4 flags[] = {P::kDealerOrange, P::kDealerBlue, P::kFrame, P::kDealerOrange};
    const float flagX[] = {-19.f, -16.f, 15.5f, 18.5f};
    for (int i = 0; i < 4; ++i) {
      const float x = flagX[i];
      S::AddCylinder(b, {x, 3.f, -18.2f}, 0.06f, 6.f, P::kMetal, 6);
      S::AddBox(b, {x + 0.7f, 5.3f, -18.2f}, {1.4f, 0.9f, 0.04f}, flags[i]);
    }
    // The sign pylon by the road.
    const glm::vec3 sg = BuildingKit::kDealershipSign;
    S::AddBox(b, sg + glm::vec3(0.f, 3.f, 0.f), {0.5f, 6.f, 0.5f}, P::kDarkMetal);
    S::AddBox(b, sg + glm::vec3(0.f, 6.6f, 0.f), {6.4f, 2.6f, 0.4f}, P::kDealerOrange);
    // The blue panel is 0.2 m smaller on every side, which leaves an orange border, and stands
    // 0.03 m proud of the orange one. The letters start from further out still.
    S::AddBox(b, sg + glm::vec3(0.f, 6.6f, 0.f), {6.0f, 2.2f, 0.46f}, P::kDealerBlue);
    S::AddFrontText(b, "USED", sg + glm::vec3(0.f, 7.15f, -0.25f), 0.8f, 0.1f, P::kLaneWhite);
    S::AddFrontText(b, "CARS", sg + glm::vec3(0.f, 6.05f, -0.25f), 0.8f, 0.1f, P::kDealerOrange);
    S::AddFrontText(b, "$", sg + glm::vec3(2.3f, 6.6f, -0.25f), 1.4f, 0.1f, P::kLaneYellow);
    return b.Build();
  });
  KitMeshes::Part(root, "Building", body);
  // The glass is a part of its own so that it can take the showroom tint, which the baked body
  // colours could not. It is a little smaller than the room, ending at y = 4.975, so its faces do
  // not coincide with the roof slab's underside at 5.
  const auto glass = KitMeshes::Get("Dealership/Glass", [] {
    eng::MeshBuilder b;
    S::AddBox(b, {-6.f, 2.5f, 8.f}, {19.9f, 4.95f, 11.9f}, kWhite);
    return b.Build();
  });
  KitMeshes::Part(root, "Showroom", glass, P::kShowroomGlass, glm::vec3(0.f), 0.f, true, false);
  // These two children carry no mesh; they mark places that can be found by name in the subtree.
  KitMeshes::Child(root, "Computer", kDealershipComputer);
  KitMeshes::Child(root, "Sign", kDealershipSign);
  RoadKit::ParkingBays(root, kDealershipBays, 0.f, kDealershipBayCount);
  // The showroom counts as one block up to the top of its roof slab. Its front is at z = 2, so
  // kDealershipDoor at z = 1 stays outside it.
  KitColliders::Solid(root, {-6.f, 2.75f, 8.f}, {20.f, 5.5f, 12.f});
  KitColliders::Solid(root, {10.5f, 3.75f, 10.f}, {13.f, 7.5f, 14.f});
  KitColliders::Solid(root, {-9.f, 0.45f, -19.4f}, {22.f, 0.9f, 1.f});
  KitColliders::Solid(root, {17.f, 0.45f, -19.4f}, {6.f, 0.9f, 1.f});
  KitColliders::Solid(root, kDealershipSign + glm::vec3(0.f, 3.f, 0.f), {0.5f, 6.f, 0.5f});
  return root;
}

eng::SceneObject* BuildingKit::GarageHall(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = Root(parent, "GarageHall", position, yaw);
  PlotGround(root, 20.f, P::kPaved);
  // Hall x -8..8, z -6..8, walls 6 m high; the door opening 6 x 4.5 in the front.
  const auto body = KitMeshes::Get("Garage/Body", [] {
    eng::MeshBuilder b;
    const glm::vec4 wall = P::kWalls[6], trim = P::kGarageGreen;
    const float t = 0.25f, h = 6.f;
    S::AddBox(b, {0.f, h * 0.5f, 8.f}, {16.f, h, t}, wall);
    // The front wall is made of pieces round the opening: these two cover x = 3 to 8 on either
    // side, and the one over the door covers y = 4.5 to 6.
    for (float s : {-1.f, 1.f}) {
      S::AddBox(b, {s * 8.f, h * 0.5f, 1.f}, {t, h, 14.f}, wall);
      S::AddBox(b, {s * 5.5f, h * 0.5f, -6.f}, {5.f, h, t}, wall);  // front beside the door
    }
    S::AddBox(b, {0.f, 5.25f, -6.f}, {6.f, 1.5f, t}, wall);  // over the door
    S::AddBox(b, {0.f, 0.02f, 1.f}, {15.8f, 0.04f, 13.8f}, P::kDarkMetal);  // floor
    GableRoof(b, 16.f, 14.f, h, 1.6f, 0.4f, P::kDarkMetal);
    eng::MeshBuilder gables;
    for (float z : {-6.f, 8.f}) gables.Add(S::Prism({16.f, 1.6f, t}), {0.f, h, z}, glm::quat(1, 0, 0, 0), glm::vec3(1.f), wall);
    b.Add(gables.Mesh(), glm::mat4(1.f));
    // Green band, door frame in warning stripes, the sign.
    S::AddBox(b, {0.f, 0.4f, 1.f}, {16.1f, 0.8f, 14.1f}, trim);
    // Six blocks of 0.75 m add up to the 4.5 m of the opening, and at x = 3.15 their inner edge
    // meets its side at 3.
    for (float s : {-1.f, 1.f})
      for (int i = 0; i < 6; ++i)
        S::AddBox(b, {s * 3.15f, 0.375f + 0.75f * static_cast<float>(i), -6.16f}, {0.3f, 0.75f, 0.06f},
                  i % 2 ? P::kBumper : P::kLaneYellow);
    S::AddBox(b, {0.f, 5.4f, -6.2f}, {7.f, 1.1f, 0.12f}, trim);
    S::AddFrontText(b, "GARAGE", {0.f, 5.4f, -6.3f}, 0.7f, 0.08f, P::kLaneWhite);
    // The walls are 0.25 m thick and centred on their line, so the outer face is 0.125 m out; 0.14
    // puts the windows just in front of it.
    for (float s : {-1.f, 1.f}) Window(b, {s * 5.5f, 2.6f, -6.14f}, 2.4f, 1.4f);
    for (float s : {-1.f, 1.f}) Window(b, {s * 8.14f, 3.f, 1.f}, 3.f, 1.2f, s * -90.f);
    // Inside: a lift, a bench, tyres.
    for (float s : {-1.f, 1.f}) S::AddBox(b, {s * 1.6f, 1.2f, 3.f}, {0.3f, 2.4f, 0.3f}, P::kFuelRed);
    S::AddBox(b, {-6.5f, 0.5f, 5.f}, {1.2f, 1.f, 4.f}, P::kWood);
    for (int i = 0; i < 4; ++i)
      S::AddCylinder(b, {6.5f, 0.15f + 0.3f * static_cast<float>(i), 6.f}, 0.45f, 0.28f, P::kTyre, 12);
    return b.Build();
  });
  KitMeshes::Part(root, "Building", body);
  // The roller door moves, so it is drawn on its own (not batched).
  const auto door = KitMeshes::Get("Garage/RollerDoor", [] {
    eng::MeshBuilder b;
    // Modelled about its own centre, so the part's position has to lift it by half its height.
    S::AddBox(b, {0.f, 0.f, 0.f}, {6.f, 4.5f, 0.12f}, P::kMetal);
    for (int i = 0; i < 15; ++i)
      S::AddBox(b, {0.f, -2.1f + 0.3f * static_cast<float>(i), -0.07f}, {5.96f, 0.05f, 0.03f}, Shade(P::kMetal, 0.75f));
    return b.Build();
  });
  // At y = 2.25 the door fills the opening from 0 to 4.5. Raising it by 4.5 m brings its lower
  // edge to the top of the opening.
  KitMeshes::Part(root, "RollerDoor", door, glm::vec4(1.f), {0.f, 2.25f, -6.f}, 0.f, false, true);
  // The walls get separate boxes instead of one block, so the inside stays free and can be reached
  // between x = -3 and 3.
  KitColliders::Solid(root, {0.f, 3.f, 8.f}, {16.f, 6.f, 0.25f});
  for (float s : {-1.f, 1.f}) {
    KitColliders::Solid(root, {s * 8.f, 3.f, 1.f}, {0.25f, 6.f, 14.f});
    KitColliders::Solid(root, {s * 5.5f, 3.f, -6.f}, {5.f, 6.f, 0.25f});
  }
  return root;
}

eng::SceneObject* BuildingKit::AuctionHall(eng::SceneObject* parent, const glm::vec3& position, float yaw) {
  eng::SceneObject* root = Root(parent, "AuctionHall", position, yaw);
  PlotGround(root, 40.f, P::kPaved);
  // Hall x -15..15, z -4..16, 8 m walls; an entrance portico in front.
  const auto body = KitMeshes::Get("Auction/Body", [] {
    eng::MeshBuilder b;
    const glm::vec4 wall = P::kWalls[0];
    S::AddBox(b, {0.f, 4.f, 6.f}, {30.f, 8.f, 20.f}, wall);
    S::AddBox(b, {0.f, 0.5f, 6.f}, {30.2f, 1.f, 20.2f}, P::kAuctionRed);
    GableRoof(b, 30.f, 20.f, 8.f, 3.f, 0.5f, P::kRoofs[1]);
    for (float z : {-4.f, 16.f}) b.Add(S::Prism({30.f, 3.f, 0.2f}), {0.f, 8.f, z}, glm::quat(1, 0, 0, 0), glm::vec3(1.f), wall);
    // Portico: columns, a pediment and the sign.
    for (float x : {-6.f, -2.f, 2.f, 6.f}) S::AddCylinder(b, {x, 3.f, -7.f}, 0.4f, 6.f, P::kFrame, 10);
    // Rests on the 6 m columns and runs back to z = -3.7, past the hall's front at -4, so it joins
    // the wall without a gap.
    S::AddBox(b, {0.f, 6.3f, -5.5f}, {14.f, 0.6f, 3.6f}, P::kFrame);
    b.Add(S::Prism({14.f, 1.6f, 3.6f}), {0.f, 6.6f, -5.5f}, glm::quat(1, 0, 0, 0), glm::vec3(1.f), P::kFrame);
    S::AddBox(b, {0.f, 0.1f, -5.5f}, {15.f, 0.2f, 4.f}, P::kConcrete);  // steps
    S::AddBox(b, {0.f, 2.f, -4.05f}, {5.f, 4.f, 0.1f}, P::kDoor);
    S::AddBox(b, {0.f, 2.f, -4.12f}, {0.1f, 4.f, 0.06f}, P::kLaneYellow);
    S::AddBox(b, {0.f, 9.2f, -3.8f}, {12.f, 1.8f, 0.3f}, P::kAuctionRed);
    S::AddFrontText(b, "AUCTION", {0.f, 9.2f, -4.f}, 1.1f, 0.12f, P::kLaneYellow);
    for (float x : {-11.5f, -8.f, 8.f, 11.5f}) {
      Window(b, {x, 3.f, -4.01f}, 2.2f, 2.4f);
    }
    for (float s : {-1.f, 1.f})
      for (float z : {0.f, 6.f, 12.f}) Window(b, {s * 15.01f, 4.f, z}, 2.4f, 2.4f, s * -90.f);
    // Flags and low planters by the car park.
    const glm::vec4 flags[] = {P::kAuctionRed, P::kLaneYellow, P::kAuctionRed};
    // Poles at x = -16, 0 and 16; the count has to match the `flags` array.
    for (int i = 0; i < 3; ++i) {
      const float x = -16.f + 16.f * static_cast<float>(i);
      S::AddCylinder(b, {x, 3.5f, -18.f}, 0.06f, 7.f, P::kMetal, 6);
      S::AddBox(b, {x + 0.8f, 6.2f, -18.f}, {1.6f, 1.f, 0.04f}, flags[i]);
    }
    for (float s : {-1.f, 1.f}) {
      S::AddBox(b, {s * 12.f, 0.3f, -16.f}, {6.f, 0.6f, 1.4f}, P::kConcrete);
      S::AddBox(b, {s * 12.f, 0.7f, -16.f}, {5.6f, 0.4f, 1.f}, P::kFlowerPink);
    }
    return b.Build();
  });
  KitMeshes::Part(root, "Building", body);
  RoadKit::ParkingBays(root, kAuctionBays, 0.f, kAuctionBayCount);
  KitColliders::Solid(root, {0.f, 4.f, 6.f}, {30.f, 8.f, 20.f});
  // Each round column is boxed by its diameter, which leaves 3.2 m between neighbours to get to
  // kAuctionDoor under the portico.
  for (float x : {-6.f, -2.f, 2.f, 6.f}) KitColliders::Solid(root, {x, 3.f, -7.f}, {0.8f, 6.f, 0.8f});
  return root;
}

}  // namespace game
