#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class SceneObject;
}  // namespace eng

namespace game {

// Locks a menu control whose scene this build does not have yet: the button
// is not interactable and its "coming soon" ribbon shows. Once the scene is
// registered the control opens by itself, with no change to the menu.
class ComingSoon : public eng::Component {
 public:
  std::string sceneName;               // the scene the control leads to
  bool followsModeNumber = false;      // the scene is the one Main::PlayMode starts now
  eng::Ref<eng::Button> button;        // empty: the button on this object
  eng::Ref<eng::SceneObject> ribbon;   // shown while the scene is missing

  // The scene is there.
  bool available() const;

  void Start() override;
  void LateUpdate() override;

 private:
  void Refresh();
};

}  // namespace game
