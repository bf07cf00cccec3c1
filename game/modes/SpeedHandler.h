#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CarController;
class Text;
}  // namespace eng

namespace game {

// The speed read-out on a driving overlay, for the ride scenes and the
// parking lot alike. Up to 35 km/h it shows the car's speed; above that the
// excess shows a tenth of itself (a true 85 reads 40, 135 reads 45), so the
// figure stays calm on the small town's streets.
//
// The mode's scene hands it its vehicle list (indexed by the garage's vehicle
// number, the same list its controller drives) and the read-out follows the
// entry GameConstants::selectedVehicle from the start, or whichever entry
// ChangeVehicle names later. It refreshes every `interval` seconds of game
// time, so it stands still while the game is paused.
class SpeedHandler : public eng::Component {
 public:
  static constexpr float kCalmLimit = 35.f;  // km/h shown as they are

  // The value shown for a true speed of `kmh`.
  static float Shown(float kmh);
  // Its text ("{0:0}": whole km/h, halves away from zero).
  static std::string TextFor(float kmh);

  std::vector<eng::Ref<eng::CarController>> vehicles;  // the mode's vehicles, by garage number
  eng::Ref<eng::Text> textSpeed;                       // the read-out
  std::string sceneName;   // GameConstants::SelectedMode at start
  bool ShowSpeed = true;   // the read-out keeps updating while true
  float speed = 0.f;       // km/h: the value last shown
  float interval = 0.1f;   // s of game time between refreshes

  // Shows vehicle `number` of the list from now on (out of range: nothing).
  void ChangeVehicle(int number);
  // (Re)starts the refresh; one runs at a time.
  void UpdateSpeedText();
  // Stops the refresh and leaves the last value on show.
  void StopSpeedText();
  // The controller shown now (null before start or for a missing entry).
  eng::CarController* vehicle() const { return vehicle_.get(); }

  void Start() override;
  void OnEnable() override;

 private:
  eng::Routine Refresh();
  void ShowNow();

  eng::Ref<eng::CarController> vehicle_;
  eng::RoutineHandle refresh_;
};

}  // namespace game
