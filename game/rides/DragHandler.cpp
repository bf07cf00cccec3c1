/*
 * Keeps a speed label in step with the ride vehicle. Start takes the selected vehicle from
 * Manager's list, and Update moves over to Manager's current controller when the two differ, then
 * writes the compressed speed to the label.
 */
#include "game/rides/DragHandler.h"

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/core/GameConstants.h"
#include "game/modes/SpeedHandler.h"
#include "game/rides/Manager.h"

namespace game {

ENG_REFLECTION(DragHandler) {
  t.Field("vehicleController", &DragHandler::vehicleController)
      .Field("textSpeed", &DragHandler::textSpeed)
      .Field("speed", &DragHandler::speed)
      .Field("speedCheck", &DragHandler::speedCheck);
}

float DragHandler::Shown(float kmh, float* excess) {
  // At 45 km/h the excess is (45 - 35) / 10 = 1; a caller may pass null when it needs just the
  // shown value.
  if (excess) *excess = kmh > SpeedHandler::kCalmLimit ? (kmh - SpeedHandler::kCalmLimit) / 10.f : 0.f;
  return SpeedHandler::Shown(kmh);
}

void DragHandler::Start() {
  const Manager* m = Manager::Instance.get();
  const int i = GameConstants::selectedVehicle;
  if (m && i >= 0 && i < static_cast<int>(m->gameVehicle.size()) && m->gameVehicle[static_cast<std::size_t>(i)])
    vehicleController = m->gameVehicle[static_cast<std::size_t>(i)]->GetComponent<eng::CarController>();
}

void DragHandler::Update() {
  if (const Manager* m = Manager::Instance.get(); m && m->vehicleController && m->vehicleController != vehicleController)
    vehicleController = m->vehicleController;  // the vehicle now driven
  const eng::CarController* car = vehicleController.get();
  // Without a vehicle the label keeps its last text.
  if (!car) return;
  speed = Shown(car->speed, &speedCheck);
  if (eng::Text* label = textSpeed.get()) label->text = eng::Format::Whole(speed);
}

}  // namespace game
