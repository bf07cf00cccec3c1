#pragma once
#include "engine/core/Component.h"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its object to what its content asks for (its layout group's
// children, its text): scroll content that grows with its list.
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();  // the UI system's layout pass calls it each frame
};

}  // namespace eng
