/*
 * Chooses the cars for the auction from the player's stored record and the house's list, and takes
 * sold ones out of that record. Bringable and Line only read; Remove reads the record afresh,
 * erases one entry and writes the rest back.
 */
#include "game/auction/AuctionStock.h"

#include <algorithm>

#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/world/CarsForSale.h"

namespace game {
namespace {

std::vector<CarsInHand::Car> Stored() {
  if (!PlayerPrefs::HasKey(CarsInHand::kKey)) return {};
  return CarsInHand::Decode(PlayerPrefs::GetString(CarsInHand::kKey));
}

void Store(const std::vector<CarsInHand::Car>& cars) {
  // An empty list is kept as a missing key, which Stored reads back as no cars.
  if (cars.empty())
    PlayerPrefs::DeleteKey(CarsInHand::kKey);
  else
    PlayerPrefs::SetString(CarsInHand::kKey, CarsInHand::Encode(cars));
}

// The sellers' cars are named "<brand> <model>".
CarStyle StyleOf(const std::string& name) {
  for (const CarsForSale::Car& c : CarsForSale::Default())
    if (c.brand + " " + c.model == name) return c.style;
  return CarStyle::Sedan;
}

}  // namespace

std::vector<CarsInHand::Car> AuctionStock::Bringable() {
  std::vector<CarsInHand::Car> cars = Stored();
  const bool listed = PlayerPrefs::GetInt(PlayerPrefsHandler::Car_Sell) == 1;
  // Only the local copy shrinks: a listed A, B, C yields B, C while the record keeps all three.
  if (listed && !cars.empty()) cars.erase(cars.begin());
  return cars;
}

std::vector<AuctionData::CarEntry> AuctionStock::Line(const std::vector<AuctionData::CarEntry>& house,
                                                      const std::vector<CarsInHand::Car>& own, std::size_t bays) {
  std::vector<AuctionData::CarEntry> line;
  auto named = [&line](const std::string& name) {
    return std::any_of(line.begin(), line.end(), [&](const AuctionData::CarEntry& e) { return e.object == name; });
  };
  for (const CarsInHand::Car& car : own) {
    if (line.size() >= bays) break;
    if (car.name.empty() || named(car.name)) continue;
    AuctionData::CarEntry e;
    e.object = car.name;
    e.style = StyleOf(car.name);
    // line.size() is the bay about to be filled, so the third car takes the paint of house[2]; the
    // remainder wraps when there are more bays than house cars.
    e.paint = house.empty() ? 0 : house[line.size() % house.size()].paint;
    e.purchasingPrice = car.price;
    e.price = car.price;
    e.playersOwn = true;
    line.push_back(std::move(e));
  }
  for (const AuctionData::CarEntry& e : house) {
    if (line.size() >= bays) break;
    if (!named(e.object)) line.push_back(e);
  }
  return line;
}

bool AuctionStock::Remove(const CarsInHand::Car& car) {
  std::vector<CarsInHand::Car> cars = Stored();
  // Only the first match is erased, so an identical second car stays in hand.
  const auto it = std::find(cars.begin(), cars.end(), car);
  if (it == cars.end()) return false;
  cars.erase(it);
  Store(cars);
  return true;
}

}  // namespace game
