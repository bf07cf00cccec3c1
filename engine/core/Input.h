#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

enum class KeyCode {
  None, Escape, Return, Space, Backspace, Tab, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  W, A, S, D, E, F, Q, R, C, H, M, P, Z,
  LeftShift, F1, F3, F11,
  // Gamepad buttons arrive as keys too.
  JoystickA, JoystickB, JoystickX, JoystickY, JoystickStart, JoystickBack,
  JoystickLB, JoystickRB, JoystickUp, JoystickDown, JoystickLeft, JoystickRight,
  Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};       // window pixels, origin top-left
  glm::vec2 deltaPosition{0.f};
  TouchPhase phase = TouchPhase::Began;
};

// Input state of the current frame, fed by the platform (window events) or by
// the scenario runner, read by game code.
class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);  // pressed this frame
  static bool GetKeyUp(KeyCode k);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static glm::vec2 mousePosition();    // window pixels, origin top-left
  static glm::vec2 mouseScrollDelta();
  // "Horizontal", "Vertical" (keys, sticks), "Mouse X", "Mouse Y" (pointer
  // movement this frame; the first touch's movement counts as well).
  static float GetAxis(const std::string& name);
  static int touchCount();
  static Touch GetTouch(int i);
  static const std::vector<Touch>& touches();
  static std::string inputString();    // text typed this frame

  // --- feeding (platform, scenario runner) ---
  static void BeginFrame();            // clears the per-frame edges
  static void SetKey(KeyCode k, bool down);
  static void SetMouseButton(int b, bool down);
  static void SetMousePosition(glm::vec2 p);
  static void AddMouseDelta(glm::vec2 d);
  static void AddScroll(glm::vec2 d);
  static void SetAxis(const std::string& name, float v);  // sticks
  static void SetTouches(std::vector<Touch> t);
  static void AddText(const std::string& utf8);
  static void Reset();
  static KeyCode KeyFromName(const std::string& name);  // "Escape", "Space", "W"...

  // A player's mover (on foot, at the wheel) reads the movement keys (arrows,
  // WASD) and says so each frame it does; the UI then leaves the arrow keys
  // to the world. Claimed this frame or the last one (movers read them in
  // fixed steps, which some frames have none of).
  static void ClaimMovementKeys();
  static bool movementKeysClaimed();
};

}  // namespace eng
