#pragma once
#include <glm/vec2.hpp>
#include <functional>
#include <memory>

namespace eng {

// Turns the window's SDL events into the engine's Input state: keys, mouse,
// several touching fingers, game controllers and typed text. Gamepad A acts
// as Return (confirm) and B as Escape (the phone's back key); the d-pad
// moves the UI focus (JoystickUp...; never the player, so it works in every
// scene); the left stick feeds "Horizontal"/"Vertical", the right
// stick "Mouse X"/"Mouse Y", the triggers "Throttle"/"Brake".
class SdlInput {
 public:
  struct Events {
    bool quit = false;            // the window is closing
    bool focusLost = false;       // focus lost or minimised
    bool focusGained = false;
    bool toggleFullscreen = false;  // F11
    bool toggleInspector = false;   // F3
  };

  SdlInput();
  ~SdlInput();

  // Drains the event queue into Input (call after Input::BeginFrame).
  // Positions are converted to drawable pixels.
  Events Poll(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  void SetTextInput(bool on);  // on-screen keyboard / IME while a text field is focused
  // Sees every raw event first (the UI backend's inspector); `sdlEvent` is an SDL_Event*.
  void SetEventListener(std::function<void(const void* sdlEvent)> listener);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
