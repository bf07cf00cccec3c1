#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// A view of the scene. Cameras draw in order of `depth`; a camera with a
// target texture draws into it (the minimap) instead of the window.
class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 600.f;
  bool orthographic = false;
  float orthographicSize = 20.f;  // half height
  float depth = 0.f;
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // viewport, normalised, origin bottom left
  ClearFlags clearFlags = ClearFlags::ColorAndDepth;
  glm::vec4 backgroundColor{0.62f, 0.76f, 0.88f, 1.f};
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  std::shared_ptr<RenderTexture> targetTexture;
  bool fog = true;  // distance fog (off for a map seen from high above)

  // The camera tagged "MainCamera" (active and enabled), else the first
  // enabled one drawing to the window.
  static Camera* main();

  float aspect() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  // Screen pixels of the window (origin top left) and the distance in front;
  // z < 0 when the point is behind the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldDirection(glm::vec2 screen) const;

  static inline glm::ivec2 screenSize{1280, 720};  // the drawable, set by the platform

  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RenderSystem;
  ListSlot listSlot_;  // in the render system's camera list while enabled
};

}  // namespace eng
