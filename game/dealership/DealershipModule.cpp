/*
 * Enters the dealership's components in the engine's reflection and its scene in the scene
 * manager, so that they can be found by name. It has to run before the dealership is loaded by
 * name.
 */
#include "game/dealership/DealershipModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneNames.h"
#include "game/dealership/DealershipScene.h"

namespace game {

void RegisterDealership() {
  ENG_REGISTER(BargainManager);
  ENG_REGISTER(Buyer);
  ENG_REGISTER(BuyerTalkSpot);
  ENG_REGISTER(Cafeteria);
  ENG_REGISTER(ChangeCamera);
  ENG_REGISTER(CheckForFinalScene);
  ENG_REGISTER(ConversationManager);
  ENG_REGISTER(DealershipPlan);
  ENG_REGISTER(Home);
  ENG_REGISTER(Hurdles);
  ENG_REGISTER(MainPlayer);
  ENG_REGISTER(SalePurchaseManager);
  ENG_REGISTER(SchoolBus);
  ENG_REGISTER(SkillsManager);
  ENG_REGISTER(Sleeping);
  ENG_REGISTER(SpriteDetector);
  ENG_REGISTER(StopBuyer);
  ENG_REGISTER(StuntModeManager);
  // Reachable from the menu ("Career") and from its own restart, which
  // spells the name "CarSaleGamePlay".
  eng::SceneManager::Register(SceneNames::kDealership, DealershipScene::Build);
  // The alias leads to the name registered just above, so both names end in
  // DealershipScene::Build.
  eng::SceneManager::RegisterAlias(SceneNames::kDealershipRestart, SceneNames::kDealership);
}

}  // namespace game
