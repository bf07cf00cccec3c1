/*
 * Parses the embedded JSON once, on first use, and hands it out by section. Get lays the "plan"
 * section over the field defaults through the reflection table, and ApplySection does the same for
 * a component passed in. Text that fails to parse becomes an empty object, so each lookup finds
 * nothing and the defaults remain.
 */
#include "game/dealership/DealershipPlan.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "game/world/JsonFields.h"

// data/dealership.json, compiled in by the build (embed_file).
extern "C" const unsigned char dealership_json[];
extern "C" const unsigned long dealership_json_size;

namespace game {

ENG_REFLECTION(DealershipPlan) {
  using P = DealershipPlan;
  t.Field("townSeed", &P::townSeed).Field("sellers", &P::sellers).Field("buyers", &P::buyers)
      .Field("trafficCars", &P::trafficCars).Field("pedestrians", &P::pedestrians)
      .Field("buyerWaits", &P::buyerWaits).Field("neighbours", &P::neighbours)
      .Field("courseBeyondTown", &P::courseBeyondTown).Field("courseStart", &P::courseStart)
      .Field("slowMotionGate", &P::slowMotionGate).Field("stuntTarget", &P::stuntTarget)
      .Field("stuntFinish", &P::stuntFinish).Field("spikeStrips", &P::spikeStrips)
      .Field("spikeSpacing", &P::spikeSpacing).Field("stuntCarsAt", &P::stuntCarsAt);
}

namespace {

const nlohmann::json& File() {
  static const nlohmann::json file = [] {
    // The length is passed along because nothing here promises a terminating zero.
    const std::string text(reinterpret_cast<const char*>(dealership_json), dealership_json_size);
    // With exceptions off, malformed text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      eng::Debug::EngineLog(DealershipPlan::kSource + " does not read as an object; the built-in defaults stand");
      return nlohmann::json::object();
    }
    return j;
  }();
  return file;
}

}  // namespace

const nlohmann::json& DealershipPlan::Section(const std::string& name) {
  // Static, so the reference returned for a missing section stays valid after the call.
  static const nlohmann::json empty = nlohmann::json::object();
  const auto it = File().find(name);
  return it == File().end() ? empty : *it;
}

void DealershipPlan::ApplySection(eng::Component& component, const std::string& name) {
  const nlohmann::json& entries = Section(name);
  // The last argument labels the source, for example "data/dealership.json plan".
  if (!entries.empty()) JsonFields::Apply(component, entries, kSource + " " + name);
}

const DealershipPlan& DealershipPlan::Get() {
  // The static initialiser runs once, so callers share one plan with its entries already applied.
  static const DealershipPlan* plan = [] {
    auto* p = new DealershipPlan();  // kept for the run: no scene owns it
    ApplySection(*p, "plan");
    return p;
  }();
  return *plan;
}

}  // namespace game
