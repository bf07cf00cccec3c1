/*
 * Picks the point where the next passenger waits and switches it on. SelectRide chooses by starter
 * count or by the nearer station and writes a random passenger into the point; SelectLevelRide
 * chooses by career level and leaves the point's passengers as they are. Both end in SwitchOn,
 * which activates the point and hands it to the navigation. previousRide is static, and one value
 * serves both sides and both fares.
 */
#include "game/rides/PassengerManager.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/rides/Manager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/PickupChoice.h"
#include "game/rides/ScriptedLevel.h"
#include "game/world/GpsHandler.h"

namespace game {

ENG_REFLECTION(PassengerManager) {
  using P = PassengerManager;
  t.Static("Instance", &P::Instance)
      .Field("parentPassenger", &P::parentPassenger)
      .Field("passengersFemale", &P::passengersFemale)
      .Field("passengersMale", &P::passengersMale)
      .Property("northHighFare", [](P& p) { return eng::Value(static_cast<int>(p.northSideRides.highFarePickupPoints.size())); })
      .Property("northLowFare", [](P& p) { return eng::Value(static_cast<int>(p.northSideRides.lowFarePickupPoints.size())); })
      .Property("southHighFare", [](P& p) { return eng::Value(static_cast<int>(p.southSideRides.highFarePickupPoints.size())); })
      .Property("southLowFare", [](P& p) { return eng::Value(static_cast<int>(p.southSideRides.lowFarePickupPoints.size())); })
      .Field("startFiveRides", &P::startFiveRides)
      .Field("northStation", &P::northStation)
      .Field("southStation", &P::southStation)
      .Field("vehicleCurrentPosition", &P::vehicleCurrentPosition)
      .Field("gpsHandler", &P::gpsHandler)
      .Field("mapCamera", &P::mapCamera)
      .Field("passengersPosition", &P::passengersPosition)
      .Static("previousRide", &P::previousRide)
      .Field("startRidesCount", &P::startRidesCount)
      .Op("SelectRide", &P::SelectRide)
      .Op("SelectLevelRide", &P::SelectLevelRide);
}

namespace {
// An index outside the list, on either side, gives the last entry: with 3 entries, both 7 and -1
// give entry 2. An empty list gives null, which the callers check for.
eng::SceneObject* Entry(const std::vector<eng::Ref<eng::SceneObject>>& list, int i) {
  if (list.empty()) return nullptr;
  if (i < 0 || i >= static_cast<int>(list.size())) i = static_cast<int>(list.size()) - 1;
  return list[static_cast<std::size_t>(i)].get();
}
}  // namespace

// The first instance to wake stays registered while its reference holds. previousRide is reset
// whichever instance wakes, so the next draw excludes nothing.
void PassengerManager::Awake() {
  if (!Instance) Instance = eng::Ref<PassengerManager>(this);
  previousRide = -1;
}

void PassengerManager::SelectRide(int rideType) {
  if (SoundBase* s = SoundBase::_instance.get()) s->ClickActionSound();
  startRidesCount = PlayerPrefs::GetInt(PlayerPrefsHandler::FirstFiveRidesCount);
  eng::SceneObject* point = nullptr;
  if (startRidesCount < PickupChoice::kStarterRides) {
    point = Entry(startFiveRides, startRidesCount);
  } else {
    // Missing transforms count as the origin; with both stations missing the distances are equal
    // and SideFor answers South.
    const glm::vec3 at = vehicleCurrentPosition ? vehicleCurrentPosition->position() : glm::vec3(0.f);
    const glm::vec3 north = northStation ? northStation->position() : glm::vec3(0.f);
    const glm::vec3 south = southStation ? southStation->position() : glm::vec3(0.f);
    const RidesChoice& side =
        PickupChoice::SideFor(at, north, south) == PickupChoice::Side::South ? southSideRides : northSideRides;
    // The number is remembered, not the point, so it is skipped even after a change of side or
    // fare. A list shorter than kSideChoices can still repeat its last point, since Entry maps
    // larger draws onto it.
    previousRide = PickupChoice::DrawAvoiding(previousRide, PickupChoice::kSideChoices);
    point = Entry(rideType == 0 ? side.highFarePickupPoints : side.lowFarePickupPoints, previousRide);
  }
  // With no point the ride is not started, though startRidesCount and perhaps previousRide have
  // already changed.
  if (!point) return;

  const auto& pool = rideType != 0 ? passengersMale : passengersFemale;
  eng::SceneObject* passenger = pool.empty() ? nullptr : pool[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))].get();
  passengersPosition = point->GetComponent<PassengersPosition>();
  // The passenger must be in slot 0 before SwitchOn, because the point's OnEnable works on whoever
  // is listed there.
  if (passengersPosition && passenger) {
    auto& list = passengersPosition->passengersAtCheckPoint;
    if (list.empty()) list.emplace_back(passenger);
    else list[0] = passenger;
  }
  SwitchOn(point);
}

void PassengerManager::SelectLevelRide() {
  if (ScriptedLevel::Begin()) return;  // a level with a checkpoint sequence drives that instead
  const Manager* m = Manager::Instance.get();
  // PreviousCareerLevel goes in by reference, so a draw beyond the fixed layouts is remembered.
  // Without a Manager the level counts as 0.
  const int index = PickupChoice::CareerIndex(m ? m->levelNo : 0, GameConstants::PreviousCareerLevel);
  eng::SceneObject* point = Entry(northSideRides.highFarePickupPoints, index);
  if (!point) return;
  passengersPosition = point->GetComponent<PassengersPosition>();
  SwitchOn(point);
}

void PassengerManager::SwitchOn(eng::SceneObject* point) {
  point->SetActive(false);  // a point chosen again collects its passenger afresh
  point->SetActive(true);
  GPSTaregt(&point->transform());
  if (gpsHandler) gpsHandler->gameObject().SetActive(true);
  if (mapCamera) mapCamera->SetActive(true);
  if (Manager* m = Manager::Instance.get()) m->TurnDrivingControlsOn();
}

void PassengerManager::GPSTaregt(eng::Transform* target) {
  if (gpsHandler) gpsHandler->Target = target;
}

}  // namespace game
