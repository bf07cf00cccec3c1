/*
 * Keeps one shared record of keys, mouse, touches, sticks and typed text, which the feeding
 * methods write and the query methods read. BeginFrame has to run before a frame's events are fed,
 * since it wipes the previous frame's press and release edges, movement sums and text. Held keys,
 * stick values and the pointer position carry over until a new value is fed or Reset is called.
 * Nothing here locks, so feeding and reading must not overlap on different threads.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace eng {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, 3> mouse{}, mouseDown{}, mouseUp{};
  glm::vec2 mousePos{0.f}, mouseDelta{0.f}, scroll{0.f};
  std::map<std::string, float> sticks;
  std::vector<Touch> touches;
  std::string text;
  bool movementClaimed = false, movementClaimedLast = false;
};
// Built on first use, so a call made during static initialisation already finds a valid state.
State& S() {
  static State s;
  return s;
}
int Idx(KeyCode k) { return static_cast<int>(k); }
// Opposite keys held together cancel to 0, while two keys of one side count once: A with LeftArrow
// gives -1, not -2.
float KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  const State& s = S();
  float v = 0.f;
  if (s.held[Idx(neg1)] || s.held[Idx(neg2)]) v -= 1.f;
  if (s.held[Idx(pos1)] || s.held[Idx(pos2)]) v += 1.f;
  return v;
}
}  // namespace

// KeyCode::None reads false, because SetKey refuses index 0. The index is not range checked, so
// KeyCode::Count must not be passed.
bool Input::GetKey(KeyCode k) { return S().held[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().down[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[Idx(k)]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
glm::vec2 Input::mousePosition() { return S().mousePos; }
glm::vec2 Input::mouseScrollDelta() { return S().scroll; }

// Keys and stick are added before the clamp: D with the stick at 0.5 makes 1.5, cut to 1. A name
// without its own rule returns its stick value, or 0 if none was set.
float Input::GetAxis(const std::string& name) {
  State& s = S();
  auto stick = [&](const std::string& n) {
    auto it = s.sticks.find(n);
    return it == s.sticks.end() ? 0.f : it->second;
  };
  if (name == "Horizontal")
    return std::clamp(KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D) + stick(name), -1.f, 1.f);
  if (name == "Vertical")
    return std::clamp(KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W) + stick(name), -1.f, 1.f);
  if (name == "Mouse X" || name == "Mouse Y") {
    // Pointer movement in pixels scaled like a desktop mouse axis.
    glm::vec2 d = s.mouseDelta;
    if (!s.touches.empty()) d += s.touches[0].deltaPosition * glm::vec2(1.f, -1.f);
    // A horizontal mouse delta of 30 pixels gives 3; unlike the movement axes, this result is not
    // clamped.
    const float v = (name == "Mouse X" ? d.x : -d.y) * 0.1f;
    return v + stick(name);
  }
  return stick(name);
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  const auto& t = S().touches;
  return (i >= 0 && i < static_cast<int>(t.size())) ? t[static_cast<std::size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
std::string Input::inputString() { return S().text; }

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.mouseDelta = glm::vec2(0.f);
  s.scroll = glm::vec2(0.f);
  s.text.clear();
  // The claim moves on before it is cleared, so it outlives its own frame by exactly one.
  s.movementClaimedLast = s.movementClaimed;
  s.movementClaimed = false;
  // Ended touches are gone; the rest become stationary until they move.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.f);
  }
}

void Input::SetKey(KeyCode k, bool isDown) {
  State& s = S();
  const int i = Idx(k);
  if (i <= 0 || i >= kKeys) return;
  // Edges come from a change of the held state, so repeated press events for a held key raise
  // nothing. A press and release within one frame leave both edges set and held false, so
  // GetKeyDown still sees a quick tap.
  if (isDown && !s.held[i]) s.down[i] = true;
  if (!isDown && s.held[i]) s.up[i] = true;
  s.held[i] = isDown;
}
void Input::SetMouseButton(int b, bool isDown) {
  State& s = S();
  if (b < 0 || b >= 3) return;
  if (isDown && !s.mouse[b]) s.mouseDown[b] = true;
  if (!isDown && s.mouse[b]) s.mouseUp[b] = true;
  s.mouse[b] = isDown;
}
void Input::SetMousePosition(glm::vec2 p) { S().mousePos = p; }
void Input::AddMouseDelta(glm::vec2 d) { S().mouseDelta += d; }
void Input::AddScroll(glm::vec2 d) { S().scroll += d; }
void Input::SetAxis(const std::string& name, float v) { S().sticks[name] = v; }
// Replaces the whole list, so a touch missing from the new one vanishes without an Ended phase.
void Input::SetTouches(std::vector<Touch> t) { S().touches = std::move(t); }
void Input::AddText(const std::string& utf8) { S().text += utf8; }
// Held keys are dropped without an up edge.
void Input::Reset() { S() = State{}; }
void Input::ClaimMovementKeys() { S().movementClaimed = true; }
bool Input::movementKeysClaimed() { return S().movementClaimed || S().movementClaimedLast; }

// Several names may share a key, as "back" and "escape" do. An unknown name gives KeyCode::None,
// which SetKey ignores.
KeyCode Input::KeyFromName(const std::string& raw) {
  static const std::map<std::string, KeyCode> names = {
      {"escape", KeyCode::Escape}, {"back", KeyCode::Escape}, {"return", KeyCode::Return},
      {"enter", KeyCode::Return}, {"space", KeyCode::Space}, {"backspace", KeyCode::Backspace},
      {"tab", KeyCode::Tab}, {"delete", KeyCode::Delete}, {"up", KeyCode::UpArrow},
      {"uparrow", KeyCode::UpArrow}, {"down", KeyCode::DownArrow}, {"downarrow", KeyCode::DownArrow},
      {"left", KeyCode::LeftArrow}, {"leftarrow", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
      {"rightarrow", KeyCode::RightArrow}, {"w", KeyCode::W}, {"a", KeyCode::A}, {"s", KeyCode::S},
      {"d", KeyCode::D}, {"e", KeyCode::E}, {"f", KeyCode::F}, {"q", KeyCode::Q}, {"r", KeyCode::R},
      {"c", KeyCode::C}, {"z", KeyCode::Z}, {"h", KeyCode::H}, {"m", KeyCode::M}, {"p", KeyCode::P},
      {"leftshift", KeyCode::LeftShift}, {"shift", KeyCode::LeftShift}, {"f1", KeyCode::F1},
      {"f3", KeyCode::F3}, {"f11", KeyCode::F11}, {"joysticka", KeyCode::JoystickA},
      {"joystickb", KeyCode::JoystickB}, {"joystickx", KeyCode::JoystickX},
      {"joysticky", KeyCode::JoystickY}, {"joystickstart", KeyCode::JoystickStart},
      {"joystickback", KeyCode::JoystickBack}, {"joysticklb", KeyCode::JoystickLB}, {"joystickrb", KeyCode::JoystickRB},
      {"joystickup", KeyCode::JoystickUp}, {"joystickdown", KeyCode::JoystickDown}, {"joystickleft", KeyCode::JoystickLeft},
      {"joystickright", KeyCode::JoystickRight}};
  std::string n;
  // The cast matters because std::tolower is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (char c : raw) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = names.find(n);
  return it == names.end() ? KeyCode::None : it->second;
}

}  // namespace eng
