/*
 * Keeps one table of 32 layer names for the whole program. Define writes an entry, Name and Index
 * read the table in either direction, and Reset puts the starting names back. The table is built
 * on first use and has no lock.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Debug.h"

namespace eng {
namespace {

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

void Layers::Define(int index, const std::string& name) {
  if (index < 0 || index >= kCount || name.empty()) {
    Debug::EngineLog("Layers: cannot name layer " + std::to_string(index) + " \"" + name + "\" (layers are 0..31, names not empty)");
    return;
  }
  Names()[static_cast<std::size_t>(index)] = name;
}

// The reference points into the shared table, so a later Define or Reset changes the text the
// caller sees. Copy it to keep it.
const std::string& Layers::Name(int index) {
  static const std::string none;
  if (index < 0 || index >= kCount) return none;
  return Names()[static_cast<std::size_t>(index)];
}

// Two layers may carry the same name; the lowest index wins.
int Layers::Index(const std::string& name) {
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void Layers::Reset() {
  auto& n = Names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

}  // namespace eng
