#pragma once
#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// Buildings, each one subtree on a plot: built in the plot's frame (origin at
// the plot's centre on the ground, front towards the object's forward, -Z),
// placed at `position` and turned by `yaw` degrees. Walls are tinted (one mesh
// per shape whatever the colour), trims keep their own colours; all static.
// Houses, shops and offices fit a 20 m plot; the dealership and the auction
// hall take a whole 40 m block. The points below are in the plot's frame, y = 0 on
// the plot's ground.
class BuildingKit {
 public:
  static constexpr int kHouseStyles = 3;  // gable house, bungalow with porch, flat-roofed town house
  static constexpr int kShopStyles = 3;   // corner shop, cafe, two-storey shop with flat above

  static eng::SceneObject* House(eng::SceneObject* parent, const glm::vec3& position, float yaw, int style, int wall, int roof);
  static eng::SceneObject* Shop(eng::SceneObject* parent, const glm::vec3& position, float yaw, int style, int wall, int awning);
  static eng::SceneObject* OfficeBlock(eng::SceneObject* parent, const glm::vec3& position, float yaw, int floors, int wall);
  // Glass showroom, office wing, forecourt with parking bays and a sign pylon.
  static eng::SceneObject* Dealership(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  // Workshop hall; its roller door is the child "RollerDoor" (raise it by its local Y).
  static eng::SceneObject* GarageHall(eng::SceneObject* parent, const glm::vec3& position, float yaw);
  static eng::SceneObject* AuctionHall(eng::SceneObject* parent, const glm::vec3& position, float yaw);

  // Where a house's front door is (outside it, on the path).
  static glm::vec3 HouseDoor(int style);

  // The dealership block (40 x 40 m).
  static constexpr glm::vec3 kDealershipDoor{-6.f, 0.f, 1.f};
  static constexpr glm::vec3 kDealershipComputer{1.5f, 0.f, 10.5f};
  static constexpr glm::vec3 kShowroomSpots[2] = {{-12.f, 0.f, 8.f}, {-5.f, 0.f, 9.f}};
  static constexpr glm::vec3 kDealershipBays{-5.f, 0.f, -2.75f};  // the row's centre, opening to the front
  static constexpr int kDealershipBayCount = 6;
  static constexpr glm::vec3 kDealershipSign{15.f, 0.f, -16.f};
  static constexpr float kDrivewayX = 8.f;  // the gap in the front hedge

  // The auction block (40 x 40 m).
  static constexpr glm::vec3 kAuctionDoor{0.f, 0.f, -6.5f};
  static constexpr glm::vec3 kAuctionStage{0.f, 0.f, 11.f};
  static constexpr glm::vec3 kAuctionBays{0.f, 0.f, -13.f};
  static constexpr int kAuctionBayCount = 4;

  // The garage plot (20 x 20 m).
  static constexpr glm::vec3 kGarageDoor{0.f, 0.f, -7.5f};
  static constexpr glm::vec3 kGarageInside{0.f, 0.f, 2.f};
};

}  // namespace game
