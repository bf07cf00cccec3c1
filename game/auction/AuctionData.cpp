/*
 * Turns the auction's JSON text into checked bidders, cars and hall measurements. Parse reads the
 * hall first, because a bidder's seat is checked against the hall's row and seat counts, and then
 * the two lists, each entry on its own so that a bad one does not cost the others. The small
 * readers report failure by their return value, and ReadBidder and ReadCar return the reason as
 * text, empty when the entry is good. Default runs Parse once over the embedded copy and shares
 * the result.
 */
#include "game/auction/AuctionData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/world/kit/CarModel.h"

// data/auction.json, compiled in by the build (embed_file).
extern "C" const unsigned char auction_json[];
extern "C" const unsigned long auction_json_size;

namespace game {
namespace {

using nlohmann::json;
// The upper limit for increments and both prices.
constexpr int kMaxAmount = 1000000;

// Accepts 1 to 40 bytes. A text that is empty or too long has already been copied to `out` when
// this returns false, so callers must drop the entry on failure.
bool Text(const json& e, const char* key, std::string& out) {
  const auto it = e.find(key);
  if (it == e.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return !out.empty() && out.size() <= 40;
}

bool Int(const json& e, const char* key, int lo, int hi, int& out) {
  const auto it = e.find(key);
  if (it == e.end() || !it->is_number_integer()) return false;
  // Read as long long so that the range is checked before narrowing: 3000000000 is refused rather
  // than wrapped into an int. A number written as 5.0 is a float to the parser and was refused
  // above.
  const long long v = it->get<long long>();
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// Whole numbers are accepted as well as fractions. `out` is written only on success, which is how
// a default survives a missing or unsuitable value.
void HallNumber(const json& h, const char* key, float lo, float hi, float& out) {
  const auto it = h.find(key);
  if (it == h.end() || !it->is_number()) return;
  const double v = it->get<double>();
  if (std::isfinite(v) && v >= lo && v <= hi) out = static_cast<float>(v);
}

void HallCount(const json& h, const char* key, int lo, int hi, int& out) {
  int v = 0;
  if (Int(h, key, lo, hi, v)) out = v;
}

// Tries each style in turn; the name must match exactly, including upper and lower case.
bool StyleNamed(const std::string& name, CarStyle& out) {
  for (int i = 0; i < CarModel::kStyleCount; ++i)
    if (name == CarModel::StyleName(static_cast<CarStyle>(i))) {
      out = static_cast<CarStyle>(i);
      return true;
    }
  return false;
}

std::string ReadBidder(const json& e, const AuctionData::Hall& hall, AuctionData::BidderEntry& b) {
  if (!e.is_object()) return "not an object";
  if (!Text(e, "object", b.object)) return "no object name";
  if (!Text(e, "name", b.name)) return "no name";
  if (!Int(e, "increment", 1, kMaxAmount, b.increment)) return "an increment out of range";
  // With the default hall of 4 rows of 9 seats, rows 0 to 3 and seats 0 to 8 are accepted.
  if (!Int(e, "row", 0, hall.rows - 1, b.row) || !Int(e, "seat", 0, hall.seatsPerRow - 1, b.seat))
    return "a seat outside the rows";
  return {};
}

std::string ReadCar(const json& e, AuctionData::CarEntry& c) {
  if (!e.is_object()) return "not an object";
  if (!Text(e, "object", c.object)) return "no object name";
  std::string style;
  if (!Text(e, "style", style) || !StyleNamed(style, c.style)) return "no known style";
  // Paint is the one optional value: a missing or unsuitable one becomes 0 and the car is kept.
  if (!Int(e, "paint", 0, 99, c.paint)) c.paint = 0;
  if (!Int(e, "purchasingPrice", 1, kMaxAmount, c.purchasingPrice)) return "a purchasing price out of range";
  if (!Int(e, "price", 1, kMaxAmount, c.price)) return "a price out of range";
  return {};
}

}  // namespace

AuctionData AuctionData::Parse(const std::string& text) {
  AuctionData d;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // which the next test catches.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Debug::EngineLog("auction data: not an object; an empty hall");
    return d;
  }
  // Must stay ahead of the bidders, whose seats are checked against these counts. Without a hall
  // object the defaults apply.
  if (const auto h = j.find("hall"); h != j.end() && h->is_object()) {
    Hall& hall = d.hall;
    HallNumber(*h, "width", 10.f, 100.f, hall.width);
    HallNumber(*h, "depth", 10.f, 100.f, hall.depth);
    HallNumber(*h, "height", 3.f, 30.f, hall.height);
    HallCount(*h, "rows", 1, 12, hall.rows);
    HallCount(*h, "seatsPerRow", 1, 30, hall.seatsPerRow);
    HallNumber(*h, "seatSpacing", 0.6f, 3.f, hall.seatSpacing);
    HallNumber(*h, "rowSpacing", 1.f, 4.f, hall.rowSpacing);
    HallNumber(*h, "rowRise", 0.f, 1.f, hall.rowRise);
    HallNumber(*h, "firstRowZ", -40.f, 40.f, hall.firstRowZ);
    HallNumber(*h, "stageZ", -40.f, 40.f, hall.stageZ);
    HallNumber(*h, "stageDepth", 1.f, 30.f, hall.stageDepth);
    HallNumber(*h, "stageHeight", 0.f, 3.f, hall.stageHeight);
    HallNumber(*h, "shutterSpacing", 3.f, 20.f, hall.shutterSpacing);
    HallNumber(*h, "shutterWidth", 2.f, 10.f, hall.shutterWidth);
    HallNumber(*h, "shutterHeight", 2.f, 8.f, hall.shutterHeight);
    HallNumber(*h, "shutterZ", -50.f, 50.f, hall.shutterZ);
    HallCount(*h, "crowdSeed", 0, 1 << 30, hall.crowdSeed);
  }
  // The pointer returned leads into `j`, so it is good only while `j` lives unchanged. A missing
  // list is logged and skipped, and the other one is still read.
  auto list = [&](const char* key) -> const json* {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) {
      eng::Debug::EngineLog(std::string("auction data: no list of ") + key);
      return nullptr;
    }
    return &*it;
  };
  if (const json* bidders = list("bidders"))
    for (std::size_t i = 0; i < bidders->size(); ++i) {
      // A fresh entry for each element, so values from a refused one cannot leak into the next.
      BidderEntry b;
      const std::string why = ReadBidder((*bidders)[i], d.hall, b);
      if (why.empty())
        d.bidders.push_back(std::move(b));
      else
        eng::Debug::EngineLog("auction data: bidder " + std::to_string(i) + " skipped (" + why + ")");
    }
  if (const json* cars = list("cars"))
    for (std::size_t i = 0; i < cars->size(); ++i) {
      CarEntry c;
      const std::string why = ReadCar((*cars)[i], c);
      if (why.empty())
        d.cars.push_back(std::move(c));
      else
        eng::Debug::EngineLog("auction data: car " + std::to_string(i) + " skipped (" + why + ")");
    }
  return d;
}

std::string AuctionData::EmbeddedJson() {
  // The length comes from the size symbol, so the bytes need no terminating zero.
  return std::string(reinterpret_cast<const char*>(auction_json), auction_json_size);
}

const AuctionData& AuctionData::Default() {
  // Built on the first call, which the language makes safe across threads; the reference stays
  // valid until the program ends.
  static const AuctionData data = Parse(EmbeddedJson());
  return data;
}

}  // namespace game
