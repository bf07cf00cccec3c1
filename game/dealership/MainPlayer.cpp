/*
 * Turns trigger contacts and the neighbours button into calls on SalePurchaseManager, which holds
 * the panels and takes the payment. Start copies the controls panel and the GPS object from that
 * controller once, and later calls work from those references. A move hides the controls, and a
 * delayed call brings them back.
 */
#include "game/dealership/MainPlayer.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/world/GpsHandler.h"

namespace game {

ENG_REFLECTION(MainPlayer) {
  t.Static("Instance", &MainPlayer::Instance)
      .Field("controlsPanel", &MainPlayer::controlsPanel)
      .Field("gpsHandler", &MainPlayer::gpsHandler)
      .Field("salePurchaseManager", &MainPlayer::salePurchaseManager)
      .Op("PositionToNeighbours", &MainPlayer::PositionToNeighbours)
      .Op("ShowModesPanel", &MainPlayer::ShowModesPanel)
      .Op("EnableControls", &MainPlayer::EnableControls);
}

void MainPlayer::Awake() { Instance = this; }

void MainPlayer::OnDestroy() {
  // A newer instance that has already taken over stays registered.
  if (Instance.get() == this) Instance = nullptr;
}

void MainPlayer::Start() {
  // Awake of the controller sets its Instance, so it has to run before this; without it the
  // computer trigger does nothing.
  salePurchaseManager = SalePurchaseManager::Instance;
  if (!salePurchaseManager) return;
  controlsPanel = salePurchaseManager->driverCanvasControls;
  if (salePurchaseManager->gpsHandler) gpsHandler = &salePurchaseManager->gpsHandler->gameObject();
}

void MainPlayer::OnTriggerEnter(eng::Collider& other) {
  eng::SceneObject& volume = other.gameObject();
  if (volume.CompareTag(kBusStopTag)) {
    // The stop hides itself on contact; RouteGuide::OnFoot or a sale brings it back.
    volume.SetActive(false);
    ShowModesPanel();
  } else if (volume.CompareTag(kComputerTag)) {
    if (salePurchaseManager) salePurchaseManager->ShowMainPage();
  }
}

void MainPlayer::ShowModesPanel() {
  if (salePurchaseManager) salePurchaseManager->ShowModesPanel(true);
}

void MainPlayer::PositionToNeighbours() {
  if (!salePurchaseManager) return;
  // This pays for the ride before picking the place, so call it once per move.
  eng::Transform* place = salePurchaseManager->BusStopAfterTransform();
  if (!place) return;  // too little cash: the controller shows its cash panel
  salePurchaseManager->FadeImageShort(true);
  transform().SetPositionAndRotation(place->position(), place->rotation());
  if (controlsPanel) controlsPanel->SetActive(false);
  if (gpsHandler) gpsHandler->SetActive(false);
  salePurchaseManager->ShowModesPanel(false);
  // The delayed call tests this reference when it runs, not when it is queued.
  eng::Ref<MainPlayer> self(this);
  Invoke([self] { if (self) self->EnableControls(); }, kControlsBackAfter);
}

void MainPlayer::EnableControls() {
  if (controlsPanel) controlsPanel->SetActive(true);
}

}  // namespace game
