#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Button;
class Canvas;
class Graphic;
class InputField;
class KeyTarget;
enum class KeyRole;
class OnScreenKeypad;
class RectTransform;
class SceneObject;
class ScrollRect;
class Selectable;

// Whether a player could press a control, and if not why.
struct ClickResult {
  bool ok = false;
  std::string why;  // "hidden: \"Panel\" is inactive", "not interactable", "covered by \"Popup\""...
  explicit operator bool() const { return ok; }
};

// One UI object as this frame draws it, back to front.
struct UiDrawItem {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr;  // may be null (a plain object in the tree)
  Graphic* graphic = nullptr;     // the object's enabled Graphic, if any
  Canvas* canvas = nullptr;       // the root canvas it draws in
  UiRect drawn;                   // canvas units, scales applied
  UiRect clip;                    // valid when clipped
  bool clipped = false;
  int depth = 0;                  // below its canvas
};

// The UI's frame work: layout, pointer and touch handling, keyboard and
// gamepad focus, scroll views. Add it to the engine (Engine::AddSystem); it
// reads Input in the input phase of each frame.
//
// Pointers: a press goes to the first UiBehaviour wanting it from the topmost
// raycast target under the pointer up through its parents; the release over
// the same control is a click. A drag past `dragThreshold` goes to the first
// drag handler (a scroll view) and cancels the press. A tap outside the field
// being edited ends its edit. Later siblings draw on top of earlier ones,
// canvases with a higher sort order on top of lower ones.
//
// Keys: while a field is edited, typed text, Backspace, Left/Right and
// Return/Escape (end edit) are the field's. Otherwise:
// - the back key (Escape, the phone's back button, gamepad B or Start)
//   presses the topmost shown KeyTarget of role Close (the topmost open
//   panel's close button); with none shown, the topmost WhenNothingOpen one
//   (a mode's pause button, the menu's quit button);
// - Return, E and gamepad A press the topmost shown Prompt KeyTarget (the
//   in-world "Talk") while no Close one is shown; else Return / A press the
//   focused control as a tap would;
// - the d-pad and Tab / Shift+Tab move the focus (the nearest reachable
//   selectable that way; the next in reading order); the arrow keys do too,
//   unless a player's mover claims them (Input::ClaimMovementKeys) and no
//   panel is open. The focused control shows a ring (focusRingItem).
class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The instance made last and still alive (the scenario runner's, the app's).
  static UiSystem* Current();

  const char* SystemName() const override { return "UiSystem"; }
  void BeginFrame() override;
  void SceneWillUnload(Scene&) override;

  // The window size in the pixels Input reports pointer positions in.
  void SetScreenSize(glm::ivec2 px);
  glm::ivec2 screenSize() const;

  // Layout, scroll clamps, state tints and the draw list: call before drawing.
  const std::vector<UiDrawItem>& PrepareFrame();
  const std::vector<UiDrawItem>& drawList() const { return items_; }

  // The topmost raycast target under a window position (of the last
  // PrepareFrame), or null.
  const UiDrawItem* Raycast(glm::vec2 screenPx) const;
  // The first UiBehaviour from `o` up through its parents wanting a press (or a drag, a scroll).
  enum class EventKind { Press, Drag, Scroll };
  static UiBehaviour* FindHandler(SceneObject* o, EventKind kind);

  // Could a player tap this control now? Names what stops it.
  ClickResult Reach(const Selectable& s);
  // Presses `b` exactly as a tap at its centre would (through the same pointer
  // path), or says why a player could not.
  ClickResult TryClick(Button& b);
  // Taps the field, replaces its text by typing `text` through its filters,
  // then ends the edit as Return does. False when a player could not reach it
  // (lastFailure() says why).
  bool TypeInto(InputField& f, const std::string& text);
  const std::string& lastFailure() const { return lastFailure_; }

  // Keyboard / gamepad focus.
  Selectable* focused() const;
  void SetFocus(Selectable* s);
  // The draw item the focus ring goes round: the focused control while a
  // player could press it, else null (of the last PrepareFrame).
  const UiDrawItem* focusRingItem() const;

  // What the back key and the prompt keys do (see above); the keys call
  // these, scripts and tests may too. False (lastFailure says why) when
  // nothing answers or the answering button cannot be pressed now.
  bool PressBack();
  bool PressPrompt();
  // The topmost shown key target of `role` (of the last PrepareFrame), or null.
  KeyTarget* TopmostKeyTarget(KeyRole role) const;
  // A Close key target is shown: a panel is open.
  bool PanelOpen() const;

  // While set (the debug inspector has the mouse) no new presses start.
  void SetPointerBlocked(bool blocked) { pointerBlocked_ = blocked; }

  float dragThreshold = 16.f;  // canvas units a pointer moves before a press becomes a drag

  // Text entry on a touch screen. A number field focused by a finger (or by
  // anything while `touchTextEntry` is set: devices without a keyboard) gets
  // the on-screen number pad; other fields rely on the platform's own text
  // input. A tap outside both the pad and the field ends the edit.
  bool touchTextEntry = false;
  // The pad while it is open for the field being edited, else null.
  OnScreenKeypad* keypad() const;
  bool keypadOpen() const { return keypad() != nullptr; }

 private:
  struct Pointer {
    glm::vec2 pos{0.f}, pressPos{0.f};
    Ref<UiBehaviour> press, drag;
    bool dragging = false;
    bool eligibleForClick = false;
    float thresholdPx = 16.f;
  };
  void PointerDown(int id, glm::vec2 px);
  void PointerMove(int id, glm::vec2 px);
  void PointerUp(int id, glm::vec2 px, bool canceled = false);
  void ReadPointers();
  void UpdateHover(bool mouseActive);
  void ReadKeys();
  void UpdateKeypad();
  void Navigate(glm::vec2 dir, const OnScreenKeypad* within = nullptr);
  void Cycle(int step);
  bool PressTarget(KeyTarget* target);
  void PressFocused();
  ClickResult ReachIn(const Selectable& s, glm::vec2* centerPx) const;
  const UiDrawItem* ItemOf(const SceneObject* o) const;
  std::vector<Canvas*> RootCanvases() const;
  void BuildDrawList(const std::vector<Canvas*>& canvases);
  PointerEventData EventFor(int id, const Pointer& p, glm::vec2 delta = glm::vec2(0.f)) const;

  std::vector<UiDrawItem> items_;
  std::vector<Ref<ScrollRect>> scrolls_;  // the active ones, as of the last PrepareFrame
  std::map<int, Pointer> pointers_;
  Ref<UiBehaviour> hover_;
  Ref<Selectable> focus_;
  std::string lastFailure_;
  bool pointerBlocked_ = false;
  bool lastPressTouch_ = false;  // the last press a player made came from a finger
  bool padPress_ = false;        // ... or from gamepad A (the number pad serves it too)
  Ref<InputField> editing_;      // the field edited as of the last UpdateKeypad
  Ref<OnScreenKeypad> keypad_;
};

}  // namespace eng
