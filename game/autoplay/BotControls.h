#pragma once
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/UiSystem.h"

namespace eng {
class Button;
class InputField;
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

// The autoplay bot's hands: only what a player has. Taps and typing go
// through the engine UI's pointer path (UiSystem::TryClick / TypeInto, the
// same as a finger on the control); walking holds the "Horizontal" /
// "Vertical" move axes relative to the camera's view; driving holds the
// "Throttle", "Brake" and "Horizontal" axes as a gamepad would.
//
// Controls are named by a path suffix: "Decline" is any object of that name,
// "ChallengePanel/Decline" one whose parent is "ChallengePanel". Lookups are
// cached per scene (Forget on a switch).
class BotControls {
 public:
  // The object at `path` in the loaded scenes, shown or not; null if none.
  eng::SceneObject* Find(const std::string& path);
  // Shown (active in the hierarchy) and a player could reach it; else null and, with `why`, the reason.
  eng::Button* ShownButton(const std::string& path, std::string* why = nullptr);
  eng::InputField* ShownField(const std::string& path);
  bool Shown(const std::string& path);

  // A tap at the control's centre; false (and `why`) when a player could not press it.
  bool Tap(eng::Button& b, std::string& why);
  bool Type(eng::InputField& f, const std::string& text, std::string& why);

  // Holds the move stick toward `to` from `from`, as seen through `camera`
  // (forward is up on the stick); `strength` 0..1.
  static void Walk(const glm::vec3& from, const glm::vec3& to, const eng::Transform* camera, float strength = 1.f);
  // Holds the pedals and the steering (each clamped to its range).
  static void Drive(float throttle, float brake, float steer);
  // Lets go of every stick and pedal.
  static void Release();

  void Forget() { cache_.clear(); }

 private:
  std::map<std::string, eng::Ref<eng::SceneObject>> cache_;
};

}  // namespace game
