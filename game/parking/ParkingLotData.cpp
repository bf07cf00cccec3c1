/*
 * Turns the JSON text of the parking lot into a ParkingLotData and answers questions about its
 * bays. Small readers check one value each and write it only when it fits, so a default stays in
 * place when a value is missing or wrong. List applies such a reader to each entry of an array.
 * Parse has to read the rows first, because parked cars and target spots are checked against them
 * through HasBay.
 */
#include "game/parking/ParkingLotData.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/RoadKit.h"

// data/parking.json, compiled in by the build (embed_file).
extern "C" const unsigned char parking_json[];
extern "C" const unsigned long parking_json_size;

namespace game {
namespace {

using nlohmann::json;

void Complain(const std::string& what) { eng::Debug::EngineLog("data/parking.json: " + what); }

bool Number(const json& j, const char* key, float& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  const double v = it->get<double>();
  // The range is tested on the double, before narrowing to float; `out` keeps its earlier value on
  // failure.
  if (!std::isfinite(v) || std::fabs(v) > 1e4) return false;
  out = static_cast<float>(v);
  return true;
}

bool Int(const json& j, const char* key, int& out) {
  const auto it = j.find(key);
  // A number written with a fraction, such as 2.0, is not an integer to the JSON library and is
  // refused.
  if (it == j.end() || !it->is_number_integer()) return false;
  const long long v = it->get<long long>();
  if (v < 0 || v > 1000) return false;
  out = static_cast<int>(v);
  return true;
}

bool Vec2(const json& j, const char* key, glm::vec2& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
  const double x = (*it)[0].get<double>(), z = (*it)[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > 1e4 || std::fabs(z) > 1e4) return false;
  // Written only after both numbers have passed, so `out` is never half changed.
  out = {static_cast<float>(x), static_cast<float>(z)};
  return true;
}

// The match is exact, including upper and lower case; `out` stays as it was when no style has the
// name.
bool StyleNamed(const std::string& name, CarStyle& out) {
  for (int i = 0; i < CarModel::kStyleCount; ++i)
    if (name == CarModel::StyleName(static_cast<CarStyle>(i))) {
      out = static_cast<CarStyle>(i);
      return true;
    }
  return false;
}

// Every entry of list `key` that `read` accepts; the others logged.
template <class T, class Read>
std::vector<T> List(const json& root, const char* key, Read read) {
  std::vector<T> out;
  const auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    Complain(std::string("no list \"") + key + "\"");
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    // A fresh item for each entry: a reader may fill some members before it fails, and those must
    // not reach the next entry.
    T item{};
    if (read((*it)[i], item)) out.push_back(item);
    else Complain(std::string(key) + "[" + std::to_string(i) + "] left out");
  }
  return out;
}

bool ReadPose(const json& j, ParkingLotData::Pose& p) { return j.is_object() && Vec2(j, "at", p.at) && Number(j, "yaw", p.yaw); }

bool ReadBay(const json& j, ParkingLotData::Bay& b) { return j.is_object() && Int(j, "row", b.row) && Int(j, "bay", b.bay); }

}  // namespace

ParkingLotData ParkingLotData::Parse(const std::string& text) {
  ParkingLotData d;
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Complain("not a JSON object");
    return d;
  }
  // A missing "lot" becomes an empty object, so the list readers below still run and log the lists
  // they lack.
  const json lot = root.value("lot", json::object());
  if (lot.is_object()) {
    glm::vec2 size;
    // Both sides must exceed 10; a size of 8 by 30 is ignored and the default 44 by 34 stays.
    if (Vec2(lot, "size", size) && size.x > 10.f && size.y > 10.f) d.size = size;
    Number(lot, "gateHalfWidth", d.gateHalfWidth);
    d.rows = List<Row>(lot, "rows", [](const json& j, Row& r) {
      return j.is_object() && Vec2(j, "center", r.center) && Number(j, "yaw", r.yaw) && Int(j, "bays", r.bays) && r.bays > 0;
    });
  }
  // Looks into d.rows, so it may be used only once the rows have been read.
  auto bayKnown = [&d](const Bay& b) { return d.HasBay(b); };
  if (lot.is_object())
    d.parked = List<Parked>(lot, "parked", [&](const json& j, Parked& p) {
      if (!j.is_object() || !ReadBay(j, p.bay) || !bayKnown(p.bay)) return false;
      const auto style = j.find("style");
      if (style == j.end() || !style->is_string() || !StyleNamed(style->get<std::string>(), p.style)) return false;
      // The paint is optional: its result is ignored and a missing or unfit value leaves 0.
      Int(j, "paint", p.paint);
      return true;
    });
  d.spawns = List<Pose>(root, "spawnPoints", ReadPose);
  d.obstaclePoints = List<Pose>(root, "obstaclePoints", ReadPose);
  d.obstacleTemplates = List<std::string>(root, "obstacleTemplates", [](const json& j, std::string& name) {
    // Only the yes or no of StyleNamed matters here; the template is kept by name.
    CarStyle unused;
    if (!j.is_string()) return false;
    name = j.get<std::string>();
    return name == "Cones" || name == "Barrier" || StyleNamed(name, unused);
  });
  d.spots = List<Bay>(root, "spots", [&](const json& j, Bay& b) { return ReadBay(j, b) && bayKnown(b); });
  const json finish = root.value("finish", json::object());
  if (finish.is_object()) {
    const auto s = finish.find("size");
    if (s != finish.end() && s->is_array() && s->size() == 3 && (*s)[0].is_number() && (*s)[1].is_number() &&
        (*s)[2].is_number())
      d.finishSize = {(*s)[0].get<float>(), (*s)[1].get<float>(), (*s)[2].get<float>()};
    Number(finish, "depthIn", d.finishDepthIn);
  }
  const json failure = root.value("failure", json::object());
  if (failure.is_object()) {
    Number(failure, "hardHitKmh", d.hardHitKmh);
    Number(failure, "lowestY", d.lowestY);
  }
  return d;
}

const ParkingLotData& ParkingLotData::Embedded() {
  // Parsed on the first call and kept; the size is passed because the byte array need not end in a
  // zero.
  static const ParkingLotData d =
      Parse(std::string(reinterpret_cast<const char*>(parking_json), static_cast<size_t>(parking_json_size)));
  return d;
}

bool ParkingLotData::HasBay(Bay bay) const {
  return bay.row >= 0 && bay.row < static_cast<int>(rows.size()) && bay.bay >= 0 &&
         bay.bay < rows[static_cast<size_t>(bay.row)].bays;
}

glm::vec3 ParkingLotData::BayCenter(Bay bay) const {
  if (!HasBay(bay)) return glm::vec3(0.f);
  const Row& r = rows[static_cast<size_t>(bay.row)];
  // Bays are centred on the row: with 4 bays, bay 0 lies 1.5 bay widths to the -X side of the
  // centre and bay 3 as far to the other side.
  const float half = RoadKit::kBayWidth * static_cast<float>(r.bays) * 0.5f;
  const float x = -half + RoadKit::kBayWidth * (static_cast<float>(bay.bay) + 0.5f);
  const float a = glm::radians(r.yaw);
  // The row's local +X on the ground, turned by its yaw.
  return {r.center.x + x * std::cos(a), 0.f, r.center.y - x * std::sin(a)};
}

float ParkingLotData::BayYaw(Bay bay) const {
  if (!HasBay(bay)) return 0.f;
  // The row's yaw is the way its bays open, so a car standing nose-in faces the opposite way: 270
  // gives 450, then 90.
  return std::fmod(rows[static_cast<size_t>(bay.row)].yaw + 180.f, 360.f);
}

}  // namespace game
