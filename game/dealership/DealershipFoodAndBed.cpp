#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoundCall.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/ads/QuietWhileShown.h"
#include "game/core/UiBuilder.h"
#include "game/dealership/Cafeteria.h"
#include "game/dealership/DealerPages.h"
#include "game/dealership/DealershipBuilders.h"
#include "game/dealership/DealershipPlan.h"
#include "game/dealership/Sleeping.h"
#include "game/world/SceneCameras.h"
#include "game/world/ScenePlaces.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitSky.h"
#include "game/world/kit/PersonModel.h"

namespace game {
namespace {

using eng::SceneObject;
using B = DealershipBuilders;

const glm::vec4 kWood(0.55f, 0.36f, 0.2f, 1.f);
const glm::vec4 kTray(0.75f, 0.75f, 0.78f, 1.f);

// The three dishes (burger, pizza, taco) on a tray, hidden until served.
void Dishes(SceneObject* parent, const std::string& prefix, std::vector<eng::Ref<SceneObject>>& out) {
  const glm::vec4 colours[3] = {{0.7f, 0.45f, 0.2f, 1.f}, {0.9f, 0.75f, 0.3f, 1.f}, {0.95f, 0.6f, 0.15f, 1.f}};
  const char* names[3] = {"Burger", "Pizza", "Taco"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* dish = B::BoxPart(parent, prefix + names[i], {0.22f, 0.08f, 0.22f}, colours[i], {0.f, 0.03f, 0.f});
    dish->SetActive(false);
    out.emplace_back(dish);
  }
}

// The bartender behind the counter, with the tray (and the ordered dish) in hand.
void Bartender(SceneObject* stand, Cafeteria& cafe) {
  SceneObject* bartender = PersonModel::Build(stand, PersonModel::RandomLook(404u), glm::vec3(0.f), 0.f, "Bartender");
  bartender->transform().SetLocalPosition({0.f, 0.f, -2.9f});
  bartender->transform().SetLocalRotation(ScenePlaces::Yaw(180.f));
  auto* anim = bartender->AddComponent<eng::Animator>();
  anim->AddParameter("IsServing", eng::AnimatorParameterType::Bool);
  cafe.bartenderAnim = anim;
  auto* voice = bartender->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  cafe.bartenderAudio = voice;
  // No greeting lines are recorded yet: the bartender greets in silence until `greetings` are filled.
  SceneObject* inHand = B::BoxPart(bartender, "TrayInHand", {0.45f, 0.03f, 0.32f}, kTray, {0.f, 1.05f, -0.35f});
  // The ordered dish shows in the bartender's hands at once; the tray joins it under the dish later.
  SceneObject* hands = KitMeshes::Child(bartender, "Hands", {0.f, 1.05f, -0.35f});
  Dishes(hands, "Hand", cafe.DealsInTrayHand);
  cafe.trayInHand = inHand;
}

// A cut scene of `length` seconds under `parent`: a camera `cameraName` moved by `clip`.
SceneObject* CutSceneWith(SceneObject* parent, const std::string& name, const std::string& cameraName,
                          std::shared_ptr<eng::AnimationClip> clip) {
  SceneObject* scene = SceneObject::Create(name, parent);
  SceneObject* cam = SceneObject::Create(cameraName, scene);
  auto* view = cam->AddComponent<eng::Camera>();
  view->backgroundColor = {KitSky::kSkyColor, 1.f};
  SceneCameras::HideRouteLine(*view);
  scene->AddComponent<eng::CutScene>()->clip = std::move(clip);
  scene->AddComponent<QuietWhileShown>();  // no advert over a cut scene
  scene->SetActive(false);
  return scene;
}

// The food stand by the dealership: a counter with the bartender behind it,
// the trays (carried, then on the counter) and a table where the meal is
// eaten in a short cut scene. The player walks into the stand's volume to
// see the menu. The prices are the "foodStand" section of the plan's file.
void FoodStand(SceneObject* root, glm::vec3 at, float yaw, SceneObject* mainCamera) {
  SceneObject* stand = ScenePlaces::Marker(root, "FoodStand", at, yaw);
  ScenePlaces::TriggerBox(stand, {5.f, 2.2f, 4.f});
  auto* cafe = stand->AddComponent<Cafeteria>();
  DealershipPlan::ApplySection(*cafe, "foodStand");
  cafe->_mainCamera = mainCamera;

  // Local frame of the stand: the counter ahead (-Z), the bartender beyond it.
  B::BoxPart(stand, "Counter", {3.f, 1.05f, 0.7f}, kWood, {0.f, 0.f, -2.f});
  Bartender(stand, *cafe);
  SceneObject* onCounter = B::BoxPart(stand, "TrayOnCounter", {0.45f, 0.03f, 0.32f}, kTray, {0.f, 1.06f, -2.f});
  Dishes(onCounter, "Counter", cafe->DealsInTrayCounter);
  cafe->trayOnCounter = onCounter;
  SceneObject* table = B::BoxPart(stand, "Table", {1.2f, 0.75f, 0.8f}, kWood, {2.6f, 0.f, 0.5f});
  Dishes(KitMeshes::Child(table, "Plate", {0.f, 0.78f, 0.f}), "Table", cafe->DealsInTrayOnTable);

  // Seen from the customer's side, over the counter at the bartender.
  const glm::vec3 counterTop = at + glm::vec3(0.f, 1.1f, 0.f) + ScenePlaces::Ahead(yaw, 2.f);
  cafe->counterCam = SceneCameras::CloseUp(stand, "CounterCamera",
                                           counterTop + ScenePlaces::Ahead(yaw, -2.2f) + glm::vec3(0.f, 0.6f, 0.f),
                                           counterTop + ScenePlaces::Ahead(yaw, 0.6f) + glm::vec3(0.f, 0.3f, 0.f));

  // The meal: a camera eases round the table while the dish is on it; the
  // dish shows early on, and the end brings the "Still hungry?" choice.
  auto clip = std::make_shared<eng::AnimationClip>("Eating", 4.f);
  clip->AddPosition("EatingCamera", {{0.f, {4.2f, 1.6f, 2.2f}}, {4.f, {3.6f, 1.4f, 1.9f}}});
  clip->AddEulerRotation("EatingCamera", {{0.f, {-25.f, 35.f, 0.f}}, {4.f, {-30.f, 25.f, 0.f}}});
  clip->AddEvent(0.5f, eng::BoundCall::Make(stand, "Cafeteria", "CheckPurchasedDeal"));
  clip->AddEvent(4.f, eng::BoundCall::Make(stand, "Cafeteria", "CanEatAgian"));
  cafe->eatingCutScene = CutSceneWith(stand, "EatingCutScene", "EatingCamera", clip);

  DealerPages::FoodStandPanels(UiBuilder::Canvas("FoodStandCanvas", 2), *cafe);
}

// The bed, in the front yard of the player's house: walking into it plays
// the sleeping cut scene (the view sinks towards the pillow and fades), whose
// end wakes the player at the dealership.
void Bed(SceneObject* root, glm::vec3 at, float yaw) {
  SceneObject* bed = ScenePlaces::Marker(root, "Bed", at, yaw);
  ScenePlaces::TriggerBox(bed, {2.4f, 1.6f, 2.8f});
  B::BoxPart(bed, "Frame", {1.4f, 0.45f, 2.1f}, {0.45f, 0.3f, 0.2f, 1.f}, {0.f, 0.f, 0.f});
  B::BoxPart(bed, "Mattress", {1.3f, 0.15f, 2.f}, {0.92f, 0.92f, 0.95f, 1.f}, {0.f, 0.45f, 0.f});
  B::BoxPart(bed, "Pillow", {0.9f, 0.12f, 0.4f}, {0.8f, 0.85f, 1.f, 1.f}, {0.f, 0.6f, -0.75f});
  auto* sleeping = bed->AddComponent<Sleeping>();
  auto clip = std::make_shared<eng::AnimationClip>("Sleeping", 3.f);
  clip->AddPosition("SleepingCamera", {{0.f, {0.f, 2.4f, 2.6f}}, {3.f, {0.f, 1.2f, 0.4f}}});
  clip->AddEulerRotation("SleepingCamera", {{0.f, {-30.f, 0.f, 0.f}}, {3.f, {-60.f, 0.f, 0.f}}});
  clip->AddEvent(3.f, eng::BoundCall::Make(bed, "Sleeping", "Awaken"));
  sleeping->sleepingScene = CutSceneWith(bed, "SleepingCutScene", "SleepingCamera", clip);
}

}  // namespace

void DealershipBuilders::FoodAndBed(eng::Scene& scene, const Site& site, SceneObject* mainCamera) {
  float foodYaw = 0.f;
  const glm::vec3 food = ScenePlaces::AnchorAt(site.town, "FoodStand", &foodYaw);
  FoodStand(scene.CreateObject("FoodStandArea"), food, foodYaw, mainCamera);

  // The bed, in front of the player's house (by the food stand if the town has no house).
  float homeYaw = foodYaw;
  const TownLayout::Anchor* house = site.town.FindAnchor("Home");
  const glm::vec3 bedAt = house ? ScenePlaces::AnchorAt(site.town, "Home", &homeYaw) + ScenePlaces::Ahead(house->yaw, 2.5f)
                                : food + ScenePlaces::Ahead(foodYaw, 6.f) + glm::vec3(6.f, 0.f, 0.f);
  Bed(scene.CreateObject("Bedroom"), bedAt, homeYaw);
}

}  // namespace game
