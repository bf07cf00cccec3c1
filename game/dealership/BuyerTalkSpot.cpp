/*
 * Relays the player's enter and exit at this trigger to the listed buyers that are active in the
 * scene, so their own trigger code runs.
 */
#include "game/dealership/BuyerTalkSpot.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/dealership/Buyer.h"

namespace game {

ENG_REFLECTION(BuyerTalkSpot) { t.Field("buyers", &BuyerTalkSpot::buyers); }

void BuyerTalkSpot::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Empty references and buyers inactive in the hierarchy are skipped.
  for (auto& b : buyers)
    if (b && b->gameObject().activeInHierarchy()) b->OnTriggerEnter(other);
}

void BuyerTalkSpot::OnTriggerExit(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  for (auto& b : buyers)
    if (b && b->gameObject().activeInHierarchy()) b->OnTriggerExit(other);
}

}  // namespace game
