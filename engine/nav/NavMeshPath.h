#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// A path on the navigation mesh: the corner points from start to end (both
// included). Empty when no path was found.
class NavMeshPath {
 public:
  std::vector<glm::vec3> corners;

  bool valid() const { return !corners.empty(); }
  void Clear() { corners.clear(); }
};

}  // namespace eng
