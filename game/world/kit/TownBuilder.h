#pragma once

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

class TownLayout;

// Turns a TownLayout into scene objects: "Town" > "Ground", "Roads",
// "Lots", "Buildings", "Props", every piece from the kit. Static geometry
// throughout, so the whole town batches into a few draw calls.
class TownBuilder {
 public:
  static eng::SceneObject* Build(const TownLayout& town, eng::SceneObject* parent = nullptr);
};

}  // namespace game
