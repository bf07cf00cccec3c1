#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

// The operations the test UI's controls are bound to.
class ClickProbe : public Component {
 public:
  int clicks = 0;
  std::string lastClicked;
  std::string typed;  // the last end-edit text

  void Count(std::string who);  // also plays the "Click" sound at kClickVolume
  void Typed(std::string text);
  void OnDestroy() override;

  static constexpr float kClickVolume = 0.8f;
};

}  // namespace eng
