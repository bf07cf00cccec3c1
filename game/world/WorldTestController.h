#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class CarController;
class Camera;
class DrivingCamera;
class DrivingControls;
class RawImage;
class RenderTexture;
}  // namespace eng

namespace game {

class CameraFollow;
class CameraRotation;
class GpsHandler;
class OrbitalFollow;
class MapLookAtCamera;

// The world test scene's controller: once the shown vehicle is on (see
// ControlsTesting) it hands it to the driving camera, the on-screen
// controls, the route line, the map camera and the two orbiting views. E (or
// the "Next goal" button) sends the route line to the next goal; F (or the
// "View" button) goes from the driving view to the mouse-orbit view, to the
// touch-orbit view (a finger dragged across the screen turns it) and back.
class WorldTestController : public eng::Component {
 public:
  eng::Ref<eng::DrivingCamera> drivingCamera;
  eng::Ref<CameraFollow> followCamera;       // the mouse-orbit view
  eng::Ref<OrbitalFollow> orbitCamera;       // the touch-orbit view
  eng::Ref<CameraRotation> dragControl;      // turns the touch-orbit view
  eng::Ref<MapLookAtCamera> mapCamera;
  eng::Ref<GpsHandler> gps;
  eng::Ref<eng::DrivingControls> controls;
  eng::Ref<eng::RawImage> minimap;           // shows the map camera's texture
  std::shared_ptr<eng::RenderTexture> mapTexture;
  std::vector<eng::Ref<eng::Transform>> goals;  // the route's goals in turn; the last lies off the mesh
  int goal = 0;
  int view = 0;                              // 0 driving, 1 mouse orbit, 2 touch orbit
  eng::Ref<eng::CarController> player;       // the shown vehicle, found at start

  void NextGoal();
  void NextView();

  void Start() override;
  void Update() override;

 private:
  void BindPlayer();
  void ShowView();
};

}  // namespace game
