/*
 * Drains SDL's event queue and turns the events into calls on the engine's Input, while requests
 * for the app itself, such as quit, focus or fullscreen, go back to the caller as flags. Key,
 * mouse and pad state reaches Input as the events arrive; touches are edited in a local list and
 * handed over in one piece at the end. Open pads and finger numbers live in Impl, so they carry
 * over from one Poll to the next.
 */
#include "engine/platform/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Input.h"

namespace eng {
namespace {

// Works on keycodes, which follow the keyboard layout, so W is the key that types w wherever it
// sits. Keys not listed, digits for instance, give KeyCode::None.
KeyCode FromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_e: return KeyCode::E;
    case SDLK_f: return KeyCode::F;
    case SDLK_q: return KeyCode::Q;
    case SDLK_r: return KeyCode::R;
    case SDLK_c: return KeyCode::C;
    case SDLK_z: return KeyCode::Z;
    case SDLK_h: return KeyCode::H;
    case SDLK_m: return KeyCode::M;
    case SDLK_p: return KeyCode::P;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyCode::LeftShift;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}

// Scales to -1..1. Readings up to 5898 (0.17999) count as 0 and 5899 passes as about 0.18, so the
// value jumps at the edge instead of growing from zero. The clamp is for -32768, which would come
// out just below -1.
float StickValue(Sint16 v) {
  const float f = static_cast<float>(v) / 32767.f;
  return std::abs(f) < 0.18f ? 0.f : std::clamp(f, -1.f, 1.f);  // dead zone
}

}  // namespace

struct SdlInput::Impl {
  // Keyed by instance id, which stays with a pad while it is connected. The handles are owned here
  // and closed on removal or in the destructor.
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  std::map<SDL_FingerID, int> fingerIds;
  // Counts up with each finger put down, so a finger that lifts and returns gets a new number even
  // if SDL reuses its id.
  int nextFinger = 0;
  bool textInput = false;
  std::function<void(const void*)> listener;

  // SDL announces the pads present at start as added too: open each once.
  void OpenPad(int index) {
    // `index` is a device index, valid only for asking about and opening the device. Joysticks
    // without a controller mapping are passed over.
    if (!SDL_IsGameController(index)) return;
    if (pads.count(SDL_JoystickGetDeviceInstanceID(index))) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(index))
      pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
  }
};

namespace {
// What is held when the window loses focus is released elsewhere, where we
// never hear of it: let go of it all now.
void ReleaseEverything(std::vector<Touch>& touches) {
  // Keys, buttons and axes change in Input at once. Touches are only marked Canceled in the
  // caller's list, which Poll delivers at its end.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) Input::SetKey(static_cast<KeyCode>(k), false);
  for (int b = 0; b < 3; ++b) Input::SetMouseButton(b, false);
  for (Touch& t : touches) t.phase = TouchPhase::Canceled;
  // A pad axis reports only changes, so a stick held still stays at 0 here until it moves again.
  for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Throttle", "Brake"}) Input::SetAxis(axis, 0.f);
}
}  // namespace

SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->OpenPad(i);
  // SDL may start with text input on. Turning it off matches `textInput`, which starts false;
  // otherwise SetTextInput(false) would return early and leave it running.
  SDL_StopTextInput();
}

SdlInput::~SdlInput() {
  // Pads are closed while the controller subsystem is still up.
  for (auto& [id, c] : impl_->pads) SDL_GameControllerClose(c);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetTextInput(bool on) {
  // The app's loop calls this every frame, so SDL is told only when the state changes.
  if (on == impl_->textInput) return;
  impl_->textInput = on;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

// Replaces the previous listener; an empty function turns it off.
void SdlInput::SetEventListener(std::function<void(const void*)> listener) { impl_->listener = std::move(listener); }

// Runs until the queue is empty, even after a quit event, so later events still reach Input.
SdlInput::Events SdlInput::Poll(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  Events ev;
  // Mouse events come in window units. A 1280-wide window with a 2560-wide drawable gives a scale
  // of 2, so x = 100 becomes 200. A window side of zero falls back to 1 to avoid dividing by zero.
  const glm::vec2 scale(windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.f,
                        windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.f);
  std::vector<Touch> touches = Input::touches();
  // Goes from SDL's finger id to our number to the touch, or null when either is unknown. The
  // pointer goes into `touches`, so it must not be kept across a push_back.
  auto touchAt = [&](SDL_FingerID f) -> Touch* {
    auto it = impl_->fingerIds.find(f);
    if (it == impl_->fingerIds.end()) return nullptr;
    for (auto& t : touches)
      if (t.fingerId == it->second) return &t;
    return nullptr;
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Called before the switch, so it also sees events ignored below. The pointer is to a local
    // and is good only during the call.
    if (impl_->listener) impl_->listener(&e);
    switch (e.type) {
      case SDL_QUIT: ev.quit = true; break;
      // Of several focus changes in one poll, the last one counts.
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          ev.focusLost = true;
          ev.focusGained = false;
          ReleaseEverything(touches);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          ev.focusGained = true;
          ev.focusLost = false;
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) ev.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        ev.focusLost = true;
        ev.focusGained = false;
        ReleaseEverything(touches);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        ev.focusGained = true;
        ev.focusLost = false;
        break;
      case SDL_APP_TERMINATING: ev.quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Repeats are left out so that holding F11 toggles once. The key still goes on to Input
        // below.
        if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F11) ev.toggleFullscreen = true;
        if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F3) ev.toggleInspector = true;
        // Auto-repeat must not look like a fresh press; a release is always passed on.
        if (!e.key.repeat || !down) Input::SetKey(FromSdl(e.key.keysym.sym), down);
        break;
      }
      case SDL_TEXTINPUT: Input::AddText(e.text.text); break;
      case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches. They are dropped, as the finger events
        // already report the same contact.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::SetMousePosition(glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale);
        Input::AddMouseDelta(glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * scale);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT && e.button.button != SDL_BUTTON_MIDDLE) break;
        // The engine's order is left 0, right 1, middle 2, unlike SDL's, which has middle before
        // right.
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The position goes first, so the click lands where it happened even if no motion event
        // came before it.
        Input::SetMousePosition(glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale);
        Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL: {
        // SDL reverses the values for a flipped ("natural") wheel; multiplying by -1 undoes that,
        // so y = -1 becomes 1.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        Input::AddScroll(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
        break;
      }
      case SDL_FINGERDOWN: {
        Touch t;
        t.fingerId = impl_->nextFinger++;
        impl_->fingerIds[e.tfinger.fingerId] = t.fingerId;
        // Finger coordinates run from 0 to 1 across the window, so they are multiplied by the
        // drawable size and skip `scale`: 0.5 of 2560 is 1280.
        t.position = glm::vec2(e.tfinger.x * static_cast<float>(drawableSize.x), e.tfinger.y * static_cast<float>(drawableSize.y));
        t.phase = TouchPhase::Began;
        touches.push_back(t);
        break;
      }
      case SDL_FINGERMOTION:
        if (Touch* t = touchAt(e.tfinger.fingerId)) {
          const glm::vec2 p(e.tfinger.x * static_cast<float>(drawableSize.x), e.tfinger.y * static_cast<float>(drawableSize.y));
          // Adds up, since one poll can hold several motions of the same finger. Began is kept
          // below, so a finger that lands and moves within one poll still shows as new.
          t->deltaPosition += p - t->position;
          t->position = p;
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case SDL_FINGERUP:
        // The touch stays in the list as Ended so the game can see the lift; only the id mapping
        // goes.
        if (Touch* t = touchAt(e.tfinger.fingerId)) t->phase = TouchPhase::Ended;
        impl_->fingerIds.erase(e.tfinger.fingerId);
        break;
      // Here `which` is a device index, but in the removal event it is the instance id, the key of
      // `pads`.
      case SDL_CONTROLLERDEVICEADDED: impl_->OpenPad(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = impl_->pads.find(e.cdevice.which);
        if (it != impl_->pads.end()) {
          SDL_GameControllerClose(it->second);
          impl_->pads.erase(it);
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        switch (e.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_A: Input::SetKey(KeyCode::JoystickA, down); Input::SetKey(KeyCode::Return, down); break;
          case SDL_CONTROLLER_BUTTON_B: Input::SetKey(KeyCode::JoystickB, down); Input::SetKey(KeyCode::Escape, down); break;
          case SDL_CONTROLLER_BUTTON_X: Input::SetKey(KeyCode::JoystickX, down); break;
          case SDL_CONTROLLER_BUTTON_Y: Input::SetKey(KeyCode::JoystickY, down); break;
          case SDL_CONTROLLER_BUTTON_START: Input::SetKey(KeyCode::JoystickStart, down); break;
          case SDL_CONTROLLER_BUTTON_BACK: Input::SetKey(KeyCode::JoystickBack, down); break;
          case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Input::SetKey(KeyCode::JoystickLB, down); break;
          case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: Input::SetKey(KeyCode::JoystickRB, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::SetKey(KeyCode::JoystickUp, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::SetKey(KeyCode::JoystickDown, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::SetKey(KeyCode::JoystickLeft, down); break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::SetKey(KeyCode::JoystickRight, down); break;
          default: break;
        }
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const float v = StickValue(e.caxis.value);
        switch (e.caxis.axis) {
          case SDL_CONTROLLER_AXIS_LEFTX: Input::SetAxis("Horizontal", v); break;
          // SDL's stick y grows downwards; the sign is turned so that pushing up is positive.
          case SDL_CONTROLLER_AXIS_LEFTY: Input::SetAxis("Vertical", -v); break;
          case SDL_CONTROLLER_AXIS_RIGHTX: Input::SetAxis("Mouse X", v); break;
          case SDL_CONTROLLER_AXIS_RIGHTY: Input::SetAxis("Mouse Y", -v); break;
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::SetAxis("Throttle", std::max(0.f, v)); break;
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::SetAxis("Brake", std::max(0.f, v)); break;
          default: break;
        }
        break;
      }
      default: break;
    }
  }
  // Poll itself takes no touch off the list, so ended and cancelled ones are delivered too.
  Input::SetTouches(std::move(touches));
  return ev;
}

}  // namespace eng
