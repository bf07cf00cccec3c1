/*
 * Keeps the list of car objects and the list of their stored records in the same order, and writes
 * the record to PlayerPrefs after a change. Restore runs the other way: it reads the store,
 * matches names to sellers in the scene and fills both lists.
 */
#include "game/dealership/ParkedCars.h"

#include "engine/core/SceneObject.h"
#include "engine/vehicle/CarController.h"
#include "game/core/PlayerPrefs.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/Home.h"

namespace game {

namespace {

// Inactive sellers are skipped. Restore switches a matched seller off, so two stored cars of the
// same name need two sellers, and a second without one is dropped.
ConversationManager* SellerOf(const std::vector<ConversationManager*>& sellers, const std::string& carName) {
  for (ConversationManager* s : sellers)
    if (s && s->gameObject().activeSelf() && s->_vehicleController && s->_vehicleController->gameObject().name() == carName)
      return s;
  return nullptr;
}

}  // namespace

void ParkedCars::Add(Hand hand, eng::SceneObject* car, int price) {
  hand.cars.push_back(car);
  hand.record.push_back({car ? car->name() : std::string(), price});
  Store(hand.record);
}

void ParkedCars::RemoveOldest(Hand hand) {
  if (hand.cars.empty()) return;
  // Held past the pop so the object can still be destroyed after the record is stored.
  eng::Ref<eng::SceneObject> oldest = hand.cars.front();
  hand.cars.pop_front();
  if (!hand.record.empty()) hand.record.pop_front();
  Store(hand.record);
  if (oldest) eng::SceneObject::Destroy(oldest.get());
}

void ParkedCars::Store(const std::deque<CarsInHand::Car>& record) {
  if (record.empty()) {
    PlayerPrefs::DeleteKey(CarsInHand::kKey);
    return;
  }
  PlayerPrefs::SetString(CarsInHand::kKey, CarsInHand::Encode({record.begin(), record.end()}));
}

std::vector<ParkedCars::Restored> ParkedCars::Restore(Hand hand, const std::vector<eng::Ref<eng::Transform>>& bays) {
  if (!PlayerPrefs::HasKey(CarsInHand::kKey)) return {};
  const std::vector<CarsInHand::Car> stored = CarsInHand::Decode(PlayerPrefs::GetString(CarsInHand::kKey));
  const std::vector<ConversationManager*> sellers = eng::SceneObject::FindObjectsOfType<ConversationManager>(true);
  // Taken before the loop, because hand.cars grows inside it and n already adds back.size().
  const std::size_t inHand = hand.cars.size();
  std::vector<Restored> back;
  for (const CarsInHand::Car& car : stored) {
    ConversationManager* seller = SellerOf(sellers, car.name);
    if (!seller) continue;
    eng::SceneObject& o = seller->_vehicleController->gameObject();
    seller->gameObject().SetActive(false);  // the car was bought: its seller has gone
    const std::size_t n = inHand + back.size();
    if (!bays.empty()) {
      if (const eng::Transform* bay = bays[n % bays.size()].get()) {
        // With 3 bays, n = 4 gives bay 1 and row 4 / 3 = 1, so 6.5 along the bay's own z axis.
        const glm::vec3 behind = bay->rotation() * glm::vec3(0.f, 0.f, kRowDepth) * static_cast<float>(n / bays.size());
        o.transform().SetPositionAndRotation(bay->position() + behind, bay->rotation());
      }
    }
    Home::ParkCar(o);
    back.push_back({&o, car, seller});
    hand.cars.push_back(&o);
    hand.record.push_back(car);
  }
  // With nothing in hand this deletes the key.
  Store(hand.record);
  return back;
}

}  // namespace game
