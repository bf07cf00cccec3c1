#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The story panel of a career level: when the panel comes up it types the
// level's story (one step every 0.125 s of game time, tags whole), waits a
// second, reports the level's success to the ride controller and closes
// 1.5 s later. The skip button shows the whole story at once and does the
// same at once. The success is reported once per showing of the panel: a
// skip pressed after the story ended pays nothing more.
class TypeWriterEffect : public eng::Component {
 public:
  static constexpr float kCharSeconds = 0.125f;
  static constexpr float kAfterStory = 1.f;    // s from the last character to the success
  static constexpr float kPanelOffAfter = 1.5f;  // s from the success to the panel closing

  eng::Ref<eng::Text> infoText;         // where the story is typed
  std::string successStory;             // the story text
  eng::Ref<eng::SceneObject> skipButton;
  eng::Ref<eng::SceneObject> fadeImg;   // a cover hidden when typing begins
  bool successReported = false;         // this showing has reported the level's success

  // The skip button.
  void SkipTexrt();
  // Hides the panel.
  void PanelOff();

  void Start() override;
  void OnEnable() override;

 private:
  eng::Routine PlayText();
  void Finish();
};

}  // namespace game
