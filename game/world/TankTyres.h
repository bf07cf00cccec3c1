#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class CarController;
class MeshRenderer;
}  // namespace eng

namespace game {

// Scrolling tank tracks. The track's texture offset runs with the vehicle's
// speed; our renderer has no texture offsets, so the track's treads (the
// children of `metalChain`'s object) stand in for the texture: they slide
// along the track by the offset's fraction of one tread spacing and wrap,
// which reads as the same endless scroll.
class TankTyres : public eng::Component {
 public:
  eng::Ref<eng::CarController> vehicle;  // the tracked vehicle
  eng::Ref<eng::MeshRenderer> metalChain;  // the track
  float speedMultiplier = 1.f;
  int texID = 0;                          // the property id of "_MainTex", taken at start
  glm::vec2 offset{0.f};                  // the texture offset now
  float treadSpacing = 0.4f;              // m between treads: one texture repeat

  // Scrolls the track by hand: frame time x `speed`, backwards when `forward` is false.
  void RotateChain(float speed, bool forward);

  // The id our materials give a texture property name.
  static int PropertyToID(const char* name);

  void Start() override;
  void Update() override;

 private:
  void SetTextureOffset(glm::vec2 value);
  struct Runtime {
    std::vector<eng::Ref<eng::Transform>> treads;
    std::vector<float> restZ;
    bool bound = false;
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
  };
  Runtime rt_;
};

}  // namespace game
