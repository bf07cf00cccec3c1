#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/VehicleTuning.h"
#include "game/world/kit/CarStyle.h"

namespace game {

// The vehicles of the garage, in garage order, from data/vehicles.json (built
// into the game: nothing is read at run time). The garage shows them; every
// scene that places "the vehicle chosen in the garage" (rides, parking) takes
// the one at GameConstants::selectedVehicle from here, so the index means the
// same car everywhere. Every vehicle in the roster can be driven, and there
// are always at least kMinimumCount of them (indices 0..3 are safe to use).
//
// Per vehicle: its store key (`vehName`, "true"/"false" under it once shown),
// price, first lock state, adverts to unlock it, the four upgradeable specs
// (base value, maximum and amount per purchase, on the garage's 0..100 bar
// scale), durability (a bar only), the kit car style and paint, and how it
// drives (an eng::VehicleTuning: the engine's defaults with the data's
// overrides applied by name, see eng::TuningData).
//
// Upgrades drive: DrivingTuning scales the car's handling by how far each
// spec's bar has been raised from its base toward its maximum (the "gain",
// 0..1). At a spec's maximum the scale reaches its bound below; in between it
// is linear in the gain; nothing ever scales down.
class VehicleRoster {
 public:
  static constexpr int kMinimumCount = 4;
  static constexpr int kMaxUpgrades = 5;  // purchases per spec and vehicle

  // The four upgradeable specs, in the garage's row order.
  enum class Spec { Speed, Handling, Breaks, RoadGrip };
  static constexpr int kSpecCount = 4;

  // Scales at full gain (a spec at its maximum).
  static constexpr float kTopSpeedBound = 1.25f;     // speed: top speed and engine force × 1.25
  static constexpr float kSteerBound = 1.15f;        // handling: steer angle at a standstill × 1.15,
  static constexpr float kSteerAtSpeedBound = 1.40f; //   at speed × 1.40,
  static constexpr float kSteerRateBound = 1.30f;    //   steering rate × 1.30
  static constexpr float kBrakeBound = 1.50f;        // brakes: brake force × 1.5
  static constexpr float kGripBound = 1.30f;         // road grip: tyre grip (frictionSlip) × 1.3

  // One upgradeable spec of one vehicle, on the 0..100 bar scale.
  struct SpecData {
    float base = 50.f;  // value with no upgrade bought
    float max = 75.f;   // the value never passes this (base <= max <= 100)
    int amount = 5;     // added per purchase (0..100)
  };

  struct Vehicle {
    std::string vehName;            // store key of its lock state; unique in the roster
    std::string name;               // label shown in the garage
    CarStyle style = CarStyle::Sedan;
    glm::vec4 paint{1.f};
    int price = 0;                  // cash, >= 0
    bool unlock = false;            // lock state before the player ever saw it (true: unlocked)
    int VideosToUnlockBus = 1;      // completed rewarded adverts that unlock it (>= 1)
    std::array<SpecData, kSpecCount> specs{};  // by Spec
    float durability = 50.f;        // 0..100, no upgrade
    eng::VehicleTuning tuning;      // how it drives with no upgrade

    const SpecData& spec(Spec s) const { return specs[static_cast<int>(s)]; }
  };

  // Upgrades bought per spec, by Spec; each 0..kMaxUpgrades.
  using Counters = std::array<int, kSpecCount>;

  // Reads {"vehicles": [...]}. An entry that does not fit (not an object, no
  // or a repeated vehName, an unknown style, a negative price, a spec out of
  // range, an unknown or non-positive tuning number...) is skipped with one
  // engine log line; text that is not such a list gives none and one line.
  static std::vector<Vehicle> Parse(const std::string& text);
  // Parse, topped up with built-in vehicles when fewer than kMinimumCount
  // fit (one log line), so the result is never short.
  static std::vector<Vehicle> Load(const std::string& text);

  // The built-in copy of data/vehicles.json, and the roster made of it (read once).
  static std::string EmbeddedJson();
  static const std::vector<Vehicle>& All();
  static int Count();
  // The vehicle at `index`; an index outside the roster gives vehicle 0.
  static const Vehicle& At(int index);
  // `index` when it is in the roster, else 0 (for a stale or bad selectedVehicle).
  static int ValidIndex(int index);

  // The shown value of a spec after `counter` purchases: base + amount ×
  // counter, never above max (counter clamped to 0..kMaxUpgrades first).
  static float SpecValue(const SpecData& spec, int counter);
  // How far that value has come from base toward max, 0..1 (0 when max == base).
  static float Gain(const SpecData& spec, int counter);

  // The store key of a spec's counter for vehicle `index` ("SpeedCounter3").
  static std::string CounterKey(Spec spec, int index);
  // The upgrade counters stored for vehicle `index` ("SpeedCounter" + index...),
  // each clamped to 0..kMaxUpgrades (a missing key or one of another type reads 0).
  static Counters StoredCounters(int index);

  // `vehicle`'s tuning with `counters` applied within the bounds above.
  static eng::VehicleTuning DrivingTuning(const Vehicle& vehicle, const Counters& counters);
  // The one call for drive modes: vehicle `index` (ValidIndex) with its stored counters.
  static eng::VehicleTuning DrivingTuningFor(int index);
};

}  // namespace game
