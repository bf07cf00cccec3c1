/*
 * Fills one generated town with cars, people and a goal marker for three scene names, which differ
 * in camera and shadow range. Build makes the layout from a fixed seed, sets the daylight, builds
 * the town, then passes the layout to Cars, People and ShowcaseCamera. These find their places by
 * looking up named anchors in the layout, not by searching the built objects. ForecourtOf has to
 * run before them, since its directions and aisle point place the dealership's models and the
 * close camera.
 */
#include "game/world/kit/KitShowcaseScene.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/world/kit/CarLights.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PersonPose.h"
#include "game/world/kit/PropKit.h"
#include "game/world/kit/TownBuilder.h"
#include "game/world/kit/TownLayout.h"

namespace game {
namespace {

using P = KitPalette;

// An unknown anchor gives the origin instead of an error, so a misspelt name shows up as a model
// at or near (0, 0, 0). Where a place is optional, the caller tests FindAnchor itself.
glm::vec3 At(const TownLayout& town, const std::string& anchor) {
  const TownLayout::Anchor* a = town.FindAnchor(anchor);
  return a ? a->position : glm::vec3(0.f);
}
float Yaw(const TownLayout& town, const std::string& anchor) {
  const TownLayout::Anchor* a = town.FindAnchor(anchor);
  return a ? a->yaw : 0.f;
}

// A negative paint picks the style's default colour; any other value indexes kPaints unchecked, so
// it must be below that table's size.
eng::SceneObject* Car(eng::SceneObject* parent, CarStyle style, int paint, glm::vec3 at, float yaw) {
  const glm::vec4 color = paint < 0 ? CarModel::DefaultPaint(style) : P::kPaints[static_cast<std::size_t>(paint)];
  return CarModel::Build(parent, style, color, at, yaw);
}

// Returns the pose component rather than the object, so that callers can set sit, move, wave and
// the like on the result straight away.
PersonPose* Person(eng::SceneObject* parent, std::uint32_t look, glm::vec3 at, float yaw, const std::string& name) {
  return PersonModel::Build(parent, PersonModel::RandomLook(look), at, yaw, name)->GetComponent<PersonPose>();
}

}  // namespace

// The three builders differ only in the View they pass on; a new camera needs a name, a View value
// and a case in ShowcaseCamera.
void KitShowcaseScene::Register() {
  eng::SceneManager::Register(kName, [](eng::Scene& s) { Build(s, View::Street); });
  eng::SceneManager::Register(kModelsName, [](eng::Scene& s) { Build(s, View::Models); });
  eng::SceneManager::Register(kTownName, [](eng::Scene& s) { Build(s, View::Town); });
}

namespace {

// The forecourt's axes: towards the showroom, along the row of bays, and the
// aisle spot in front of the third bay.
struct Forecourt {
  glm::vec3 back, along, aisle;
};

// Takes its directions from the yaw of the first bay alone, so it fits a row whose bays all face
// the same way.
Forecourt ForecourtOf(const TownLayout& town) {
  const TownLayout::Anchor* spot0 = town.FindAnchor("ParkingSpot0");
  const glm::vec2 toShowroom = TownLayout::Forward(spot0 ? spot0->yaw : 0.f);
  Forecourt f;
  f.back = glm::vec3(toShowroom.x, 0.f, toShowroom.y);  // towards the showroom
  // A quarter turn of back in the ground plane: back (0, 0, 1) gives along (-1, 0, 0). The two
  // stay perpendicular however the dealership is turned.
  f.along = glm::vec3(-f.back.z, 0.f, f.back.x);         // along the row of bays
  f.aisle = At(town, "ParkingSpot2") - f.back * 9.f;
  return f;
}

// The dealership's forecourt is the model line-up: a car of each style in
// the bays, one out on the aisle facing the street; buses and traffic on the
// main street.
void Cars(eng::Scene& scene, const TownLayout& town, const Forecourt& f) {
  eng::SceneObject* cars = scene.CreateObject("Cars");
  // Entry i of both tables belongs to ParkingSpot i, so they must keep the same length as the loop
  // below. The taxi's -1 keeps its default paint.
  const CarStyle bayStyles[] = {CarStyle::Hatchback, CarStyle::Sedan, CarStyle::Suv,
                                CarStyle::Pickup, CarStyle::SportsCar, CarStyle::Taxi};
  const int bayPaints[] = {6, 1, 4, 3, 0, -1};
  for (int i = 0; i < 6; ++i) {
    const std::string spot = "ParkingSpot" + std::to_string(i);
    Car(cars, bayStyles[i], bayPaints[i], At(town, spot), Yaw(town, spot));
  }
  // Half a turn from the parked cars' heading, so its front points away from the showroom.
  Car(cars, CarStyle::Sedan, 7, f.aisle, Yaw(town, "ParkingSpot2") + 180.f);
  Car(cars, CarStyle::SportsCar, 2, At(town, "ShowroomSpot0"), Yaw(town, "ShowroomSpot0"));
  Car(cars, CarStyle::Suv, 0, At(town, "ShowroomSpot1"), Yaw(town, "ShowroomSpot1"));
  for (int i = 0; i < 6; ++i) {
    const std::string spot = "SellerSpot" + std::to_string(i);
    // The number of seller spots may vary; stopping at the first gap keeps the remaining cars from
    // piling up at the origin.
    if (!town.FindAnchor(spot)) break;
    // For i = 0 to 5 the styles run 0, 1, 2, 3, 4, 0 and the paints 5, 7, 0, 2, 4, 6, so
    // neighbours differ in both.
    Car(cars, static_cast<CarStyle>(i % 5), (i * 2 + 5) % 9, At(town, spot), Yaw(town, spot));
  }
  const glm::vec3 bay = At(town, "BusStopBay");
  const float east = Yaw(town, "BusStopBay"), west = east + 180.f;
  // The offsets of the street traffic are in world axes and do not turn with the bay's yaw: x
  // spaces the vehicles along the street, and z = -5 puts the westbound ones in the opposite lane.
  Car(cars, CarStyle::Bus, -1, bay + glm::vec3(1.f, 0.f, 0.f), east);
  // Needs CarLights on the very object that CarModel::Build returns.
  Car(cars, CarStyle::Taxi, -1, bay + glm::vec3(-9.f, 0.f, 0.f), east)->GetComponent<CarLights>()->SetBraking(true);
  Car(cars, CarStyle::SchoolBus, -1, bay + glm::vec3(60.f, 0.f, -5.f), west);
  Car(cars, CarStyle::Hatchback, 1, bay + glm::vec3(-26.f, 0.f, -5.f), west);
  Car(cars, CarStyle::Suv, 6, bay + glm::vec3(22.f, 0.f, 0.f), east);
  Car(cars, CarStyle::Pickup, 3, bay + glm::vec3(-42.f, 0.f, 0.f), east);
}

// People in every pose, round the stop, the start and the forecourt.
void People(eng::Scene& scene, eng::SceneObject* world, const TownLayout& town, const Forecourt& f) {
  const glm::vec3 back = f.back, along = f.along, aisle = f.aisle;
  const float east = Yaw(town, "BusStopBay"), west = east + 180.f;
  eng::SceneObject* people = scene.CreateObject("People");
  const glm::vec3 stop = At(town, "BusStop");
  Person(people, 11, stop + glm::vec3(-0.6f, 0.f, 0.1f), 0.f, "Sitting")->sit = true;
  const glm::vec3 start = At(town, "PlayerStart");
  PersonPose* walker = Person(people, 3, start + along * 4.f, Yaw(town, "BusStopBay"), "Walking");
  walker->move = true;
  PersonPose* runner = Person(people, 4, start - along * 7.f + glm::vec3(0.f, 0.f, 1.f), west, "Running");
  runner->move = true;
  runner->speed = 3.f;
  Person(people, 9, stop + glm::vec3(6.f, 0.f, -1.5f), east, "Walking2")->move = true;
  Person(people, 6, aisle - back * 3.1f, Yaw(town, "ParkingSpot2"), "Bending")->bend = true;
  Person(people, 14, aisle + along * 2.5f - back * 5.5f, east, "Browsing")->move = true;
  eng::SceneObject* forecourtBench = PropKit::Bench(world, aisle + along * 8.f + back * 1.f, Yaw(town, "ParkingSpot2") + 180.f);
  // The sitter takes the position from the bench itself and repeats its yaw, so moving the bench
  // moves both, but turning it means changing the yaw in both calls.
  Person(people, 15, forecourtBench->transform().position(), Yaw(town, "ParkingSpot2") + 180.f, "Resting")->sit = true;
  Person(people, 5, aisle + along * 4.6f + back * 2.f, Yaw(town, "ParkingSpot2") + 205.f, "Waving")->wave = true;
  Person(people, 7, aisle - along * 6.f - back * 1.5f, 70.f, "KnockedDown")->dead = true;
  eng::SceneObject* bench = PropKit::Bench(world, start + along * 9.f - back * 1.6f, Yaw(town, "ParkingSpot2") + 180.f);
  Person(people, 12, bench->transform().position(), Yaw(town, "ParkingSpot2") + 180.f, "OnBench")->sit = true;
  // The seller is left out when the layout has no stand, instead of waving at the origin.
  if (const TownLayout::Anchor* seller = town.FindAnchor("SellerStand0"))
    Person(people, 8, seller->position, seller->yaw, "Seller")->wave = true;
}

void ShowcaseCamera(eng::Scene& scene, const TownLayout& town, const Forecourt& f, KitShowcaseScene::View view) {
  using View = KitShowcaseScene::View;
  eng::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<eng::Camera>();
  // The same colour as the fog, so distant buildings fade into the background without a visible
  // edge.
  camera->backgroundColor = {KitSky::kSkyColor, 1.f};
  camera->farClipPlane = 600.f;
  switch (view) {
    case View::Street:  // down the main street towards the roundabout
      // Starts on one side of the street's centre line (z +5) and aims at the other (z -5) three
      // tiles on, so the view crosses the street at a slant.
      cam->transform().SetPosition(town.TileCenter(2, town.mainStreetRow()) + glm::vec3(0.f, 3.6f, 5.f));
      cam->transform().LookAt(town.TileCenter(5, town.mainStreetRow()) + glm::vec3(0.f, 1.8f, -5.f));
      break;
    case View::Models:  // over the hedge into the dealership's forecourt
      // Placed relative to the forecourt's axes, so the framing holds wherever the layout puts the
      // dealership and whichever way it faces.
      cam->transform().SetPosition(f.aisle - f.back * 10.5f - f.along * 1.5f + glm::vec3(0.f, 3.4f, 0.f));
      cam->transform().LookAt(f.aisle + f.back * 5.f + glm::vec3(0.f, 0.4f, 0.f));
      camera->fieldOfView = 55.f;
      break;
    case View::Town:  // the whole town from the south, without haze
      // The target is 190 m away across the ground and 250 m down, so the camera looks down at
      // about 53 degrees from some 314 m, well inside the 600 m far plane.
      cam->transform().SetPosition(town.settings().origin + glm::vec3(0.f, 250.f, 200.f));
      cam->transform().LookAt(town.settings().origin + glm::vec3(0.f, 0.f, 10.f));
      camera->fieldOfView = 50.f;
      // Daylight's default fog is complete at 300 m, nearer than the point this camera looks at,
      // so the town would vanish in it.
      camera->fog = false;
      break;
  }
}

}  // namespace

void KitShowcaseScene::Build(eng::Scene& scene, View view) {
  const TownLayout town = TownLayout::Generate(kTownSeed);
  // The close view needs shadows only to 50 m; 110 m is the same as Look's own default.
  KitSky::Daylight(nullptr, view == View::Models ? 50.f : 110.f);
  eng::SceneObject* world = scene.CreateObject("World");
  TownBuilder::Build(town, world);
  const Forecourt f = ForecourtOf(town);
  Cars(scene, town, f);
  People(scene, world, town, f);
  // A goal: a glowing ring on the aisle and an arrow above it.
  const glm::vec3 goal = At(town, "ParkingSpot5") - f.back * 6.f;
  // Raised 2 cm above the anchor's height so that the ring does not flicker against a surface
  // lying at that level.
  PropKit::GoalRing(world, goal + glm::vec3(0.f, 0.02f, 0.f), P::kGoalRing, 2.2f);
  PropKit::GoalArrow(world, goal + glm::vec3(0.f, 2.6f, 0.f), P::kGoal);
  ShowcaseCamera(scene, town, f, view);
}

}  // namespace game
