#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

// On a control that cannot always act: each frame `reason` says why it
// cannot now (empty: it can). While there is a reason the button is shown
// disabled and `caption` (a label by it) says the reason; otherwise the
// button is live and the caption hidden. So a pressable control always does
// something, and one that cannot says why.
class DisabledReason : public eng::Component {
 public:
  eng::Ref<eng::Button> button;
  eng::Ref<eng::Text> caption;
  std::function<std::string()> reason;

  // Puts one on `button`, with a caption `below` canvas units under it.
  static DisabledReason* On(eng::Button& button, std::function<std::string()> reason, float below = 110.f);

  void Update() override;
};

}  // namespace game
