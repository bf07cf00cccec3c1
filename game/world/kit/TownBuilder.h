#pragma once

namespace eng {

class SceneObject;
class TownLayout;

// Turns a TownLayout into scene objects: "Town" > "Ground", "Roads",
// "Lots", "Buildings", "Props", every piece from the kit. Static geometry
// throughout, so the whole town batches into a few draw calls.
class TownBuilder {
 public:
  static SceneObject* Build(const TownLayout& town, SceneObject* parent = nullptr);
};

}  // namespace eng
