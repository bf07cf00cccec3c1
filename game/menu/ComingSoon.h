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
// A mode card also stays shut while its progress lock shows (the lock panel
// says what opens it); taps and keys on it then do nothing.
class ComingSoon : public eng::Component {
 public:
  std::string sceneName;               // the scene the control leads to
  bool followsModeNumber = false;      // the scene is the one Main::PlayMode starts now
  eng::Ref<eng::Button> button;        // empty: the button on this object
  eng::Ref<eng::SceneObject> ribbon;   // shown while the scene is missing
  eng::Ref<eng::SceneObject> lock;     // the mode's lock panel; shown: the mode is still locked

  // No scene named and none followed: only the lock holds the control.
  bool needsScene() const { return followsModeNumber || !sceneName.empty(); }

  // The scene is there.
  bool available() const;

  void OnEnable() override;  // shut from the first frame its page shows
  void Start() override;
  void LateUpdate() override;

 private:
  void Refresh();
};

}  // namespace game
