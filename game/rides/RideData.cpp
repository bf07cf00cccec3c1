#include "game/rides/RideData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/world/kit/CarModel.h"

extern "C" const unsigned char rides_json[];
extern "C" const unsigned long rides_json_size;

namespace game {

namespace {

RideData Defaults() {
  RideData d;
  d.timeToCompleteLevel = {150.f, 140.f, 135.f, 130.f, 120.f, 115.f, 110.f, 105.f, 100.f, 90.f};
  d.vehicles = {eng::CarStyle::Hatchback, eng::CarStyle::Sedan, eng::CarStyle::Suv, eng::CarStyle::SportsCar};
  return d;
}

bool StyleNamed(const std::string& name, eng::CarStyle& out) {
  for (int i = 0; i < eng::CarModel::kStyleCount; ++i)
    if (name == eng::CarModel::StyleName(static_cast<eng::CarStyle>(i))) {
      out = static_cast<eng::CarStyle>(i);
      return true;
    }
  return false;
}

}  // namespace

RideData RideData::Parse(const std::string& text, std::string& error) {
  RideData d = Defaults();
  error.clear();
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    error = "not a JSON object";
    return d;
  }
  if (j.contains("townSeed") && j["townSeed"].is_number_unsigned()) d.townSeed = j["townSeed"].get<std::uint32_t>();
  if (j.contains("fare")) {
    if (j["fare"].is_number_integer() && j["fare"].get<int>() > 0) d.fare = j["fare"].get<int>();
    else error = "fare must be a whole number above 0";
  }
  if (j.contains("timeToCompleteLevel")) {
    std::vector<float> times;
    const auto& list = j["timeToCompleteLevel"];
    if (list.is_array())
      for (const auto& t : list)
        if (t.is_number() && t.get<double>() > 0.0) times.push_back(t.get<float>());
    if (list.is_array() && times.size() == list.size() && times.size() >= 10) d.timeToCompleteLevel = times;
    else if (error.empty()) error = "timeToCompleteLevel needs 10 or more times above 0";
  }
  if (j.contains("vehicles")) {
    std::vector<eng::CarStyle> styles;
    const auto& list = j["vehicles"];
    if (list.is_array())
      for (const auto& v : list) {
        eng::CarStyle s;
        if (v.is_string() && StyleNamed(v.get<std::string>(), s)) styles.push_back(s);
      }
    if (list.is_array() && styles.size() == list.size() && styles.size() == 4) d.vehicles = styles;
    else if (error.empty()) error = "vehicles needs four kit car names";
  }
  return d;
}

const RideData& RideData::Default() {
  static const RideData data = [] {
    std::string error;
    RideData d = Parse(std::string(reinterpret_cast<const char*>(rides_json), rides_json_size), error);
    if (!error.empty()) eng::Debug::EngineLog("data/rides.json: " + error + "; the default is kept");
    return d;
  }();
  return data;
}

}  // namespace game
