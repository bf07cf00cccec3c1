/*
 * Turns the embedded vehicle data into a checked list and works out how each car drives with its
 * upgrades. The text goes through Load and Parse to Read, which checks one entry and returns the
 * reason it was refused, or an empty string. All keeps the finished list, and the index lookups go
 * through it. For driving, stored counters become a gain per spec, and each gain becomes a factor
 * on the vehicle's own tuning.
 */
#include "game/world/VehicleRoster.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/vehicle/TuningData.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/world/kit/CarModel.h"

// data/vehicles.json, compiled in by the build (embed_file).
extern "C" const unsigned char vehicles_json[];
extern "C" const unsigned long vehicles_json_size;

namespace game {
namespace {

using Json = nlohmann::json;
using Vehicle = VehicleRoster::Vehicle;

// Must stay in the order of Spec: Read uses one index for both this table and specs, so "breaks"
// at 2 fills Spec::Breaks.
constexpr const char* kSpecKeys[VehicleRoster::kSpecCount] = {"speed", "handling", "breaks", "roadGrip"};

// Tuning numbers that must stay above zero for a car to drive at all.
constexpr const char* kPositiveTuning[] = {"mass", "engineForce", "brakeForce", "topSpeedKmh", "frictionSlip",
                                           "maxSteerAngleDeg", "wheelRadius"};

// Relies on the CarStyle values running from 0 to kStyleCount - 1 without gaps. `out` is untouched
// when no name matches.
bool StyleNamed(const std::string& name, CarStyle& out) {
  for (int i = 0; i < CarModel::kStyleCount; ++i) {
    const auto style = static_cast<CarStyle>(i);
    if (name == CarModel::StyleName(style)) {
      out = style;
      return true;
    }
  }
  return false;
}

// Both bounds are allowed values. `out` is written before the range check, so after a false it may
// hold the refused number.
bool Number(const Json& entry, const char* key, double lo, double hi, double& out) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number()) return false;
  out = it->get<double>();
  return std::isfinite(out) && out >= lo && out <= hi;
}

// The value is checked as a long long before it is narrowed, so 3000000000 is refused by the range
// instead of wrapping into an int. A number written as 5.0 is refused too, since JSON holds it as
// a float.
bool WholeNumber(const Json& entry, const char* key, int lo, int hi, int& out) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

std::string ReadSpec(const Json& entry, const char* key, VehicleRoster::SpecData& spec) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_object()) return std::string("no ") + key;
  double base = 0, max = 0;
  if (!Number(*it, "base", 0, 100, base)) return std::string(key) + " base not 0..100";
  // The base just read is the lower bound, so base 60 with max 50 is refused while max 60 passes
  // and leaves no room to upgrade.
  if (!Number(*it, "max", base, 100, max)) return std::string(key) + " max not base..100";
  if (!WholeNumber(*it, "amount", 0, 100, spec.amount)) return std::string(key) + " amount not 0..100";
  spec.base = static_cast<float>(base);
  spec.max = static_cast<float>(max);
  return {};
}

// Overrides land in `tuning` one by one, so a refusal can leave it half changed; that does no harm
// because Parse drops the whole vehicle. With no "tuning" key the values already there stand,
// without the check below.
std::string ReadTuning(const Json& entry, eng::VehicleTuning& tuning) {
  const auto it = entry.find("tuning");
  if (it == entry.end()) return {};
  if (!it->is_object()) return "tuning not an object";
  for (auto t = it->begin(); t != it->end(); ++t) {
    if (!t.value().is_number() || !std::isfinite(t.value().get<double>())) return "tuning " + t.key() + " not a number";
    if (!eng::TuningData::Set(tuning, t.key(), t.value().get<float>())) return "unknown tuning " + t.key();
  }
  // Runs after all overrides, on the merged result. Written as !(v > 0) so NaN fails as well, and
  // v starts at 0 so a value Get does not fill in is refused.
  for (const char* name : kPositiveTuning) {
    float v = 0.f;
    eng::TuningData::Get(tuning, name, v);
    if (!(v > 0.f)) return std::string("tuning ") + name + " not above 0";
  }
  return {};
}

// A missing paint counts as success and leaves `out` alone, so the caller must have put the
// style's paint there first.
bool Paint(const Json& entry, glm::vec4& out) {
  const auto it = entry.find("paint");
  if (it == entry.end()) return true;  // the style's own paint
  if (!it->is_array() || it->size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!(*it)[i].is_number()) return false;
    const double c = (*it)[i].get<double>();
    if (!std::isfinite(c) || c < 0 || c > 1) return false;
    out[i] = static_cast<float>(c);
  }
  out.a = 1.f;
  return true;
}

// Why `entry` does not fit, or empty when `v` holds it.
std::string Read(const Json& entry, Vehicle& v) {
  if (!entry.is_object()) return "not an object";
  const auto name = entry.find("vehName");
  if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) return "no vehName";
  v.vehName = name->get<std::string>();
  const auto label = entry.find("name");
  v.name = label != entry.end() && label->is_string() ? label->get<std::string>() : v.vehName;
  const auto style = entry.find("style");
  if (style == entry.end() || !style->is_string() || !StyleNamed(style->get<std::string>(), v.style))
    return "no known style";
  // The style's paint and wheel radius go in before Paint and ReadTuning, so the data can override
  // them; set later, they would wipe out the entry's own values.
  v.paint = CarModel::DefaultPaint(v.style);
  v.tuning.wheelRadius = CarModel::DimensionsOf(v.style).wheelRadius;
  if (!Paint(entry, v.paint)) return "paint not three numbers 0..1";
  if (!WholeNumber(entry, "price", 0, 1000000000, v.price)) return "price not a whole number >= 0";
  const auto unlock = entry.find("unlock");
  if (unlock == entry.end() || !unlock->is_boolean()) return "unlock not true or false";
  v.unlock = unlock->get<bool>();
  if (!WholeNumber(entry, "VideosToUnlockBus", 1, 100, v.VideosToUnlockBus)) return "VideosToUnlockBus not 1..100";
  for (int s = 0; s < VehicleRoster::kSpecCount; ++s) {
    const std::string why = ReadSpec(entry, kSpecKeys[s], v.specs[s]);
    if (!why.empty()) return why;
  }
  double durability = 0;
  if (!Number(entry, "durability", 0, 100, durability)) return "durability not 0..100";
  v.durability = static_cast<float>(durability);
  return ReadTuning(entry, v.tuning);
}

// The vehicles the game falls back on when the data gives too few: a plain
// set that drives on the engine's own tuning.
std::vector<Vehicle> BuiltIn() {
  struct Row { const char* key; const char* name; CarStyle style; int price; bool unlock; int videos; };
  const Row rows[] = {
      {"BuiltInVehicle0", "Hatchback", CarStyle::Hatchback, 0, true, 1},
      {"BuiltInVehicle1", "Sedan", CarStyle::Sedan, 2500, false, 2},
      {"BuiltInVehicle2", "Taxi", CarStyle::Taxi, 4000, false, 3},
      {"BuiltInVehicle3", "Suv", CarStyle::Suv, 6000, false, 3},
  };
  std::vector<Vehicle> out;
  for (const Row& r : rows) {
    Vehicle v;
    v.vehName = r.key;
    v.name = r.name;
    v.style = r.style;
    v.paint = CarModel::DefaultPaint(r.style);
    v.tuning.wheelRadius = CarModel::DimensionsOf(r.style).wheelRadius;
    v.price = r.price;
    v.unlock = r.unlock;
    v.VideosToUnlockBus = r.videos;
    // Five purchases of 5 lift 50 exactly to the maximum of 75.
    for (auto& s : v.specs) s = VehicleRoster::SpecData{50.f, 75.f, 5};
    out.push_back(std::move(v));
  }
  return out;
}

// Linear from 1 at gain 0 to `bound` at gain 1: bound 1.25 at gain 0.4 gives 1.1.
float Scale(float bound, float gain) { return 1.f + (bound - 1.f) * gain; }

}  // namespace

std::vector<Vehicle> VehicleRoster::Parse(const std::string& text) {
  std::vector<Vehicle> vehicles;
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("vehicles") || !j["vehicles"].is_array()) {
    eng::Debug::EngineLog("vehicle roster: the data is not a list of vehicles");
    return vehicles;
  }
  std::set<std::string> names;
  const Json& list = j["vehicles"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Vehicle v;
    std::string why = Read(list[i], v);
    // A name is claimed only by an entry that passed Read, so a refused entry does not block a
    // later one with the same vehName. Among valid repeats the first wins.
    if (why.empty() && !names.insert(v.vehName).second) why = "vehName " + v.vehName + " repeated";
    if (why.empty())
      vehicles.push_back(std::move(v));
    else
      eng::Debug::EngineLog("vehicle roster: entry " + std::to_string(i) + " skipped (" + why + ")");
  }
  return vehicles;
}

// Reaching kMinimumCount relies on BuiltIn having that many distinct names: each one already taken
// is also a vehicle already counted. Two vehicles in the data, one of them named BuiltInVehicle0,
// are joined by BuiltInVehicle1 and 2.
std::vector<Vehicle> VehicleRoster::Load(const std::string& text) {
  std::vector<Vehicle> vehicles = Parse(text);
  if (static_cast<int>(vehicles.size()) >= kMinimumCount) return vehicles;
  eng::Debug::EngineLog("vehicle roster: " + std::to_string(vehicles.size()) +
                        " vehicles in the data; topped up with built-in ones");
  for (Vehicle& v : BuiltIn()) {
    if (static_cast<int>(vehicles.size()) >= kMinimumCount) break;
    const bool taken = std::any_of(vehicles.begin(), vehicles.end(), [&](const Vehicle& o) { return o.vehName == v.vehName; });
    if (!taken) vehicles.push_back(std::move(v));
  }
  return vehicles;
}

std::string VehicleRoster::EmbeddedJson() {
  return std::string(reinterpret_cast<const char*>(vehicles_json), vehicles_json_size);
}

// Built on the first call and never changed afterwards, so references from At stay valid while the
// game runs.
const std::vector<Vehicle>& VehicleRoster::All() {
  static const std::vector<Vehicle> vehicles = Load(EmbeddedJson());
  return vehicles;
}

int VehicleRoster::Count() { return static_cast<int>(All().size()); }

int VehicleRoster::ValidIndex(int index) { return index >= 0 && index < Count() ? index : 0; }

// The fallback to 0 needs a list that is not empty, which Load ensures.
const Vehicle& VehicleRoster::At(int index) { return All()[static_cast<std::size_t>(ValidIndex(index))]; }

// With base 60, amount 10 and max 75, one purchase gives 70 and two give 75, not 80. A max below
// base counts as base, so the value never drops under it.
float VehicleRoster::SpecValue(const SpecData& spec, int counter) {
  counter = std::clamp(counter, 0, kMaxUpgrades);
  return std::min(spec.base + static_cast<float>(spec.amount * counter), std::max(spec.base, spec.max));
}

// The early return also avoids dividing by zero when max equals base. For base 60, max 75 and a
// value of 70 the gain is 10 / 15, about 0.67.
float VehicleRoster::Gain(const SpecData& spec, int counter) {
  if (!(spec.max > spec.base)) return 0.f;
  return std::clamp((SpecValue(spec, counter) - spec.base) / (spec.max - spec.base), 0.f, 1.f);
}

std::string VehicleRoster::CounterKey(Spec spec, int index) {
  using H = PlayerPrefsHandler;
  switch (spec) {
    case Spec::Speed: return H::Composed(H::SpeedCounter, index);
    case Spec::Handling: return H::Composed(H::HandlingCounter, index);
    case Spec::Breaks: return H::Composed(H::BrakeCounter, index);
    // Leaves the switch for the grip key below, which also serves a value outside the enum.
    case Spec::RoadGrip: break;
  }
  return H::Composed(H::GripCounter, index);
}

VehicleRoster::Counters VehicleRoster::StoredCounters(int index) {
  Counters c{};
  for (int s = 0; s < kSpecCount; ++s)
    c[s] = std::clamp(PlayerPrefs::GetInt(CounterKey(static_cast<Spec>(s), index)), 0, kMaxUpgrades);
  return c;
}

// Scales a copy, so the roster's own tuning stays as loaded and upgrades never compound. With
// specs of 50, 75 and 5, two speed purchases show 60, a gain of 0.4, and multiply top speed and
// engine force by 1.1.
eng::VehicleTuning VehicleRoster::DrivingTuning(const Vehicle& vehicle, const Counters& counters) {
  auto gain = [&](Spec s) { return Gain(vehicle.spec(s), counters[static_cast<int>(s)]); };
  eng::VehicleTuning t = vehicle.tuning;
  const float speed = gain(Spec::Speed), handling = gain(Spec::Handling);
  t.topSpeedKmh *= Scale(kTopSpeedBound, speed);
  t.engineForce *= Scale(kTopSpeedBound, speed);
  t.maxSteerAngleDeg *= Scale(kSteerBound, handling);
  t.steerAngleAtSpeedDeg *= Scale(kSteerAtSpeedBound, handling);
  t.steerSpeedDegPerSec *= Scale(kSteerRateBound, handling);
  t.brakeForce *= Scale(kBrakeBound, gain(Spec::Breaks));
  t.frictionSlip *= Scale(kGripBound, gain(Spec::RoadGrip));
  return t;
}

eng::VehicleTuning VehicleRoster::DrivingTuningFor(int index) {
  // Resolved once for both uses: a stale index must give vehicle 0 with vehicle 0's counters, not
  // with those stored under the stale number.
  const int i = ValidIndex(index);
  return DrivingTuning(At(i), StoredCounters(i));
}

}  // namespace game
