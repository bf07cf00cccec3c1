/*
 * Hands out a scripted level's points and pickup lines in order. StartGame gives the points their
 * scenario and switches them on; after that CheckPoint and PickupDialogue act as cursors,
 * returning the current entry and moving their index on. Manager::SetGPSHandler draws the next
 * target from CheckPoint, so a call made just to look would skip a point; DestinationPoint reads
 * without moving.
 */
#include "game/rides/LevelManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/modes/ScreenFade.h"
#include "game/rides/PassengersPosition.h"

namespace game {

ENG_REFLECTION(LevelManager) {
  using L = LevelManager;
  t.Static("Instance", &L::Instance)
      .Field("checkPoints", &L::checkPoints)
      .Field("pickupDialogue", &L::pickupDialogue)
      .Field("fadeImage", &L::fadeImage)
      .Field("pickupIndex", &L::pickupIndex)
      .Field("checkPointIndex", &L::checkPointIndex)
      .Field("scenarioToDrive", &L::scenarioToDrive)
      .Property("count", [](L& l) { return eng::Value(l.Count()); })
      .Op("StartGame", &L::StartGame)
      .Op("FadeImage", &L::FadeImage);
}

void LevelManager::Awake() { Instance = eng::Ref<LevelManager>(this); }

void LevelManager::OnDestroy() {
  // Another component may have taken over Instance by now; that one must stay.
  if (Instance.get() == this) Instance = eng::Ref<LevelManager>();
}

GameScenario LevelManager::ScenarioOf(GameScenario drive, int index) {
  if (drive == GameScenario::Drop) return GameScenario::Drop;
  return index % 2 == 0 ? GameScenario::Pick : GameScenario::Drop;
}

void LevelManager::StartGame() {
  for (int i = 0; i < Count(); ++i) {
    eng::SceneObject* point = checkPoints[static_cast<std::size_t>(i)].get();
    if (!point) continue;
    // Set before the point is switched on, so it starts with the right scenario.
    if (auto* p = point->GetComponent<PassengersPosition>()) p->scenario = ScenarioOf(scenarioToDrive, i);
    point->SetActive(true);
  }
}

eng::Transform* LevelManager::CheckPoint() {
  if (checkPointIndex < 0) checkPointIndex = 0;
  if (checkPointIndex >= Count()) {
    checkPointIndex = Count();
    return nullptr;
  }
  // An empty slot gives null but still uses up its turn.
  return DestinationPoint(checkPointIndex++);
}

eng::Transform* LevelManager::DestinationPoint(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  eng::SceneObject* point = checkPoints[static_cast<std::size_t>(index)].get();
  return point ? &point->transform() : nullptr;
}

std::string LevelManager::PickupDialogue() {
  const int n = static_cast<int>(pickupDialogue.size());
  if (pickupIndex < 0) pickupIndex = 0;
  if (pickupIndex >= n) {
    pickupIndex = n;
    return {};
  }
  return pickupDialogue[static_cast<std::size_t>(pickupIndex++)];
}

void LevelManager::FadeImage(bool fadeAway) {
  if (fadeImage) StartRoutine(ScreenFade::Run(fadeImage, fadeAway, kFadePeak));
}

}  // namespace game
