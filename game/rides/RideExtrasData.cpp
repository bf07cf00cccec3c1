/*
 * Parses the embedded JSON text on the first call and returns that same object from then on.
 */
#include "game/rides/RideExtrasData.h"

#include <string>

#include <nlohmann/json.hpp>

extern "C" const unsigned char ride_extras_json[];
extern "C" const unsigned long ride_extras_json_size;

namespace game {

const nlohmann::json& RideExtrasData::Json() {
  static const nlohmann::json parsed = [] {
    const std::string text(reinterpret_cast<const char*>(ride_extras_json), ride_extras_json_size);
    // With false, bad text throws nothing but gives a discarded value, which fails is_object().
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
  }();
  return parsed;
}

}  // namespace game
