/*
 * Fills a town with moving cars and pedestrians. Both halves work alike: they build Waypoint paths
 * under root from the town layout, deal the cars or people out to those paths in turn by index,
 * and work out a start point for each from its index. No random number is drawn here, so the same
 * arguments give the same deal.
 */
#include "game/world/TownLife.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "game/world/Waypoint.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/TownLayout.h"

namespace game {

void TownLife::Traffic(eng::SceneObject* root, const TownLayout& town, int cars, const TrafficLook& look) {
  std::vector<Waypoint*> rings;
  for (const auto& p : town.trafficPaths)
    if (p.name == "RingClockwise" || p.name == "RingAnticlockwise")
      rings.push_back(WorldPieces::Path(root, p.name, WorldPieces::Densify(p.points, 10.f), glm::vec4(0.95f, 0.35f, 0.2f, 1.f)));
  if (rings.empty() || look.styles.empty()) return;
  const int ringCount = static_cast<int>(rings.size());
  // Rounded up so the fullest ring still fits its cars: 7 cars on 2 rings gives 4.
  const int perRing = (cars + ringCount - 1) / ringCount;
  for (int i = 0; i < cars; ++i) {
    Waypoint* ring = rings[static_cast<std::size_t>(i % ringCount)];
    const int gap = static_cast<int>(ring->points.size()) / std::max(1, perRing);
    const CarStyle style = look.styles[static_cast<std::size_t>(i) % look.styles.size()];
    const std::size_t paintIndex = static_cast<std::size_t>(i * look.paintStep + look.paintOffset);
    const glm::vec4 paint = style == CarStyle::Taxi || style == CarStyle::Bus
                                ? CarModel::DefaultPaint(style)
                                : KitPalette::kPaints[paintIndex % std::size(KitPalette::kPaints)];
    // With 40 points and 4 cars per ring the gap is 10: cars 0 and 2 start at points 0 and 10 of
    // the first ring, cars 1 and 3 at 5 and 15 of the second.
    WorldPieces::TrafficCar(root, "TrafficCar" + std::to_string(i), style, paint, ring, (i / ringCount) * gap + (i % ringCount) * gap / 2);
  }
}

void TownLife::Traffic(eng::SceneObject* root, const TownLayout& town, int cars) {
  Traffic(root, town, cars, TrafficLook{});
}

void TownLife::People(eng::SceneObject* root, const TownLayout& town, int people, std::uint32_t lookSeed) {
  std::vector<Waypoint*> walks;
  for (const auto& p : town.pedestrianPaths)
    walks.push_back(WorldPieces::Path(root, p.name, WorldPieces::Densify(p.points, 6.f), glm::vec4(0.3f, 0.6f, 1.f, 1.f)));
  if (walks.empty()) return;
  const int walkCount = static_cast<int>(walks.size());
  for (int i = 0; i < people; ++i) {
    Waypoint* walk = walks[static_cast<std::size_t>(i % walkCount)];
    const int n = static_cast<int>(walk->points.size());
    // The start moves on 3 points per person and 7 more per full round of the paths, wrapped to
    // the path: with 4 paths of 20 points, person 5 starts at (7 + 15) % 20 = 2.
    WorldPieces::Pedestrian(root, "Pedestrian" + std::to_string(i), lookSeed + static_cast<std::uint32_t>(i), walk,
                            ((i / walkCount) * 7 + i * 3) % n,
                            i % 2 == 0 ? WorldPieces::Mode::Loop : WorldPieces::Mode::BackAndForth);
  }
}

}  // namespace game
