#include "game/dealership/DealerTrips.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/modes/FreeCashOffer.h"

namespace game {

bool DealerTrips::PayForMode(const std::string& scene, const eng::Ref<eng::SceneObject>& cashOffer) {
  // A mode this build does not have is locked on the panel; this is the last
  // guard, so that no fee is taken for a load that cannot come.
  if (!eng::SceneManager::IsRegistered(scene)) {
    eng::Debug::EngineLog("SalePurchaseManager: there is no scene \"" + scene + "\" in this build; no fee taken");
    return false;
  }
  return PayForRide(cashOffer);
}

bool DealerTrips::PayForRide(const eng::Ref<eng::SceneObject>& cashOffer) {
  eng::Application::ReleaseUnusedAssets();
  return FreeCashOffer::Spend(kFee, cashOffer);
}

eng::Transform* DealerTrips::NextPlace(const std::vector<eng::Ref<eng::Transform>>& places, int& index) {
  index = NextIndex(index, static_cast<int>(places.size()));
  if (places.empty()) return nullptr;
  return places[static_cast<std::size_t>(index)].get();
}

std::string DealerTrips::SceneFor(const std::string& asked) {
  if (asked == kRestartSceneName && !eng::SceneManager::IsRegistered(asked)) return SceneNames::kDealership;
  return asked;
}

}  // namespace game
