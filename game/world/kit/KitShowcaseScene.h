#pragma once
#include <cstdint>

namespace eng {
class Scene;
}  // namespace eng

namespace game {

// "KitShowcase": a street of the generated town with one of every kit piece,
// cars of each style, people in each pose, sun, shadows and fog; the camera
// looks down the main street. "KitShowcaseModels" is the same place with the
// camera close on the cars and people in the dealership's forecourt,
// "KitShowcaseTown" the whole town from above. Registered at start-up.
class KitShowcaseScene {
 public:
  static constexpr const char* kName = "KitShowcase";
  static constexpr const char* kModelsName = "KitShowcaseModels";
  static constexpr const char* kTownName = "KitShowcaseTown";
  enum class View { Street, Models, Town };
  static constexpr std::uint32_t kTownSeed = 7;

  static void Register();
  static void Build(eng::Scene& scene, View view);
};

}  // namespace game
