/*
 * Carries one point through three spaces per LateUpdate: world to camera pixels, camera pixels to
 * window pixels, then window pixels to root-canvas units, where the label's rect is put.
 */
#include "game/auction/BidLabel.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENG_REFLECTION(BidLabel) {
  t.Field("target", &BidLabel::target).Field("offset", &BidLabel::offset).Field("onScreen", &BidLabel::onScreen);
}

void BidLabel::LateUpdate() {
  eng::Camera* cam = eng::Camera::main();
  eng::RectTransform* rect = eng::RectTransform::Of(gameObject());
  eng::Canvas* canvas = eng::Canvas::RootOf(gameObject());
  // With any of these absent the label keeps its last place and visibility.
  if (!cam || !rect || !canvas || !target) return;
  const glm::vec3 p = cam->WorldToScreenPoint(target->position() + offset);
  onScreen = p.z > 0.f;
  // The camera counts drawable pixels, the canvas window pixels.
  const glm::vec2 camSize = glm::max(glm::vec2(eng::Camera::screenSize), glm::vec2(1.f));
  // A camera image 2000 wide and a window 1000 wide turn x = 500 into 500 / 2000 * 1000 = 250.
  const glm::vec2 px = glm::vec2(p.x, p.y) / camSize * glm::vec2(eng::Canvas::screenSize());
  const glm::vec2 at = canvas->ScreenToCanvas(px);
  rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect->anchoredPosition = at;
  for (eng::Graphic* g : gameObject().GetComponentsInChildren<eng::Graphic>(true)) g->SetEnabled(onScreen);
}

}  // namespace game
