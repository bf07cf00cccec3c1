/*
 * Finds UI controls by path and works them through the engine's UI system, and turns walking and
 * driving wishes into input axes. ShownButton, ShownField and Shown all go through Find, which
 * remembers the objects it found; the first two also ask the UI system whether the control can be
 * reached. Tap and Type then act on a control the caller already holds. Walk and Drive set axes
 * that stay as set, so a caller has to update them or call Release.
 */
#include "game/autoplay/BotControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {
namespace {

// "ChallengePanel/Decline" gives two parts and "Decline" one. Even an empty path gives one (empty)
// part, so the caller may use back() without a test.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// `o` is the last part and its parents are the ones before, nearest first.
bool Matches(eng::SceneObject& o, const std::vector<std::string>& parts) {
  // Stops when the parts run out, so ancestors above the path's first name do not matter; running
  // out of parents first is a mismatch.
  eng::Transform* t = &o.transform();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!t || t->gameObject().name() != *it) return false;
    t = t->parent();
  }
  return true;
}

}  // namespace

// A cached object is used only while it is alive and active. A cached hidden one is searched for
// again, since another object of the same path may have been shown since.
eng::SceneObject* BotControls::Find(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end() && it->second && !it->second->destroyPending() && it->second->activeInHierarchy())
    return it->second.get();
  // A shown one wins over a hidden one of the same path (two "Close" buttons on
  // two panels). Only the objects with the path's last name are looked at.
  const std::vector<std::string> parts = Split(path);
  eng::SceneObject* hidden = nullptr;
  for (eng::SceneObject* o : eng::SceneObject::FindAllNamed(parts.back())) {
    if (!Matches(*o, parts)) continue;
    if (o->activeInHierarchy()) {
      cache_[path] = o;
      return o;
    }
    if (!hidden) hidden = o;
  }
  // No shown match exists, so the first hidden one is returned; callers that need it visible must
  // test that themselves.
  if (hidden) cache_[path] = hidden;
  return hidden;
}

bool BotControls::Shown(const std::string& path) {
  eng::SceneObject* o = Find(path);
  return o && o->activeInHierarchy();
}

// The tests run from existence to reachability, so `why` names the first obstacle. It is left
// untouched on success.
eng::Button* BotControls::ShownButton(const std::string& path, std::string* why) {
  auto fail = [why](std::string text) -> eng::Button* {
    if (why) *why = std::move(text);
    return nullptr;
  };
  eng::SceneObject* o = Find(path);
  if (!o) return fail("there is no " + path);
  if (!o->activeInHierarchy()) return fail(path + " is hidden");
  eng::Button* b = o->GetComponent<eng::Button>();
  eng::UiSystem* ui = eng::UiSystem::Current();
  if (!b) return fail(path + " is not a button");
  if (!ui) return fail("no UI system");
  const eng::ClickResult r = ui->Reach(*b);
  if (!r) return fail(r.why);
  return b;
}

// The same tests as ShownButton, but without a reason for the refusal.
eng::InputField* BotControls::ShownField(const std::string& path) {
  eng::SceneObject* o = Find(path);
  if (!o || !o->activeInHierarchy()) return nullptr;
  eng::InputField* f = o->GetComponent<eng::InputField>();
  eng::UiSystem* ui = eng::UiSystem::Current();
  if (!f || !ui || !ui->Reach(*f)) return nullptr;
  return f;
}

bool BotControls::Tap(eng::Button& b, std::string& why) {
  eng::UiSystem* ui = eng::UiSystem::Current();
  if (!ui) {
    why = "no UI system";
    return false;
  }
  const eng::ClickResult r = ui->TryClick(b);
  // Overwritten on success too, so the return value decides, not whether `why` has text.
  why = r.why;
  return r.ok;
}

bool BotControls::Type(eng::InputField& f, const std::string& text, std::string& why) {
  eng::UiSystem* ui = eng::UiSystem::Current();
  if (!ui) {
    why = "no UI system";
    return false;
  }
  const bool ok = ui->TypeInto(f, text);
  why = ui->lastFailure();
  return ok;
}

// Height is ignored: the direction is taken on the ground plane, then split into the camera's
// right and forward parts.
void BotControls::Walk(const glm::vec3& from, const glm::vec3& to, const eng::Transform* camera, float strength) {
  glm::vec3 d(to.x - from.x, 0.f, to.z - from.z);
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  // Already there: dividing by this length would give a meaningless direction, so the stick is let
  // go.
  if (len < 1e-4f) {
    Release();
    return;
  }
  d /= len;
  glm::vec3 fwd(0.f, 0.f, -1.f), right(1.f, 0.f, 0.f);
  if (camera) {
    fwd = camera->forward();
    fwd.y = 0.f;
    // A vertical view has no ground heading, so the top edge of the picture serves as forward
    // instead.
    if (glm::length(fwd) < 1e-3f) fwd = camera->up() * glm::vec3(1.f, 0.f, 1.f);  // looking straight down
    fwd = glm::length(fwd) < 1e-3f ? glm::vec3(0.f, 0.f, -1.f) : glm::normalize(fwd);
    // A quarter turn to the right on the ground: forward (0, 0, -1) gives right (1, 0, 0).
    right = glm::vec3(-fwd.z, 0.f, fwd.x);
  }
  glm::vec2 stick(glm::dot(d, right), glm::dot(d, fwd));
  // Scales the larger axis to `strength`: a diagonal (0.71, 0.71) becomes (1, 1) at full strength
  // and (0.5, 0.5) at half.
  stick *= std::clamp(strength, 0.f, 1.f) / std::max(std::max(std::fabs(stick.x), std::fabs(stick.y)), 1e-3f);
  eng::Input::SetAxis("Horizontal", std::clamp(stick.x, -1.f, 1.f));
  eng::Input::SetAxis("Vertical", std::clamp(stick.y, -1.f, 1.f));
}

void BotControls::Drive(float throttle, float brake, float steer) {
  eng::Input::SetAxis("Throttle", std::clamp(throttle, 0.f, 1.f));
  eng::Input::SetAxis("Brake", std::clamp(brake, 0.f, 1.f));
  eng::Input::SetAxis("Horizontal", std::clamp(steer, -1.f, 1.f));
  // Walking and driving share "Horizontal", but "Vertical" is for walking alone and would
  // otherwise keep its last value.
  eng::Input::SetAxis("Vertical", 0.f);
}

void BotControls::Release() {
  for (const char* axis : {"Horizontal", "Vertical", "Throttle", "Brake"}) eng::Input::SetAxis(axis, 0.f);
}

}  // namespace game
