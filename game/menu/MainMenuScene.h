#pragma once
#include <string>

#include "game/core/SceneNames.h"

namespace eng {
class Scene;
}  // namespace eng

namespace game {

// The main menu scene "Main": the showroom backdrop, the menu's pages (first
// page, mode selection, career level grid, day or night), its panels
// (settings, quit confirmation, cash for an advert, loading bar, advert
// countdown) and the bindings of every control to the menu's operations.
//
// The garage and the ride, parking and racing scenes come in later builds:
// the controls leading to them stay in place, locked as "coming soon", until
// their scene is registered (ComingSoon). Registered from a static
// initialiser, so linking game/menu is enough.
class MainMenuScene {
 public:
  static inline const std::string kName = SceneNames::kMain;
  // The scenes the menu's cards lead to, besides the dealership and racing.
  static inline const std::string kGarageScene = SceneNames::kGarage;
  static inline const std::string kDayScene = SceneNames::kDay;
  static inline const std::string kNightScene = SceneNames::kNight;
  static inline const std::string kFreeModeScene = SceneNames::kFreeMode;
  static inline const std::string kParkingScene = SceneNames::kParking;
  // Set to modes, levels, daynight, settings, watch or rewarded, it opens
  // that page when the menu starts (pictures of the menu, see docs/).
  static inline const char* const kPreviewVariable = "USEDCARS_MENU_PAGE";

  static void Build(eng::Scene& scene);
};

}  // namespace game
