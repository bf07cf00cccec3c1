#pragma once
#include "engine/core/Component.h"

namespace game {

// The privacy-policy button: pushes the app-open advert's timer on (coming
// back from the browser shows none) and opens the ad service's privacy
// address in the system browser. The engine opens it without a shell.
class PrivacyPolicyBtn : public eng::Component {
 public:
  void VisitWebsite();
};

}  // namespace game
