#pragma once

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace game {

class Garage;

// The garage's screens, in the menu's look, each filling its fields of the
// controller and binding its controls to the controller's operations:
//   - the top bar: back button, the shown vehicle's name, the cash badge
//     whose plus opens the cash offer;
//   - the drag area behind everything (spins the shown vehicle);
//   - the browse arrows on either side of the turntable;
//   - the specs card: four upgrade rows (current bar over the next-step
//     preview, "n / 5" or "MAX", price badge, upgrade button) and durability;
//   - the play button, and in its place for a locked vehicle the unlock card
//     (price, buy button, advert button with "n / m");
//   - the cash offer (watch an advert for cash) and the loading overlay.
// Layout in canvas units (1920 x 1080, y up); the turntable stands right of
// the specs card.
class GaragePanels {
 public:
  static constexpr float kSpecsWidth = 780.f;
  static constexpr float kStageCentreX = 1370.f;  // the middle of the view right of the specs card

  // Returns the cash badge's plus (it opens the cash offer).
  static eng::Button* TopBar(Garage& g, eng::SceneObject* canvas);
  static void DragArea(Garage& g, eng::SceneObject* canvas);
  static void Browse(Garage& g, eng::SceneObject* canvas);
  static void Specs(Garage& g, eng::SceneObject* canvas);
  static void PlayAndUnlock(Garage& g, eng::SceneObject* canvas);
  static void CashOffer(Garage& g, eng::SceneObject* canvas, eng::Button* opener);
  static void Loading(Garage& g, eng::SceneObject* canvas);
};

}  // namespace game
