/*
 * Brings the menu to the page named in `page` by calling Main's operations once, in Start. An
 * unknown name, or no Main instance, changes nothing.
 */
#include "game/menu/MenuPreview.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/menu/CareerLevels.h"
#include "game/menu/Main.h"

namespace game {

ENG_REFLECTION(MenuPreview) { t.Field("page", &MenuPreview::page); }

void MenuPreview::Start() {
  Main* menu = Main::Instance.get();
  if (!menu) return;
  if (page == "modes") {
    menu->Next("");
  } else if (page == "levels") {
    menu->Next("");
    menu->SelectMode(CareerLevels::kCareerMode);
    // The swap from the mode page to the level grid is done by hand here, after SelectMode has set
    // the mode.
    if (menu->modesMenu) menu->modesMenu->SetActive(false);
    if (menu->careerModeLevels) menu->careerModeLevels->SetActive(true);
  } else if (page == "daynight") {
    menu->Next("");
    menu->Modes("OpenWorld");
  } else if (page == "settings") {
    menu->OpenSettings();
  } else if (page == "watch" || page == "rewarded") {
    if (menu->WatchVideoPanel) menu->WatchVideoPanel->SetActive(true);
    // "rewarded" is "watch" plus the start of the advert.
    if (page == "rewarded") menu->RewardedAdForCoins("_Menu_Coins");
  }
}

}  // namespace game
