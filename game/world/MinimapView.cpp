/*
 * Builds framed minimap images and gives them the map's texture. CornerAt works out where a frame
 * sits, Frame nests the image in a bordered panel, and Update supplies the texture to the images
 * listed in `minimaps`; Frame does not add its image to that list.
 */
#include "game/world/MinimapView.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/core/UiBuilder.h"

namespace game {

ENG_REFLECTION(MinimapView) { t.Field("minimaps", &MinimapView::minimaps); }

glm::vec2 MinimapView::CornerAt(glm::vec2 anchor, float drop) {
  // Distance from the screen corner to the frame's centre. Anchors past 0.5 take it negative to
  // point inwards, so {0, 1} gives {half, -half - drop}.
  const float half = kMargin + kSize * 0.5f + kBorder;
  return {anchor.x > 0.5f ? -half : half, (anchor.y > 0.5f ? -half : half) - drop};
}

eng::RawImage* MinimapView::Frame(eng::SceneObject* overlay, const std::string& frameName, const std::string& name,
                                  glm::vec2 anchor, glm::vec2 position, float size, float border) {
  // `size` is the inner map's; the border is added on both sides, so 200 with a border of 4 makes
  // a panel of 208.
  eng::Image* frame = UiBuilder::Panel(frameName, overlay, anchor, position, {size + 2.f * border, size + 2.f * border},
                                       UiBuilder::Color(0x14232E, 0.9f), 18.f, "rounded");
  eng::SceneObject* map = UiBuilder::Rect(name, &frame->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {size, size});
  return map->AddComponent<eng::RawImage>();
}

void MinimapView::Update() {
  if (!mapTexture) return;
  // Only images without a texture are filled, so one set elsewhere is kept, and an image listed
  // later gets its texture on the next update.
  for (auto& m : minimaps)
    if (m && m->texture == 0) m->texture = mapTexture->textureId();
}

}  // namespace game
