#pragma once
#include <memory>

#include "game/auction/AuctionData.h"

namespace eng {
class AnimationClip;
class SceneObject;
}  // namespace eng

namespace game {

// The auction's motion as clips: the shutter camera's moves onto each car,
// a car rolling out of its bay, the crowd's clap, the manager's applause and
// the two cut scenes (camera flights over the hall whose timed calls make
// the crowd clap on the controller's SittingClap). Positions come from the
// hall's layout (AuctionHall).
class AuctionClips {
 public:
  using Hall = AuctionData::Hall;
  using Clip = std::shared_ptr<const eng::AnimationClip>;

  static constexpr float kCarMoveSeconds = 3.f;
  static constexpr float kRevealSeconds = 2.6f;
  static constexpr float kClapSeconds = 2.4f;
  static constexpr float kOpeningSeconds = 7.f;
  static constexpr float kClosingSeconds = 6.f;

  // "Car1".."Car4": the camera object itself glides towards car `index`'s shutter.
  static Clip CarMove(const Hall& h, int index, int count);
  // "Reveal": the car object itself rolls from its bay to the front of the stage.
  static Clip CarReveal(const Hall& h, int index, int count);
  // "Sitting Clap": a seated person claps for a moment (arms only).
  static Clip SittingClap();
  // "Clapping": the manager's applause, looping while "IsClapping" holds.
  static Clip ManagerClap();
  // Cut scenes: the camera is the cut scene's child "Cam"; `controller` is
  // the object whose AuctionManager the clap calls reach.
  static Clip Opening(const Hall& h, eng::SceneObject* controller);
  static Clip Closing(const Hall& h, eng::SceneObject* controller);
};

}  // namespace game
