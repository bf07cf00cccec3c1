/*
 * Registers the driving and camera components by type, binds the scenario command "drive" to
 * DriveCommand::Run and lets EngineTestDriving do its own registration. Another component of this
 * module would get its ENG_REGISTER line here.
 */
#include "engine/vehicle/VehicleModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/vehicle/DriveCommand.h"
#include "engine/vehicle/testscenes/EngineTestDriving.h"

namespace eng {

void RegisterVehicle() {
  ENG_REGISTER(AiCarController);
  ENG_REGISTER(CarController);
  ENG_REGISTER(CarRescue);
  ENG_REGISTER(DrivingCamera);
  ENG_REGISTER(DrivingControls);
  ENG_REGISTER(HoldButton);
  ENG_REGISTER(OnScreenJoystick);
  ENG_REGISTER(OrbitCamera);
  ENG_REGISTER(ThirdPersonFollowCamera);
  ScenarioExtensions::AddCommand("drive", &DriveCommand::Run);
  EngineTestDriving::Register();
}

}  // namespace eng
