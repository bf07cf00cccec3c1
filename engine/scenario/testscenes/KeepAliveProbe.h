#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {

// An object that survives scene switches (DontDestroyOnLoad in its creation
// hook) and counts the scenes loaded after it.
class KeepAliveProbe : public Component {
 public:
  int scenesLoaded = 0;
  std::string lastScene;

  void Awake() override;
  void OnDestroy() override;

 private:
  Event<const std::string&>::Subscription subscription_ = 0;
};

}  // namespace eng
