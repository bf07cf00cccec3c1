/*
 * Builds camera matrices for callers that have no scene camera, and empties a frame for refilling.
 * Both camera builders leave viewport, clear mode, mask and target at their defaults.
 */
#include "engine/render/RenderFrame.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace eng {

RenderCamera RenderCamera::Perspective(const glm::vec3& eye, const glm::vec3& center, float fovY,
                                       float aspect, float zNear, float zFar) {
  RenderCamera c;
  glm::vec3 dir = center - eye;
  glm::vec3 up(0, 1, 0);
  // lookAt needs an up vector that is not parallel to the view. Looking straight down, the cross
  // product with +Y vanishes, so -Z becomes up.
  if (glm::length(glm::cross(dir, up)) < 1e-6f * glm::length(dir)) up = glm::vec3(0, 0, -1);
  c.view = glm::lookAt(eye, center, up);
  c.projection = glm::perspective(fovY, aspect, zNear, zFar);
  c.position = eye;
  return c;
}

RenderCamera RenderCamera::Orthographic(const glm::vec3& eye, const glm::vec3& center,
                                        const glm::vec3& up, float halfHeight, float aspect,
                                        float zNear, float zFar) {
  RenderCamera c;
  c.view = glm::lookAt(eye, center, up);
  float hw = halfHeight * aspect;
  c.projection = glm::ortho(-hw, hw, -halfHeight, halfHeight, zNear, zFar);
  c.position = eye;
  return c;
}

// Clearing the vectors keeps their capacity, so refilling a similar frame needs few allocations.
void RenderFrame::Clear() {
  cameras.clear();
  items.clear();
  lines.clear();
  particles.clear();
  images.clear();
  shadowCamera = -1;
}

}  // namespace eng
