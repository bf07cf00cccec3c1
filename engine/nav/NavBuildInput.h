#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// How the walkable area is cut into regions before it becomes polygons.
// Watershed: the best polygons, the slowest. Monotone: fastest, long thin
// polygons. Layers: in between, fine for streets and yards.
enum class NavPartition { Watershed, Monotone, Layers };

// How the walkable surface is carved out of the geometry, in metres and degrees.
struct NavBuildSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;    // kerbs and steps up to this high are walked over
  float agentMaxSlopeDeg = 45.f;
  float cellSize = 0.3f;         // horizontal voxel size; smaller = finer and slower
  float cellHeight = 0.2f;
  int tileSize = 128;            // cells per tile side
  float regionMinSize = 8.f;     // cells (per side) below which an island is dropped
  float regionMergeSize = 20.f;
  float edgeMaxLen = 12.f;       // m
  float edgeMaxError = 1.3f;     // cells
  float detailSampleDist = 6.f;  // cells
  float detailSampleMaxError = 1.f;  // cell heights
  NavPartition partition = NavPartition::Layers;
  int threads = 0;               // workers for the tiles; 0 = as many as the machine has (max 4)
};

// A solid box (a building, a parked trailer): filled from bottom to top, so
// nothing is walkable inside it, only (if asked) on its top.
struct NavBox {
  glm::vec3 center{0.f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  bool walkableTop = false;
};

// A triangle soup in world space: the surfaces flagged walkable, plus
// obstacles that only block (walkable[i] == 0 for triangle i). Triangles are
// surfaces: a closed mesh is hollow to the baker, so give volumes as boxes.
struct NavBuildInput {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<std::uint8_t> walkable;  // per triangle; empty = all may be walked on (slope permitting)
  std::vector<NavBox> boxes;
  NavBuildSettings settings;
  // Called on the baking thread as tiles finish, with 0..1. Optional.
  std::function<void(float)> progress;
};

}  // namespace eng
