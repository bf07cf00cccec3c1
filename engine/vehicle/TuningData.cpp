/*
 * Reads and writes the numbers of a VehicleTuning by name. Table pairs each name with a pointer to
 * a float member; Set and Get look names up in it through Find, Apply passes JSON entries to Set,
 * and ToJson and Names walk it. The height of the centre of mass is part of a vector, which such a
 * pointer cannot reach, so it is handled by hand beside the table.
 */
#include "engine/vehicle/TuningData.h"

#include <utility>

namespace eng {
namespace {

using Member = float VehicleTuning::*;

// A row here is enough to make a float member known to Set, Get, Apply, ToJson and Names. The
// vector keeps the rows in the order written, which Names passes on.
const std::vector<std::pair<std::string, Member>>& Table() {
  static const std::vector<std::pair<std::string, Member>> t = {
      {"mass", &VehicleTuning::mass},
      {"engineForce", &VehicleTuning::engineForce},
      {"reverseForce", &VehicleTuning::reverseForce},
      {"brakeForce", &VehicleTuning::brakeForce},
      {"engineBrakeForce", &VehicleTuning::engineBrakeForce},
      {"handbrakeForce", &VehicleTuning::handbrakeForce},
      {"handbrakeGrip", &VehicleTuning::handbrakeGrip},
      {"handbrakeYawRateDeg", &VehicleTuning::handbrakeYawRateDeg},
      {"topSpeedKmh", &VehicleTuning::topSpeedKmh},
      {"reverseTopSpeedKmh", &VehicleTuning::reverseTopSpeedKmh},
      {"maxSteerAngleDeg", &VehicleTuning::maxSteerAngleDeg},
      {"steerAngleAtSpeedDeg", &VehicleTuning::steerAngleAtSpeedDeg},
      {"cornerAccel", &VehicleTuning::cornerAccel},
      {"steerSpeedDegPerSec", &VehicleTuning::steerSpeedDegPerSec},
      {"wheelRadius", &VehicleTuning::wheelRadius},
      {"suspensionRestLength", &VehicleTuning::suspensionRestLength},
      {"suspensionTravel", &VehicleTuning::suspensionTravel},
      {"suspensionStiffness", &VehicleTuning::suspensionStiffness},
      {"suspensionDampingCompression", &VehicleTuning::suspensionDampingCompression},
      {"suspensionDampingRelaxation", &VehicleTuning::suspensionDampingRelaxation},
      {"frictionSlip", &VehicleTuning::frictionSlip},
      {"rollInfluence", &VehicleTuning::rollInfluence},
      {"antiRoll", &VehicleTuning::antiRoll},
      {"rollingResistance", &VehicleTuning::rollingResistance},
      {"airDrag", &VehicleTuning::airDrag},
  };
  return t;
}

Member Find(const std::string& name) {
  // The other names work for lookup only; ToJson and Names give the member names. The conditional
  // yields a temporary string, which the const reference keeps alive until the function returns.
  const std::string& n = name == "grip" ? std::string("frictionSlip") : name == "maxspeed" ? std::string("topSpeedKmh") : name;
  for (const auto& [key, member] : Table())
    if (key == n) return member;
  return nullptr;
}

}  // namespace

bool TuningData::Set(VehicleTuning& t, const std::string& name, float value) {
  if (name == "centerOfMassY") {
    t.centerOfMass.y = value;
    return true;
  }
  Member m = Find(name);
  if (!m) return false;
  t.*m = value;
  return true;
}

bool TuningData::Get(const VehicleTuning& t, const std::string& name, float& value) {
  if (name == "centerOfMassY") {
    value = t.centerOfMass.y;
    return true;
  }
  Member m = Find(name);
  // An unknown name leaves `value` as the caller had it.
  if (!m) return false;
  value = t.*m;
  return true;
}

void TuningData::Apply(const nlohmann::json& j, VehicleTuning& t, std::vector<std::string>* unknown) {
  if (!j.is_object()) return;
  // nlohmann::json iterates its keys in sorted order, so where both "frictionSlip" and "grip" are
  // given, "grip" comes later and wins.
  for (auto it = j.begin(); it != j.end(); ++it) {
    // The type test must come first, since get<float>() throws on a string.
    const bool ok = it.value().is_number() && Set(t, it.key(), it.value().get<float>());
    if (!ok && unknown) unknown->push_back(it.key());
  }
}

// Set knows each key written here, so applying the result to another tuning copies these numbers
// over.
nlohmann::json TuningData::ToJson(const VehicleTuning& t) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, member] : Table()) j[key] = t.*member;
  j["centerOfMassY"] = t.centerOfMass.y;
  return j;
}

const std::vector<std::string>& TuningData::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [key, member] : Table()) n.push_back(key);
    n.push_back("centerOfMassY");
    return n;
  }();
  return names;
}

}  // namespace eng
