/*
 * Forwards layer lookups to Layers and builds bit masks from names.
 */
#include "engine/physics/LayerMask.h"

#include <set>

#include "engine/core/Debug.h"
#include "engine/physics/Layers.h"

namespace eng {

int LayerMask::NameToLayer(const std::string& name) { return Layers::Index(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::Name(layer); }

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  // Kept across calls, so an unknown name is logged once and not on each call.
  static std::set<std::string> reported;
  std::uint32_t mask = 0;
  for (const std::string& n : names) {
    const int layer = Layers::Index(n);
    if (layer >= 0) {
      // Layers 3 and 5 give 8 | 32 = 40.
      mask |= 1u << layer;
    } else if (reported.insert(n).second) {
      Debug::EngineLog("LayerMask: no layer is named \"" + n + "\"; left out of the mask");
    }
  }
  return mask;
}

}  // namespace eng
