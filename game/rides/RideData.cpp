/*
 * Reads the ride numbers from JSON on top of built-in defaults, so a missing or rejected entry
 * still leaves a usable value. Default parses the embedded bytes on its first call and shares that
 * result afterwards.
 */
#include "game/rides/RideData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

extern "C" const unsigned char rides_json[];
extern "C" const unsigned long rides_json_size;

namespace game {

namespace {

RideData Defaults() {
  RideData d;
  d.timeToCompleteLevel = {150.f, 140.f, 135.f, 130.f, 120.f, 115.f, 110.f, 105.f, 100.f, 90.f};
  return d;
}

}  // namespace

RideData RideData::Parse(const std::string& text, std::string& error) {
  RideData d = Defaults();
  error.clear();
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below like any other wrong type.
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
    // The list is taken whole or not at all: a bad entry is not pushed, so 12 entries with one of
    // them zero give 11 times, the sizes differ and the default list stays.
    if (list.is_array() && times.size() == list.size() && times.size() >= 10) d.timeToCompleteLevel = times;
    else if (error.empty()) error = "timeToCompleteLevel needs 10 or more times above 0";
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
