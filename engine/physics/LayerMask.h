#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace eng {

// A set of layers as bits (bit i = layer i), for raycasts and the collision
// matrix, with the look-ups by name game code uses.
struct LayerMask {
  std::uint32_t value = 0;

  static constexpr std::uint32_t kEverything = ~0u;
  // What raycasts see unless told otherwise: every layer but "Ignore Raycast".
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names are left out (logged once each).
  static std::uint32_t GetMask(std::initializer_list<std::string> names);
  template <class... Names>
  static std::uint32_t GetMask(const Names&... names) {
    return GetMask({std::string(names)...});
  }

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
};

}  // namespace eng
