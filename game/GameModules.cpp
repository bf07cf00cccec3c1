/*
 * Registers the engine and then the game's folders in a fixed order, once per run however often it
 * is called.
 */
#include "game/GameModules.h"

#include "engine/EngineModules.h"
#include "game/ads/AdsModule.h"
#include "game/auction/AuctionModule.h"
#include "game/autoplay/AutoplayModule.h"
#include "game/core/GameCoreModule.h"
#include "game/dealership/DealershipModule.h"
#include "game/garage/GarageModule.h"
#include "game/menu/MenuModule.h"
#include "game/modes/ModesModule.h"
#include "game/parking/ParkingModule.h"
#include "game/racing/RacingModule.h"
#include "game/rides/RidesModule.h"
#include "game/world/WorldModule.h"
#include "game/world/kit/KitModule.h"

namespace game {

void RegisterGame() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from inside one of the functions below would return
  // at once instead of registering everything again.
  done = true;
  eng::RegisterEngine();
  // Shared pieces first, then the scenes in the order a player meets them.
  RegisterGameCore();
  RegisterAds();
  RegisterModes();
  RegisterKit();
  RegisterWorld();
  RegisterMenu();
  RegisterDealership();
  RegisterGarage();
  RegisterParking();
  RegisterRides();
  RegisterRacing();
  RegisterAuction();
  RegisterAutoplay();
}

}  // namespace game
