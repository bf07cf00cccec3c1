#pragma once
#include "engine/core/Component.h"

namespace game {

// Puts its object on the layer named "Line" whenever it is switched on: the
// route line's layer, which the map camera shows and the driving view leaves out.
class Layer : public eng::Component {
 public:
  static constexpr const char* kLineLayer = "Line";

  void OnEnable() override;

  // The layer named "Line"; until some scene names one, the first unnamed
  // layer from 8 up takes the name. -1 when every layer is named.
  static int LineLayer();
};

}  // namespace game
