#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/auction/AuctionData.h"

namespace eng {
class Animator;
class SceneObject;
}  // namespace eng

namespace game {

// The auction room, built from the town kit's shapes and palette: a floor
// and four walls under a ceiling, a raised stage at the front with the
// manager's lectern, tiers of seats facing it, and the shutter wall at the
// back of the stage with a bay behind each door. Everything is in the hall's
// frame (AuctionData::Hall): origin on the floor at the room's centre, the
// stage towards -Z, the seats facing it (a seated person's forward is -Z).
class AuctionHall {
 public:
  using Hall = AuctionData::Hall;

  // --- where things stand ---
  static float StageTop(const Hall& h) { return h.stageHeight; }
  static float StageFront(const Hall& h) { return h.stageZ + h.stageDepth * 0.5f; }
  // The floor point of a seat (a seated person's origin), on its row's tier.
  static glm::vec3 Seat(const Hall& h, int row, int seat);
  // The bottom centre of shutter `index` of `count`, on the stage.
  static glm::vec3 Shutter(const Hall& h, int index, int count);
  // Where car `index` waits behind its shutter, and where it stops on the stage.
  static glm::vec3 Bay(const Hall& h, int index, int count);
  static glm::vec3 OnStage(const Hall& h, int index, int count);
  // The manager's place behind the lectern, facing the seats.
  static glm::vec3 Lectern(const Hall& h);

  struct Built {
    eng::SceneObject* root = nullptr;
    // One per shutter, on the shutter's object: "Closed", then "ShutterOpen"
    // raises its child "Door" into the wall above.
    std::vector<eng::Animator*> shutters;
  };
  // Builds the room with `shutterCount` shutters under `parent`.
  static Built Build(eng::SceneObject* parent, const Hall& h, int shutterCount);
};

}  // namespace game
