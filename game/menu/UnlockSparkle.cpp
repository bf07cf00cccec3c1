#include "game/menu/UnlockSparkle.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENG_REFLECTION(UnlockSparkle) { t.Field("anchor", &UnlockSparkle::anchor).Field("distance", &UnlockSparkle::distance); }

// Placed before its particle system bursts on the same enable.
void UnlockSparkle::OnEnable() { Follow(); }

void UnlockSparkle::LateUpdate() { Follow(); }

void UnlockSparkle::Follow() {
  const eng::Camera* camera = eng::Camera::main();
  const eng::Canvas* canvas = anchor ? eng::Canvas::RootOf(anchor->gameObject()) : nullptr;
  if (!camera || !canvas) return;
  const glm::vec2 screen = canvas->CanvasToScreen(anchor->WorldCenter());
  // The UI and the camera may count the window in different pixels: go through fractions.
  const glm::vec2 uiScreen(eng::Canvas::screenSize());
  const glm::vec2 camScreen(eng::Camera::screenSize);
  const glm::vec2 px = uiScreen.x > 0.f && uiScreen.y > 0.f ? screen / uiScreen * camScreen : screen;
  const glm::vec3 from = camera->transform().position();
  transform().SetPosition(from + camera->ScreenToWorldDirection(px) * distance);
}

}  // namespace game
