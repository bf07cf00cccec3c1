#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class RawImage;
class RenderTexture;
class SceneObject;
}  // namespace eng

namespace game {

// The passengers' faces for the ride offers board: the kit's person models
// stood in rows far out of town, drawn once by a camera of their own into one
// sheet of kCount small portraits (the first kPerGender with long hair, the
// rest short), after which the camera and the sitters are switched off and
// the sheet keeps the picture. A picture is its number on the sheet.
class PassengerPortraits : public eng::Component {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kRows = 5;
  static constexpr int kCount = kColumns * kRows;
  static constexpr int kPerGender = kCount / 2;
  static constexpr int kCellPixels = 112;

  std::shared_ptr<eng::RenderTexture> sheet;
  eng::Ref<eng::Camera> camera;
  eng::Ref<eng::SceneObject> sitters;
  int framesToDraw = 4;  // frames the camera draws before it is switched off

  // The studio at `at` (far from anything else in the scene).
  static PassengerPortraits* Build(eng::SceneObject* parent, glm::vec3 at, std::uint32_t lookSeed);

  // Where picture `number` sits on the sheet (x, y, width, height; y from the bottom).
  static glm::vec4 UvFor(int number);
  // Shows picture `number` in `image`.
  void Show(eng::RawImage& image, int number);

  void Update() override;

 private:
  int drawn_ = 0;
};

}  // namespace game
