/*
 * Writes the bought cars as text, one line per car, and reads them back in the same order. Encode
 * blanks tabs and line ends inside names, and Decode relies on that when it splits at the first
 * tab and at each line end.
 */
#include "game/world/CarsInHand.h"

#include <charconv>

namespace game {

std::string CarsInHand::Encode(const std::vector<Car>& cars) {
  std::string out;
  for (const Car& c : cars) {
    std::string name = c.name;
    for (char& ch : name)
      if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';  // the separators never reach a name
    out += std::to_string(c.price) + '\t' + name + '\n';
  }
  return out;
}

std::vector<CarsInHand::Car> CarsInHand::Decode(const std::string& text) {
  std::vector<Car> cars;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // A last line without a line end sets `end` to the text's size, so `at` passes it and the loop
    // stops.
    at = end + 1;
    const std::size_t tab = line.find('\t');
    // Both sides of the tab must hold something, so a car stored with an empty name does not come
    // back.
    if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size()) continue;
    int price = 0;
    const char* first = line.data();
    const char* last = line.data() + tab;
    const auto [ptr, ec] = std::from_chars(first, last, price);
    // The number must fill everything before the tab: "12x" stops at the x, and a price too big
    // for an int sets `ec`; both lines are dropped.
    if (ec != std::errc() || ptr != last || price < 0) continue;
    cars.push_back({line.substr(tab + 1), price});
  }
  return cars;
}

}  // namespace game
