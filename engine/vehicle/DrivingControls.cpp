/*
 * Turns held on-screen buttons into pedal input for a car, and builds the objects that make up
 * those controls. Each Update first settles which car is driven, then reads the buttons, tints
 * them, passes the input on and refreshes the speed readout. The camera and reset buttons work
 * apart from this, through click bindings to ChangeCamera and ResetCar. Whenever the controls
 * leave a car or are disabled, they send it empty input.
 */
#include "engine/vehicle/DrivingControls.h"

#include <cmath>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarRescue.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/HoldButton.h"

namespace eng {

ENG_REFLECTION(DrivingControls) {
  t.Field("car", &DrivingControls::car)
      .Field("drivingCamera", &DrivingControls::drivingCamera)
      .Field("steerLeft", &DrivingControls::steerLeft)
      .Field("steerRight", &DrivingControls::steerRight)
      .Field("gas", &DrivingControls::gas)
      .Field("brake", &DrivingControls::brake)
      .Field("handbrake", &DrivingControls::handbrake)
      .Field("cameraButton", &DrivingControls::cameraButton)
      .Field("resetButton", &DrivingControls::resetButton)
      .Field("rescue", &DrivingControls::rescue)
      .Field("speedometer", &DrivingControls::speedometer)
      .Field("followCameraTarget", &DrivingControls::followCameraTarget);
  t.Op("ChangeCamera", &DrivingControls::ChangeCamera).Op("ResetCar", &DrivingControls::ResetCar);
}

namespace {

// A button that was not assigned, or has been destroyed, counts as not held.
bool Held(const Ref<HoldButton>& b) { return b && b->IsHeld(); }

// Makes an outlined panel with its text in a child object that fills it. Build relies on that
// label being the first child.
SceneObject* Control(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, const std::string& label) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->AddComponent<RectTransform>()->Place(anchor, position, size);
  Image* img = o->AddComponent<Image>();
  img->color = {0.08f, 0.09f, 0.11f, 0.55f};
  img->cornerRadius = 32.f;
  img->outlineColor = {1.f, 1.f, 1.f, 0.85f};
  img->outlineWidth = 4.f;
  SceneObject* l = SceneObject::Create("Label", o);
  l->AddComponent<RectTransform>()->StretchToParent();
  Text* t = l->AddComponent<Text>();
  t->text = label;
  // The size steps down as the label grows: "<" gets 110, "GAS" 72, "BRAKE" 46 and "HANDBRAKE" 34.
  t->fontSize = label.size() == 1 ? 110.f : label.size() <= 3 ? 72.f : label.size() <= 5 ? 46.f : 34.f;
  t->bold = true;
  t->color = {1.f, 1.f, 1.f, 1.f};
  t->alignment = TextAnchor::MiddleCenter;
  t->wrap = false;
  t->richText = false;  // "<" is a label here, not a tag
  // The panel behind the label takes the touches.
  t->raycastTarget = false;
  return o;
}

HoldButton* Hold(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 const std::string& label) {
  return Control(parent, name, anchor, position, size, label)->AddComponent<HoldButton>();
}

}  // namespace

void DrivingControls::ChangeCamera() {
  if (drivingCamera) drivingCamera->ChangeCamera();
}

void DrivingControls::ResetCar() {
  if (rescue) rescue->Rescue();
}

CarController::Pedals DrivingControls::Pedals() const {
  CarController::Pedals p;
  p.gas = Held(gas) ? 1.f : 0.f;
  p.brake = Held(brake) ? 1.f : 0.f;
  // Right is positive, and holding both sides cancels out to 0.
  p.steer = (Held(steerRight) ? 1.f : 0.f) - (Held(steerLeft) ? 1.f : 0.f);
  p.handbrake = Held(handbrake);
  return p;
}

void DrivingControls::Update() {
  if (followCameraTarget && drivingCamera && car.get() != drivingCamera->target.get()) {
    // This has to come before the reference is replaced, as afterwards nothing here could reach
    // the old car to clear its input.
    if (car) car->SetOnScreenInput({});  // the car left behind lets go of what was held
    car = drivingCamera->target;
  }
  const CarController::Pedals p = Pedals();
  // Pointers to the references let one loop serve the five buttons, and an unassigned one is
  // skipped.
  for (const Ref<HoldButton>* b : {&steerLeft, &steerRight, &gas, &brake, &handbrake})
    if (HoldButton* h = b->get()) h->ShowHeld(h->IsHeld());
  if (car) car->SetOnScreenInput(p);
  if (Text* sp = speedometer.get()) {
    // Rounds to the nearest whole number, so 49.6 shows as 50; without a car it shows 0.
    const std::string shown = std::to_string(car ? static_cast<int>(std::lround(car->speed)) : 0) + " km/h";
    // The text is written only when the shown number changes.
    if (sp->text != shown) sp->text = shown;
  }
}

void DrivingControls::OnDisable() {
  // Update no longer runs once disabled, so a pedal held at that moment would otherwise never be
  // cleared from here.
  if (car) car->SetOnScreenInput({});
}

// The new objects hang below the canvas, and the result points at the component on their root.
// `rescue` is not set here; until a caller assigns it, the reset button does nothing.
DrivingControls* DrivingControls::Build(SceneObject& canvas, CarController* car, DrivingCamera* camera) {
  SceneObject* root = SceneObject::Create("DrivingControls", &canvas);
  root->AddComponent<RectTransform>()->StretchToParent();
  DrivingControls* c = root->AddComponent<DrivingControls>();
  c->car = car;
  c->drivingCamera = camera;
  // Thumb-sized and apart, in the corners a phone held sideways leaves free.
  c->steerLeft = Hold(*root, "SteerLeft", {0.f, 0.f}, {48.f, 48.f}, {250.f, 250.f}, "<");
  // Starts 282 units after the left button, which is 250 wide, leaving a gap of 32. Gas and brake
  // are spaced by the same gap.
  c->steerRight = Hold(*root, "SteerRight", {0.f, 0.f}, {330.f, 48.f}, {250.f, 250.f}, ">");
  c->gas = Hold(*root, "Gas", {1.f, 0.f}, {-48.f, 48.f}, {230.f, 330.f}, "GAS");
  c->brake = Hold(*root, "Brake", {1.f, 0.f}, {-310.f, 48.f}, {230.f, 230.f}, "BRAKE");
  c->handbrake = Hold(*root, "Handbrake", {1.f, 0.f}, {-310.f, 300.f}, {230.f, 130.f}, "HANDBRAKE");
  SceneObject* cam = Control(*root, "CameraButton", {1.f, 1.f}, {-40.f, -40.f}, {170.f, 170.f}, "CAM");
  Button* b = cam->AddComponent<Button>();
  // The binding names the component and its operation as text, so these strings have to stay the
  // same as the names in the reflection block.
  b->onClick.AddBinding(root, "DrivingControls", "ChangeCamera");
  c->cameraButton = b;
  SceneObject* reset = Control(*root, "ResetCarButton", {1.f, 1.f}, {-40.f, -230.f}, {170.f, 100.f}, "RESET");
  Button* rb = reset->AddComponent<Button>();
  rb->onClick.AddBinding(root, "DrivingControls", "ResetCar");
  c->resetButton = rb;
  // The speedometer between the steering and the pedals, out of the thumbs' way.
  SceneObject* dial = Control(*root, "Speedometer", {0.5f, 0.f}, {0.f, 48.f}, {260.f, 96.f}, "0 km/h");
  // Child 0 is the label that Control made.
  Text* readout = dial->transform().GetChild(0)->gameObject().GetComponent<Text>();
  // "0 km/h" has six characters, for which Control picks 34; the readout is set larger.
  readout->fontSize = 46.f;
  // With the label already ignoring touches, this makes the whole readout let them through.
  dial->GetComponent<Image>()->raycastTarget = false;
  c->speedometer = readout;
  return c;
}

}  // namespace eng
