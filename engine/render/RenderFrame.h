#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// Handles the renderer hands out. 0 is "none" (for a render texture: the window).
using MeshHandle = uint32_t;
using RenderTextureHandle = uint32_t;

// What one frame draws, independent of the backend. The scene's components
// (mesh renderers, cameras, lights, line renderers, particle systems) fill it
// each frame; a renderer draws it. Plain data, cheap to clear and refill.

enum class ClearFlags : uint8_t {
  ColorAndDepth,  // clear to clearColor, then draw
  DepthOnly,      // draw over what earlier cameras left (an overlay camera)
  Nothing,
};

struct RenderCamera {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};          // world position (fog distance, particle facing)
  // x, y, width, height as fractions of the target; origin at the bottom left.
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  ClearFlags clear = ClearFlags::ColorAndDepth;
  glm::vec4 clearColor{0.62f, 0.76f, 0.88f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit i set: draws items of layer i
  RenderTextureHandle target = 0;      // 0: the window
  bool fog = true;
  bool shadows = true;                 // receives the sun's shadow

  // Convenience: fills view, projection and position. Angles in radians.
  static RenderCamera Perspective(const glm::vec3& eye, const glm::vec3& center, float fovY,
                                  float aspect, float zNear, float zFar);
  static RenderCamera Orthographic(const glm::vec3& eye, const glm::vec3& center,
                                   const glm::vec3& up, float halfHeight, float aspect,
                                   float zNear, float zFar);
};

struct DrawItem {
  MeshHandle mesh = 0;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};       // multiplies the mesh's vertex colours; alpha < 1 blends
  glm::vec3 emissive{0.0f};    // added after lighting (lamps, screens, brake lights)
  bool castsShadow = true;
  bool isStatic = false;       // never moves: merged into static batches
  uint8_t layer = 0;           // 0..31, tested against a camera's culling mask
};

struct SunLight {
  glm::vec3 direction{-0.45f, -0.8f, -0.4f};  // the way the light travels
  glm::vec3 color{1.0f, 0.93f, 0.8f};
  float intensity = 1.0f;
  bool shadows = true;
  float shadowDistance = 45.0f;  // shadows cover the main camera's view up to this far
};

struct FogSettings {
  bool enabled = true;
  glm::vec3 color{0.72f, 0.80f, 0.88f};
  float start = 40.0f;  // linear fog by distance from the camera
  float end = 220.0f;
};

// A flat strip along `points` (a route drawn on the road), facing `up`,
// drawn slightly in front of the surface under it. Unlit.
struct LineRibbon {
  std::vector<glm::vec3> points;
  float width = 0.5f;
  glm::vec4 color{1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  uint8_t layer = 0;
};

// Camera-facing square billboards. `sizes` and `colors` hold one value per
// particle, or a single value for all of them. Unlit.
struct ParticleBatch {
  std::vector<glm::vec3> positions;
  std::vector<float> sizes;
  std::vector<glm::vec4> colors;
  bool additive = false;
  uint8_t layer = 0;
};

// A render texture shown on the window after every camera has drawn (a
// picture-in-picture; the UI's RawImage does the same inside its own pass).
struct ScreenImage {
  RenderTextureHandle texture = 0;
  glm::vec4 rect{0.0f, 0.0f, 0.25f, 0.25f};  // normalised, origin at the bottom left
  glm::vec4 tint{1.0f};
};

struct RenderFrame {
  std::vector<RenderCamera> cameras;  // drawn in this order (depth order)
  std::vector<DrawItem> items;
  SunLight sun;
  glm::vec3 ambient{0.42f, 0.44f, 0.52f};
  FogSettings fog;
  std::vector<LineRibbon> lines;
  std::vector<ParticleBatch> particles;
  std::vector<ScreenImage> images;
  // The camera the shadow map is fitted around; -1: the first camera that draws
  // to the window.
  int shadowCamera = -1;

  void Clear();
};

}  // namespace eng
