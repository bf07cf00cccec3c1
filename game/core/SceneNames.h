#pragma once
#include <string>
#include <vector>

namespace game {

// Every scene name of the game, in one place. Builders register under these,
// menus and panels load them, locks test them: a name typed twice is a scene
// that never loads.
class SceneNames {
 public:
  static inline const std::string kBoot = "Boot";
  static inline const std::string kMain = "Main";
  // The dealership, and the spelling its own restart loads (an alias of it).
  static inline const std::string kDealership = "CarSaleGameplay";
  static inline const std::string kDealershipRestart = "CarSaleGamePlay";
  static inline const std::string kGarage = "Garage";
  // The ride scenes: career days, the free day and the free drive.
  static inline const std::string kCareerDay = "CareerDayScene";
  static inline const std::string kDay = "DayScene";
  static inline const std::string kFreeMode = "FreeMode";
  static inline const std::string kNight = "NightScene";
  static inline const std::string kParking = "Parking";
  static inline const std::string kAuction = "Auction";
  static inline const std::string kRacing = "CarSaleRacing";

  // Every name above, in the order a player meets them.
  static const std::vector<std::string>& All() {
    static const std::vector<std::string> all = {kBoot,      kMain,    kDealership, kDealershipRestart, kGarage,
                                                 kCareerDay, kDay,     kFreeMode,   kNight,             kParking,
                                                 kAuction,   kRacing};
    return all;
  }
};

}  // namespace game
