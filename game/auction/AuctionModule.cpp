/*
 * Registers the auction's component types with the engine's reflection and ties the auction's
 * scene name to its builder, AuctionScene::Build, in one call.
 */
#include "game/auction/AuctionModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/auction/AuctionScene.h"
#include "game/core/SceneNames.h"

namespace game {

void RegisterAuction() {
  ENG_REGISTER(AuctionManager);
  ENG_REGISTER(BidLabel);
  ENG_REGISTER(Bidder);
  ENG_REGISTER(Cars);
  ENG_REGISTER(CutSceneSkip);
  eng::SceneManager::Register(SceneNames::kAuction, AuctionScene::Build);
}

}  // namespace game
