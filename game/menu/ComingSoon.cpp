/*
 * Keeps a menu button and its ribbon in line with whether the target scene is registered. Refresh
 * runs on enable, on start and after each frame's updates, and works everything out afresh, so no
 * state is kept between calls.
 */
#include "game/menu/ComingSoon.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/menu/Main.h"

namespace game {

ENG_REFLECTION(ComingSoon) {
  t.Field("sceneName", &ComingSoon::sceneName)
      .Field("followsModeNumber", &ComingSoon::followsModeNumber)
      .Field("button", &ComingSoon::button)
      .Field("ribbon", &ComingSoon::ribbon)
      .Field("lock", &ComingSoon::lock)
      .Property("available", [](ComingSoon& c) { return eng::Value(c.available()); });
}

bool ComingSoon::available() const {
  if (!needsScene()) return true;
  return eng::SceneManager::IsRegistered(followsModeNumber ? Main::PlayModeScene() : sceneName);
}

void ComingSoon::OnEnable() { Refresh(); }

void ComingSoon::Start() { Refresh(); }

// Every frame: the mode number behind PlayMode changes while the menu is open.
void ComingSoon::LateUpdate() { Refresh(); }

void ComingSoon::Refresh() {
  const bool open = available();
  const bool locked = lock && lock->activeSelf();
  // There may be no button at all; the ribbon is still updated then.
  eng::Button* b = button ? button.get() : GetComponent<eng::Button>();
  if (b) b->interactable = open && !locked;
  // Follows the scene alone, not the lock, and calls SetActive only when the ribbon's state has to
  // change.
  if (ribbon && ribbon->activeSelf() == open) ribbon->SetActive(!open);
}

}  // namespace game
