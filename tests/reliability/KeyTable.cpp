#include "tests/reliability/KeyTable.h"

#include "game/ads/FetchAdmobAdUnits.h"
#include "game/ads/LocalConsentProvider.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/world/CarsInHand.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/garage/VehicleLockingDetail.h"

namespace reliability {
namespace {

using P = game::PlayerPrefsHandler;
using Type = KeyTable::Type;

KeyTable::Rule Key(const std::string& name, Type type) {
  KeyTable::Rule r;
  r.name = name;
  r.type = type;
  return r;
}
KeyTable::Rule PerIndex(const std::string& name, Type type) {
  KeyTable::Rule r = Key(name, type);
  r.indexed = true;
  return r;
}
KeyTable::Rule Counter(const std::string& name, int absentValue = 0) {
  KeyTable::Rule r = Key(name, Type::Int);
  r.counter = true;
  r.absentValue = absentValue;
  return r;
}
KeyTable::Rule OnOff(const std::string& name) {
  KeyTable::Rule r = Key(name, Type::String);
  r.texts = {"ON", "OFF"};
  return r;
}
KeyTable::Rule Flag(KeyTable::Rule r, std::vector<int> values) {
  r.numbers = std::move(values);
  return r;
}

std::vector<KeyTable::Rule> Build() {
  std::vector<KeyTable::Rule> rules = {
      Key(P::isFirstTime, Type::Int),
      OnOff(P::sound),
      OnOff(P::music),
      OnOff(P::vibration),
      Key(P::money, Type::Int),
      // Counters: rides done, career levels reached, the skill level bought,
      // night-mode adverts watched. Money goes up and down, and Car_Sell is the
      // listing's state (1 listed, 0 just sold, absent), not a count of sales.
      Counter(P::CompletedRides),
      Counter(P::CompletedParkingRides),
      Counter(P::CM_Levels),
      Counter(P::SkillLevel, P::kSkillLevelDefault),
      Counter(P::NightModeVideoCount),
      Flag(PerIndex(P::CM_Levels, Type::Int), {1}),  // a level opened by an advert
      PerIndex(P::SpeedCounter, Type::Int),
      PerIndex(P::BrakeCounter, Type::Int),
      PerIndex(P::GripCounter, Type::Int),
      PerIndex(P::HandlingCounter, Type::Int),
      PerIndex(P::UnlockVideoCounter, Type::Int),
      Key(P::FirstFiveRidesCount, Type::Int),
      Key(P::RideTutorial, Type::Int),
      Key(P::Post_Title, Type::String),
      Flag(Key(P::Car_Sell, Type::Int), {0, 1}),
      Key(P::Car_ForSalePrice, Type::Float),
      Key(P::BrandTitle, Type::String),
      Key(P::ModelNumber, Type::String),
      Key(P::YearNumber, Type::String),
      Key(P::Kilometer, Type::String),
  };
  KeyTable::Rule pointFinger = Flag(Key(game::SalePurchaseManager::kPointFingerKey, Type::Int), {1});
  pointFinger.inTable = false;
  rules.push_back(pointFinger);
  KeyTable::Rule carsInHand = Key(game::CarsInHand::kKey, Type::String);  // the cars bought and not yet sold
  carsInHand.inTable = false;
  rules.push_back(carsInHand);
  KeyTable::Rule stopsPaid = PerIndex(P::ScriptedStopsPaid, Type::Int);  // a scripted career level's stops paid
  stopsPaid.inTable = false;
  rules.push_back(stopsPaid);
  KeyTable::Rule adUnits = Key(game::FetchAdmobAdUnits::AdUnitsKey, Type::String);  // the advert units, as JSON
  adUnits.inTable = false;
  rules.push_back(adUnits);
  // Each garage vehicle's lock state, under its name from data/vehicles.json.
  KeyTable::Rule vehicle = Key("Garage_", Type::String);
  vehicle.named = true;
  vehicle.texts = {game::VehicleLockingDetail::kUnlocked, game::VehicleLockingDetail::kLocked};
  vehicle.inTable = false;
  rules.push_back(vehicle);
  // The consent answer, kept once per installation.
  for (const std::string& key : {game::LocalConsentProvider::kStatusKey, game::LocalConsentProvider::kPersonalisedKey}) {
    KeyTable::Rule consent = Key(key, Type::String);
    consent.inTable = false;
    rules.push_back(consent);
  }
  return rules;
}

// "Name12" for base "Name": digits only, no leading zero unless the index is 0.
bool IsIndexOf(const std::string& key, const std::string& base) {
  if (key.size() <= base.size() || key.compare(0, base.size(), base) != 0) return false;
  const std::string index = key.substr(base.size());
  if (index.size() > 1 && index[0] == '0') return false;
  if (index.size() > 9) return false;
  for (char c : index)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

const std::vector<KeyTable::Rule>& KeyTable::Rules() {
  static const std::vector<Rule> rules = Build();
  return rules;
}

const KeyTable::Rule* KeyTable::Find(const std::string& key) {
  for (const Rule& r : Rules())
    if (r.indexed ? IsIndexOf(key, r.name)
        : r.named ? key.size() > r.name.size() && key.compare(0, r.name.size(), r.name) == 0
                  : key == r.name)
      return &r;
  return nullptr;
}

const char* KeyTable::TypeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    default: return "string";
  }
}

}  // namespace reliability
