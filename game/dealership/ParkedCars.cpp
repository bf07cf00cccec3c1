#include "game/dealership/ParkedCars.h"

#include "engine/core/SceneObject.h"
#include "engine/vehicle/CarController.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/Home.h"

namespace game {

namespace {

ConversationManager* SellerOf(const std::vector<ConversationManager*>& sellers, const std::string& carName) {
  for (ConversationManager* s : sellers)
    if (s && s->gameObject().activeSelf() && s->_vehicleController && s->_vehicleController->gameObject().name() == carName)
      return s;
  return nullptr;
}

}  // namespace

std::vector<ParkedCars::Restored> ParkedCars::Restore(const std::vector<CarsInHand::Car>& stored,
                                                      const std::vector<eng::Ref<eng::Transform>>& bays,
                                                      std::size_t inHand) {
  const std::vector<ConversationManager*> sellers = eng::SceneObject::FindObjectsOfType<ConversationManager>(true);
  std::vector<Restored> back;
  for (const CarsInHand::Car& car : stored) {
    ConversationManager* seller = SellerOf(sellers, car.name);
    if (!seller) continue;
    eng::SceneObject& o = seller->_vehicleController->gameObject();
    seller->gameObject().SetActive(false);  // the car was bought: its seller has gone
    const std::size_t n = inHand + back.size();
    if (!bays.empty()) {
      if (const eng::Transform* bay = bays[n % bays.size()].get()) {
        const glm::vec3 behind = bay->rotation() * glm::vec3(0.f, 0.f, kRowDepth) * static_cast<float>(n / bays.size());
        o.transform().SetPositionAndRotation(bay->position() + behind, bay->rotation());
      }
    }
    Home::ParkCar(o);
    back.push_back({&o, car, seller});
  }
  return back;
}

}  // namespace game
