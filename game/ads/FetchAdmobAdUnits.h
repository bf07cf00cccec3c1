#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ads/AdmobAdUnits.h"
#include "game/ads/RemoteConfig.h"

namespace game {

// Keeps the ad unit identifiers (boot scene): the built-in defaults, the copy
// stored under "AdmobSettings", and an update from the remote configuration
// when a fetch brings one; writes them into the ad service.
//
// A bad record (stored or remote: not JSON, too long, too deep, invalid
// UTF-8, not an object) is ignored with one engine log line and never
// reaches the store; a record of the right shape is stored whole, in one
// write, or not at all.
class FetchAdmobAdUnits : public eng::Component {
 public:
  using AdmobAdUnits = game::AdmobAdUnits;
  static inline const std::string AdUnitsKey = "AdmobSettings";
  static constexpr float kLoadAfter = 1.f;   // s
  static constexpr float kSetIdsAfter = 0.2f;  // s after the load

  AdmobAdUnits RemoteAdUnits;

  void OnFetchCompleted(const RemoteConfig::Response& response);
  void Load();
  void Save(const AdmobAdUnits& value);
  void SetIDs();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine StartUp();
  eng::Event<const RemoteConfig::Response&>::Subscription subscription_ = 0;
};

}  // namespace game
