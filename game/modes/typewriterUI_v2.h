#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Text;
}

namespace game {

// A typewriter for any label: reveals `writer` into `text` one step at a time
// (a visible character, or a whole rich-text tag with the character after it,
// see TypewriterSteps), with an optional cursor string (`leadingChar`) kept
// after the typed part while typing. Starts when enabled (`startOnEnable`),
// when a body starts touching the object (`startOnCollision`: the trigger
// volumes of the 3D world stand in for contacts of flat 2D bodies), or on
// request. Waits are game time, so typing stands still while paused.
class typewriterUI_v2 : public eng::Component {
 public:
  // What the end of a contact does to the text.
  enum class options { clear = 0, complete = 1 };

  eng::Ref<eng::Text> text;            // the label typed into; unset: nothing is typed
  std::string writer;                  // the full text (the label's own text when created)
  float delayBeforeStart = 0.f;        // s before the first character
  float timeBtwChars = 0.1f;           // s between characters
  std::string leadingChar;             // the cursor string; empty: none
  bool leadingCharBeforeDelay = false; // show the cursor during the first delay
  bool startOnEnable = false;
  bool clearAtStart = false;
  bool startOnCollision = false;
  options collisionExitOptions = options::clear;
  bool typing = false;                 // a typing run is under way

  // (Re)starts typing `writer` from its beginning.
  void StartTypewriter();
  // Types `full` instead (the label was given a new line to say).
  void Type(const std::string& full);
  // Types whatever the label holds now, unless that is already being typed.
  void TypeCurrent();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 private:
  eng::Routine TypeWriterText();
};

}  // namespace game
