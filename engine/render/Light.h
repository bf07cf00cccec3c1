#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"

namespace eng {

// The sun: a directional light shining along its object's forward.
class Light : public Component {
 public:
  glm::vec3 color{1.f, 0.93f, 0.8f};
  float intensity = 1.f;
  bool shadows = true;
  float shadowDistance = 45.f;

  Light() = default;
  Light(const Light&) = default;
  ~Light() override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RenderSystem;
  ListSlot listSlot_;  // in the render system's light list while enabled
};

// Scene-wide look: ambient light and fog.
struct RenderSettings {
  static inline glm::vec3 ambientLight{0.36f, 0.38f, 0.45f};
  static inline bool fog = true;
  static inline glm::vec3 fogColor{0.72f, 0.80f, 0.88f};
  static inline float fogStartDistance = 40.f;
  static inline float fogEndDistance = 220.f;
  static void Reset();
};

}  // namespace eng
