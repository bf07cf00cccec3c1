#pragma once
#include <string>

namespace eng {

// The names of the 32 object layers. The engine names the usual ones
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI");
// the game names the rest at start-up (Layers::Define(8, "Ground")).
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;

  // Names (or renames) a layer; an index outside 0..31 or an empty name is logged and ignored.
  static void Define(int index, const std::string& name);
  // The layer's name, "" when it has none.
  static const std::string& Name(int index);
  // The layer of that name, -1 when none has it.
  static int Index(const std::string& name);
  // Back to the engine's own names only (tests).
  static void Reset();
};

}  // namespace eng
