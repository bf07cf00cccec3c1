/*
 * Walks a finished TownLayout once and hands each entry to the kit call that makes it, choosing no
 * positions, turns or styles of its own. The root comes first because everything else hangs from
 * it, then ground and edge, road tiles, lots with their buildings, and props. The layout is only
 * read, so a change to what stands where belongs in the layout, while a new lot use or prop kind
 * also needs a case in the switches here.
 */
#include "game/world/kit/TownBuilder.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/world/kit/BuildingKit.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/RoadKit.h"
#include "game/world/kit/TownEdge.h"
#include "game/world/kit/TownLayout.h"

namespace game {

eng::SceneObject* TownBuilder::Build(const TownLayout& town, eng::SceneObject* parent) {
  using Use = TownLayout::LotUse;
  const glm::vec3 origin = town.settings().origin;
  // The layout is in the parent's space already (its origin included).
  eng::SceneObject* root = KitMeshes::Child(parent, "Town");

  // The added 240 m gives 120 m on each side, past the hedge's inner face at TownEdge::kMargin (90
  // m) and its 1.4 m width, so raising kMargin means raising this too.
  const glm::vec2 extent = town.Max() - town.Min();
  // The ground out past the hedge, then the hedge round the town and the
  // country beyond it to the horizon.
  RoadKit::Ground(root, {origin.x, origin.y, origin.z}, extent + glm::vec2(240.f));
  TownEdge::Build(town, root);

  eng::SceneObject* roads = KitMeshes::Child(root, "Roads");
  for (int z = 0; z < town.depth(); ++z)
    for (int x = 0; x < town.width(); ++x) {
      const TownLayout::Tile& t = town.TileAt(x, z);
      if (t.piece != RoadPiece::None) RoadKit::Piece(roads, t.piece, t.rotation, town.TileCenter(x, z));
    }

  eng::SceneObject* lots = KitMeshes::Child(root, "Lots");
  eng::SceneObject* buildings = KitMeshes::Child(root, "Buildings");
  // RoadKit::Lot puts its top kPavementTop above the centre it is given. Lowering by the same
  // amount brings the top back to l.center.y, where the building stands: 0.15 goes in as 0 and
  // tops out at 0.15.
  const glm::vec3 down(0.f, -RoadKit::kPavementTop, 0.f);
  for (const TownLayout::Lot& l : town.lots) {
    switch (l.use) {
      case Use::House:
        RoadKit::Lot(lots, l.center + down, l.size, RoadKit::LotSurface::Grass);
        BuildingKit::House(buildings, l.center, l.yaw, l.style, l.wall, l.roof);
        break;
      case Use::Shop:
        RoadKit::Lot(lots, l.center + down, l.size, RoadKit::LotSurface::Paved);
        BuildingKit::Shop(buildings, l.center, l.yaw, l.style, l.wall, l.roof);
        break;
      case Use::Office:
        RoadKit::Lot(lots, l.center + down, l.size, RoadKit::LotSurface::Paved);
        BuildingKit::OfficeBlock(buildings, l.center, l.yaw, l.floors, l.wall);
        break;
      case Use::Park: RoadKit::Lot(lots, l.center + down, l.size, RoadKit::LotSurface::Grass); break;
      // From here on no lot slab is laid, and the lot's size, style and colours are not passed on.
      case Use::Dealership: BuildingKit::Dealership(buildings, l.center, l.yaw); break;
      case Use::AuctionHall: BuildingKit::AuctionHall(buildings, l.center, l.yaw); break;
      case Use::GarageHall: BuildingKit::GarageHall(buildings, l.center, l.yaw); break;
      case Use::FuelStation: PropKit::FuelStation(buildings, l.center, l.yaw); break;
    }
  }

  eng::SceneObject* props = KitMeshes::Child(root, "Props");
  for (const TownLayout::Prop& p : town.props) {
    switch (p.kind) {
      case TownLayout::PropKind::StreetLamp: PropKit::StreetLamp(props, p.position, p.yaw); break;
      case TownLayout::PropKind::Tree:
        // A size of zero or less means full scale, 1.
        PropKit::Tree(props, p.position, p.variant, p.size > 0.f ? p.size : 1.f);
        break;
      case TownLayout::PropKind::Bench: PropKit::Bench(props, p.position, p.yaw); break;
      case TownLayout::PropKind::Fence: PropKit::Fence(props, p.position, p.yaw, p.size); break;
      case TownLayout::PropKind::BusStop: PropKit::BusStop(props, p.position, p.yaw); break;
    }
  }
  return root;
}

}  // namespace game
