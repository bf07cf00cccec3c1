#pragma once
#include <string>
#include <vector>

namespace game {

// The stored record of the cars bought and not yet sold, oldest first, so a
// reload (the food stand, the bed, Home and back, a restart) gives them back.
// One text under one key: a line per car, "<price paid>\t<car's name>".
// A line that does not read is dropped; the rest of the record stays.
struct CarsInHand {
  static inline const std::string kKey = "CarsInHand";

  struct Car {
    std::string name;  // the car's scene object name (the seller's car)
    int price = 0;     // what the player paid
    bool operator==(const Car&) const = default;
  };

  static std::string Encode(const std::vector<Car>& cars);
  static std::vector<Car> Decode(const std::string& text);
};

}  // namespace game
