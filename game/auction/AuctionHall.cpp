/*
 * Turns the hall's measurements into box-built meshes and scene objects, and works out the spots
 * where seats, shutters, cars and the lectern stand. Build hangs the fixed parts under one "Hall"
 * root, then adds a shutter object with its own Animator for each opening. The mesh builders take
 * their positions from the same functions that callers use, such as ShutterX, Seat and StageFront,
 * so a change in one of those moves both the geometry and whatever is placed on it. Nothing here
 * checks the measurements or the indexes; they are used as given.
 */
#include "game/auction/AuctionHall.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"

namespace game {
namespace {
using eng::SceneObject;
using P = KitPalette;
using S = KitShapes;

constexpr float kWall = 0.3f;  // wall thickness
const glm::vec4 kFloor{0.55f, 0.42f, 0.32f, 1.f};
const glm::vec4 kCarpet{0.50f, 0.10f, 0.14f, 1.f};
const glm::vec4 kHallWall{0.90f, 0.85f, 0.74f, 1.f};
const glm::vec4 kCeiling{0.84f, 0.82f, 0.78f, 1.f};
const glm::vec4 kStage{0.36f, 0.22f, 0.16f, 1.f};
const glm::vec4 kBay{0.22f, 0.23f, 0.27f, 1.f};
const glm::vec4 kShutter{0.70f, 0.72f, 0.76f, 1.f};
const glm::vec4 kCurtain{0.62f, 0.08f, 0.14f, 1.f};
const glm::vec4 kGold{0.93f, 0.74f, 0.24f, 1.f};

float ShutterX(const AuctionData::Hall& h, int index, int count) {
  // Spreads the shutters evenly about x = 0. With 4 shutters 5 apart the centres are -7.5, -2.5,
  // 2.5 and 7.5; a single shutter sits at 0.
  return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * h.shutterSpacing;
}

// Floor, walls and the strip lights, seen from inside.
eng::MeshData Room(const AuctionData::Hall& h) {
  eng::MeshBuilder b;
  const float w = h.width, d = h.depth, top = h.height;
  // The floor's centre is half its thickness below zero, which puts its upper face exactly at y =
  // 0, the height the seats and walls are measured from.
  S::AddBox(b, {0.f, -0.05f, 0.f}, {w, 0.1f, d}, kFloor);
  // The carpet's underside is sunk 0.005 into the floor and its top is 0.015 above it, so the two
  // upper faces never share a plane and flicker.
  S::AddBox(b, {0.f, 0.005f, h.firstRowZ + 3.f}, {1.6f, 0.02f, d * 0.5f}, kCarpet);
  for (float s : {-1.f, 1.f}) {
    // Walls are pushed out by half their thickness so that width and depth measure the clear
    // inside. With w = 20 the centre is at 10.15 and the inner face at 10.
    S::AddBox(b, {s * (w + kWall) * 0.5f, top * 0.5f, 0.f}, {kWall, top, d}, kHallWall);
    S::AddBox(b, {s * (w * 0.5f - 0.1f), 0.5f, 0.f}, {0.2f, 1.f, d}, kStage);  // wainscot
    // Curtains beside the stage.
    S::AddBox(b, {s * (w * 0.5f - 0.8f), top * 0.45f, h.stageZ + h.stageDepth * 0.5f - 0.3f}, {1.4f, top * 0.9f, 0.3f},
              kCurtain);
  }
  S::AddBox(b, {0.f, top * 0.5f, (d + kWall) * 0.5f}, {w, top, kWall}, kHallWall);
  S::AddBox(b, {0.f, top * 0.5f, -(d + kWall) * 0.5f}, {w, top, kWall}, kBay);
  return b.Build();
}

eng::MeshData Ceiling(const AuctionData::Hall& h) {
  eng::MeshBuilder b;
  // Widened by a wall thickness on each side, so the slab rests on the tops of the walls and
  // covers the corners between them.
  S::AddBox(b, {0.f, h.height + 0.1f, 0.f}, {h.width + 2.f * kWall, 0.2f, h.depth + 2.f * kWall}, kCeiling);
  return b.Build();
}

eng::MeshData Lamps(const AuctionData::Hall& h) {
  eng::MeshBuilder b;
  // Six panels, three across by two deep, each with its top flush with the ceiling's underside.
  for (float x : {-h.width * 0.3f, 0.f, h.width * 0.3f})
    for (float z : {-h.depth * 0.25f, h.depth * 0.2f}) S::AddBox(b, {x, h.height - 0.05f, z}, {3.f, 0.1f, 0.8f}, P::kLampBulb);
  return b.Build();
}

// The stage, the shutter wall with its openings, the bays behind, and the
// lettering over the shutters.
eng::MeshData Stage(const AuctionData::Hall& h, int shutterCount) {
  eng::MeshBuilder b;
  const float back = -h.depth * 0.5f, front = AuctionHall::StageFront(h), top = h.stageHeight;
  S::AddBox(b, {0.f, top * 0.5f, (back + front) * 0.5f}, {h.width, top, front - back}, kStage);
  S::AddBox(b, {0.f, top - 0.04f, front - 0.15f}, {h.width, 0.08f, 0.3f}, kGold);  // the stage's lip
  S::AddBox(b, {0.f, top * 0.25f, front + 0.4f}, {6.f, top * 0.5f, 0.8f}, kStage);  // a step up
  // The shutter wall: piers between the openings and a header above them.
  const float z = h.shutterZ + kWall * 0.5f + 0.05f;
  // x0 is the left edge of the next pier and moves to the right edge of each opening as it is
  // passed. For a width of 16 and 3 shutters, 4 wide and 5 apart, the openings are -7..-3, -2..2
  // and 3..7, leaving piers at -8..-7, -3..-2, 2..3 and 7..8.
  float x0 = -h.width * 0.5f;
  // One more turn than there are shutters: the last one closes the wall from the final opening to
  // the side wall. With no shutters that turn fills the full width.
  for (int i = 0; i <= shutterCount; ++i) {
    const float x1 = i < shutterCount ? ShutterX(h, i, shutterCount) - h.shutterWidth * 0.5f : h.width * 0.5f;
    // Openings that touch each other or the side wall leave no width, and the pier is skipped
    // rather than built flat or inside out.
    if (x1 > x0) S::AddBox(b, {(x0 + x1) * 0.5f, top + h.shutterHeight * 0.5f, z}, {x1 - x0, h.shutterHeight, kWall}, kHallWall);
    if (i < shutterCount) {
      // A frame round each opening, and the bay behind it.
      const float cx = ShutterX(h, i, shutterCount);
      for (float s : {-1.f, 1.f})
        S::AddBox(b, {cx + s * (h.shutterWidth * 0.5f + 0.08f), top + h.shutterHeight * 0.5f, z + 0.16f},
                  {0.16f, h.shutterHeight, 0.06f}, P::kDarkMetal);
      // The bay runs from the hall's back wall to the shutter line. With depth 20 and shutterZ -6
      // it is 4 deep and centred at z = -8, the same middle that Bay gives for the waiting car.
      const float bayDepth = h.shutterZ - back;
      for (float s : {-1.f, 1.f})
        S::AddBox(b, {cx + s * (h.shutterSpacing * 0.5f), top + h.shutterHeight * 0.5f, back + bayDepth * 0.5f},
                  {0.2f, h.shutterHeight, bayDepth}, kBay);
      S::AddBox(b, {cx, top + h.shutterHeight - 0.1f, back + bayDepth * 0.5f}, {h.shutterWidth - 0.6f, 0.08f, 0.4f},
                P::kLampBulb);
      x0 = cx + h.shutterWidth * 0.5f;
    }
  }
  // What remains between the tops of the openings and the ceiling. A hall 8 high with a stage of 1
  // and shutters of 4 leaves a header of 3, centred at y = 6.5.
  const float header = h.height - top - h.shutterHeight;
  S::AddBox(b, {0.f, top + h.shutterHeight + header * 0.5f, z}, {h.width, header, kWall}, kHallWall);
  S::AddBox(b, {0.f, top + h.shutterHeight + 0.15f, z + 0.17f}, {h.width, 0.3f, 0.06f}, kCurtain);
  // The signboard's back is sunk slightly into the wall and its face stands at z + 0.22; the
  // lettering is placed further out, at z + 0.26, to stay clear of it.
  S::AddBox(b, {0.f, top + h.shutterHeight + 1.75f, z + 0.18f}, {11.f, 1.9f, 0.08f}, kCurtain);
  // Lettering read from the seats (+Z).
  b.Add(S::BlockText("AUCTION", 1.1f, 0.08f), {0.f, top + h.shutterHeight + 1.2f, z + 0.26f}, glm::quat(1, 0, 0, 0),
        glm::vec3(1.f), kGold);
  return b.Build();
}

// The manager's lectern: a panelled stand with a sloped top and a brass plate.
eng::MeshData LecternMesh() {
  // Modelled standing on y = 0 about its own origin, so Build can set it on the stage with one
  // offset.
  eng::MeshBuilder b;
  S::AddBox(b, {0.f, 0.55f, 0.f}, {0.9f, 1.1f, 0.55f}, P::kWood);
  S::AddBox(b, {0.f, 1.14f, -0.02f}, {1.f, 0.08f, 0.7f}, kStage);
  S::AddBox(b, {0.f, 0.75f, 0.285f}, {0.5f, 0.25f, 0.02f}, kGold);
  return b.Build();
}

// The seat tiers and a row of chairs on each.
eng::MeshData Seats(const AuctionData::Hall& h) {
  eng::MeshBuilder b;
  const float rowWidth = static_cast<float>(h.seatsPerRow) * h.seatSpacing + 1.f;
  for (int r = 0; r < h.rows; ++r) {
    const glm::vec3 first = AuctionHall::Seat(h, r, 0);
    // The front row has y = 0 and stands on the floor itself. Higher rows get a solid block from
    // the floor up to their own level, as deep as the row spacing so that neighbouring tiers meet
    // without a gap.
    if (first.y > 0.f)
      S::AddBox(b, {0.f, first.y * 0.5f, first.z + 0.2f}, {rowWidth, first.y, h.rowSpacing}, kStage);
    for (int s = 0; s < h.seatsPerRow; ++s) {
      const glm::vec3 p = AuctionHall::Seat(h, r, s);
      S::AddBox(b, p + glm::vec3(0.f, 0.47f, 0.08f), {0.52f, 0.08f, 0.5f}, P::kAuctionRed);
      // The backrest is on the +Z side because the sitter faces -Z, towards the stage.
      S::AddBox(b, p + glm::vec3(0.f, 0.85f, 0.34f), {0.52f, 0.7f, 0.07f}, P::kAuctionRed);
      for (float x : {-0.22f, 0.22f})
        for (float z : {-0.12f, 0.3f}) S::AddBox(b, p + glm::vec3(x, 0.22f, z), {0.04f, 0.44f, 0.04f}, P::kDarkMetal);
    }
  }
  return b.Build();
}

// A roller shutter: slatted metal, standing on y = 0, centred on x = 0.
eng::MeshData ShutterDoor(const AuctionData::Hall& h) {
  eng::MeshBuilder b;
  S::AddBox(b, {0.f, h.shutterHeight * 0.5f, 0.f}, {h.shutterWidth, h.shutterHeight, 0.1f}, kShutter);
  // Slats start 0.3 up and stop short of the top edge: a door 1 high gets them at 0.3, 0.6 and
  // 0.9.
  for (float y = 0.3f; y < h.shutterHeight; y += 0.3f)
    S::AddBox(b, {0.f, y, 0.055f}, {h.shutterWidth, 0.04f, 0.02f}, P::kMetal);
  S::AddBox(b, {0.f, 0.06f, 0.06f}, {h.shutterWidth, 0.12f, 0.04f}, P::kDarkMetal);
  return b.Build();
}

std::shared_ptr<const eng::AnimationClip> ShutterOpenClip(const AuctionData::Hall& h) {
  auto clip = std::make_shared<eng::AnimationClip>("ShutterOpen");
  // The track name must match the child that Build calls "Door", and both keys repeat that child's
  // z offset of -0.1 so the panel moves straight up. The offset keeps it behind the shutter wall,
  // whose rear face is 0.05 in front of the shutter line, so it can slide up past the header. It
  // stops 0.15 short of its full height.
  clip->AddPosition("Door", {{0.f, {0.f, 0.f, -0.1f}}, {1.4f, {0.f, h.shutterHeight - 0.15f, -0.1f}}});
  return clip;
}

}  // namespace

glm::vec3 AuctionHall::Seat(const Hall& h, int row, int seat) {
  // Centred like the shutters: 5 seats spaced 1 apart run from x = -2 to 2. Row 0 is the one
  // nearest the stage; later rows step back and up.
  const float x = (static_cast<float>(seat) - static_cast<float>(h.seatsPerRow - 1) * 0.5f) * h.seatSpacing;
  return {x, static_cast<float>(row) * h.rowRise, h.firstRowZ + static_cast<float>(row) * h.rowSpacing};
}

glm::vec3 AuctionHall::Shutter(const Hall& h, int index, int count) {
  return {ShutterX(h, index, count), StageTop(h), h.shutterZ};
}

glm::vec3 AuctionHall::Bay(const Hall& h, int index, int count) {
  return {ShutterX(h, index, count), StageTop(h), (h.shutterZ - h.depth * 0.5f) * 0.5f};
}

glm::vec3 AuctionHall::OnStage(const Hall& h, int index, int count) {
  // Keeps the stopping point 1 short of the stage's front edge, and at most 3.2 from the shutter.
  // With the shutter at -6 and the front at -2 the car stops at -3; with the front at 0 the cap
  // applies and it stops at -2.8. A stage too shallow for this leaves it on the shutter line.
  const float room = std::max(StageFront(h) - h.shutterZ - 1.f, 0.f);
  return {ShutterX(h, index, count), StageTop(h), h.shutterZ + std::min(room, 3.2f)};
}

glm::vec3 AuctionHall::Lectern(const Hall& h) {
  return {-h.width * 0.5f + 3.2f, StageTop(h), StageFront(h) - 1.4f};
}

AuctionHall::Built AuctionHall::Build(SceneObject* parent, const Hall& h, int shutterCount) {
  Built built;
  SceneObject* root = KitMeshes::Child(parent, "Hall");
  built.root = root;
  KitMeshes::Part(root, "Room", KitMeshes::Get("Auction/Room", [&] { return Room(h); }));
  KitMeshes::Part(root, "Ceiling", KitMeshes::Get("Auction/Ceiling", [&] { return Ceiling(h); }), glm::vec4(1.f),
                  glm::vec3(0.f), 0.f, true, false);
  KitMeshes::Part(root, "Lamps", KitMeshes::Get("Auction/Lamps", [&] { return Lamps(h); }), glm::vec4(1.f),
                  glm::vec3(0.f), 0.f, true, false, glm::vec3(0.9f, 0.85f, 0.7f));
  // The shutter count is part of the key because the piers and openings change with it, so two
  // counts need two different meshes.
  KitMeshes::Part(root, "Stage", KitMeshes::Get("Auction/Stage" + std::to_string(shutterCount), [&] {
                    return Stage(h, shutterCount);
                  }));
  KitMeshes::Part(root, "Seats", KitMeshes::Get("Auction/Seats", [&] { return Seats(h); }));
  // The stand goes 0.6 nearer the seats than the point Lectern returns, which is where the manager
  // stands.
  const glm::vec3 lectern = Lectern(h) + glm::vec3(0.f, 0.f, 0.6f);
  KitMeshes::Part(root, "Lectern", KitMeshes::Get("Auction/Lectern", LecternMesh), glm::vec4(1.f), lectern, 180.f);

  // The door mesh and the opening clip are made once and shared by the shutters; what differs
  // between them is the object's position and its Animator.
  const auto door = KitMeshes::Get("Auction/Shutter", [&] { return ShutterDoor(h); });
  const auto open = ShutterOpenClip(h);
  for (int i = 0; i < shutterCount; ++i) {
    SceneObject* shutter = KitMeshes::Child(root, "Shutter" + std::to_string(i + 1), Shutter(h, i, shutterCount));
    SceneObject* panel = KitMeshes::Part(shutter, "Door", door, glm::vec4(1.f), {0.f, 0.f, -0.1f}, 0.f, false);
    (void)panel;
    // The Animator goes on the shutter object, not on the panel, because the clip addresses the
    // panel by name as a child. "Closed" has no clip and so leaves the door where it was built.
    auto* anim = shutter->AddComponent<eng::Animator>();
    anim->AddState("Closed");
    anim->AddState("ShutterOpen", open);
    // Kept in index order, so shutters[i] belongs to the opening at Shutter(h, i, count).
    built.shutters.push_back(anim);
  }
  return built;
}

}  // namespace game
