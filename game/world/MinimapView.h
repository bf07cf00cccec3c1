#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RawImage;
class RenderTexture;
class SceneObject;
}  // namespace eng

namespace game {

// The minimap on a scene's overlays: images showing the map camera's
// texture (WorldPieces::MapCamera) once the renderer has made it. One per
// scene, listing every minimap image of its overlays.
class MinimapView : public eng::Component {
 public:
  // Canvas units: the map inside its frame, the frame's border, and the
  // frame's margin from the screen's corner. A corner piece, small enough to
  // leave the road in view.
  static constexpr float kSize = 220.f;
  static constexpr float kBorder = 8.f;
  static constexpr float kMargin = 30.f;
  // The frame's centre in its corner (`anchor` is a corner of the overlay),
  // `drop` canvas units further down (to clear a button above it).
  static glm::vec2 CornerAt(glm::vec2 anchor, float drop = 0.f);

  std::vector<eng::Ref<eng::RawImage>> minimaps;
  std::shared_ptr<eng::RenderTexture> mapTexture;

  // A framed minimap `name` on `overlay` (anchored at `anchor`, placed at
  // `position`), its frame named `name` + "Frame". Returns the map image; its
  // frame is the image's parent.
  static eng::RawImage* Frame(eng::SceneObject* overlay, const std::string& frameName, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, float size = kSize,
                              float border = kBorder);

  void Update() override;
};

}  // namespace game
