#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Opens one page of the menu when it starts, the way a player would reach
// it: for pictures of the menu (MainMenuScene::kPreviewVariable). Pages:
// "modes", "levels", "daynight", "settings", "watch", "rewarded" (the
// cash advert playing).
class MenuPreview : public eng::Component {
 public:
  std::string page;

  void Start() override;
};

}  // namespace game
