#pragma once

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

class MenuBindings;

// The menu's modal panels, over its pages, each filling its fields of Main:
// the settings with their three toggles, the quit confirmation, the cash
// offer, the advert countdown and the loading overlay. They start hidden.
class MenuPanels {
 public:
  static void Settings(const MenuBindings& m);
  static void Exit(const MenuBindings& m);
  // The offer of cash for an advert (returned: the controls that open it are elsewhere).
  static eng::SceneObject* WatchVideo(const MenuBindings& m);
  // The two-second panel before an interstitial (returned: buttons close it later).
  static eng::SceneObject* Advert(const MenuBindings& m);
  static void LoadingOverlay(const MenuBindings& m);
};

}  // namespace game
