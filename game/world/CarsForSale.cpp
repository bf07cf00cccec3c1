/*
 * Turns the built-in JSON text into the sellers' cars. Default parses the embedded bytes on its
 * first call and hands out the same list afterwards. Parse checks the outer shape, then gives each
 * entry to Read, which fills a Car or returns the reason it does not fit. Bad data is logged and
 * left out, so callers get a shorter or empty list instead of an error.
 */
#include "game/world/CarsForSale.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/world/kit/CarModel.h"

// data/cars_for_sale.json, compiled in by the build (embed_file).
extern "C" const unsigned char cars_for_sale_json[];
extern "C" const unsigned long cars_for_sale_json_size;

namespace game {
namespace {

// Compares against each style's name in number order; the match is exact, upper and lower case
// included. `out` is untouched when nothing matches.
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

// A detail the listing shows: a text that is not empty.
bool Detail(const nlohmann::json& entry, const char* key, std::string& out) {
  // find is used because operator[] on a const json object must not be given a missing key.
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return !out.empty();
}

// Why `entry` does not fit, or empty when `car` holds it.
std::string Read(const nlohmann::json& entry, CarsForSale::Car& car) {
  // The checks stop at the first failure, so `car` may be half filled when a reason comes back;
  // Parse then drops it.
  if (!entry.is_object()) return "not an object";
  const auto style = entry.find("style");
  if (style == entry.end() || !style->is_string() || !StyleNamed(style->get<std::string>(), car.style))
    return "no known style";
  const std::pair<const char*, std::string*> details[] = {
      {"brand", &car.brand}, {"model", &car.model}, {"year", &car.year}, {"km", &car.km}};
  for (const auto& [key, field] : details)
    if (!Detail(entry, key, *field)) return std::string("no ") + key;
  const auto price = entry.find("price");
  if (price == entry.end() || !price->is_number()) return "no price";
  const double p = price->get<double>();
  // Tested as a double, before the narrowing to float: 0 is refused, 1e9 itself still passes.
  if (!std::isfinite(p) || p <= 0.0 || p > 1e9) return "a price out of range";
  car.price = static_cast<float>(p);
  return {};
}

}  // namespace

std::vector<CarsForSale::Car> CarsForSale::Parse(const std::string& text) {
  std::vector<Car> cars;
  // The false turns exceptions off: malformed text comes back as a discarded value, which the next
  // line tests first.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("cars") || !j["cars"].is_array()) {
    eng::Debug::EngineLog("cars for sale: the data is not a list of cars; no sellers' cars");
    return cars;
  }
  const nlohmann::json& list = j["cars"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    Car car;
    const std::string why = Read(list[i], car);
    if (why.empty())
      cars.push_back(std::move(car));
    else
      eng::Debug::EngineLog("cars for sale: entry " + std::to_string(i) + " skipped (" + why + ")");
  }
  return cars;
}

std::string CarsForSale::EmbeddedJson() {
  return std::string(reinterpret_cast<const char*>(cars_for_sale_json), cars_for_sale_json_size);
}

const std::vector<CarsForSale::Car>& CarsForSale::Default() {
  // A local static is initialised once, on the first call, so the returned reference stays valid
  // for later callers.
  static const std::vector<Car> cars = Parse(EmbeddedJson());
  return cars;
}

}  // namespace game
