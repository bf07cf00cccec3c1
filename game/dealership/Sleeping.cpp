/*
 * Switches a scene object on when the player's collider enters the trigger. Awaken, registered as
 * an operation, switches it off again, requests the dealership scene and then asks for an
 * interstitial.
 */
#include "game/dealership/Sleeping.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/ads/AdsManager.h"

namespace game {

ENG_REFLECTION(Sleeping) { t.Field("sleepingScene", &Sleeping::sleepingScene).Op("Awaken", &Sleeping::Awaken); }

void Sleeping::OnTriggerEnter(eng::Collider& other) {
  if (other.CompareTag("Player") && sleepingScene) sleepingScene->SetActive(true);
}

void Sleeping::Awaken() {
  if (sleepingScene) sleepingScene->SetActive(false);
  eng::SceneManager::LoadScene(kDealershipScene);
  // Without an AdsManager only the advert is skipped; the scene change has already been requested.
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial(kPlacement);
}

}  // namespace game
