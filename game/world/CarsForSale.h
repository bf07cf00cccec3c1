#pragma once
#include <string>
#include <vector>

#include "game/world/kit/CarStyle.h"

namespace game {

// The cars the roadside sellers offer, from data/cars_for_sale.json, which
// is built into the game: the scene reads the built-in copy, never a file at
// run time. Each entry is a body style (an CarStyle name), the details
// the listing shows and the seller's price.
class CarsForSale {
 public:
  struct Car {
    CarStyle style = CarStyle::Sedan;
    std::string brand, model, year, km;
    float price = 0.f;
  };

  // Reads {"cars": [...]}. An entry that does not fit (not an object, an
  // unknown style, an empty or non-text detail, a price that is not a number
  // above 0) is skipped with one engine log line; text that is not such a
  // list gives no cars and one line.
  static std::vector<Car> Parse(const std::string& text);

  // The built-in copy of data/cars_for_sale.json, and its cars (read once).
  static std::string EmbeddedJson();
  static const std::vector<Car>& Default();
};

}  // namespace game
