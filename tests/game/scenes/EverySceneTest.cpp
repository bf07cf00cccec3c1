// Every registered scene, built and run the way the game runs it headless:
// 120 frames without an engine fault line, and every control's bound
// operation found on its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ads/AdsManager.h"
#include "game/autoplay/InvariantChecker.h"
#include "game/core/SceneNames.h"

namespace {

constexpr int kFrames = 120;

// Why `b` would not run, or empty when it resolves.
std::string Unresolved(const eng::UiBinding& b) {
  eng::SceneObject* target = b.target.get();
  if (!target) return "no target";
  if (b.component.empty() || b.component == "SceneObject" || b.component == "GameObject")
    return b.op == "SetActive" ? "" : "a scene object only takes SetActive";
  eng::Component* c = target->GetComponentByTypeName(b.component);
  if (!c) return "\"" + target->name() + "\" has no " + b.component;
  const eng::TypeInfo* type = c->typeInfo();
  return type && type->FindOp(b.op) ? "" : "no operation " + b.op;
}

template <class Event>
void CheckBindings(const std::string& control, const Event& event, std::vector<std::string>& out) {
  for (const eng::UiBinding& b : event.bindings) {
    const std::string why = Unresolved(b);
    if (!why.empty()) out.push_back(control + " -> " + b.component + "." + b.op + ": " + why);
  }
}

// The scene's controls whose bound operation does not resolve.
std::vector<std::string> BrokenControls() {
  std::vector<std::string> broken;
  for (eng::Button* b : eng::SceneObject::FindObjectsOfType<eng::Button>(true))
    CheckBindings(b->gameObject().name(), b->onClick, broken);
  for (eng::InputField* f : eng::SceneObject::FindObjectsOfType<eng::InputField>(true)) {
    CheckBindings(f->gameObject().name(), f->onValueChanged, broken);
    CheckBindings(f->gameObject().name(), f->onEndEdit, broken);
  }
  return broken;
}

TEST(EveryScene, BuildsRunsAndBindsEveryControl) {
  eng::Debug::SetEcho(false);
  const std::vector<std::string> names = eng::SceneManager::RegisteredNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    eng::AppOptions options;
    options.headless = true;
    options.scene = name;
    eng::HeadlessApp app(options);
    std::vector<std::string> broken;
    bool ran = false;
    app.SetDriver([&](eng::HeadlessApp& a) {
      broken = BrokenControls();  // as built, before any frame moves a control
      for (int i = 0; i < kFrames; ++i) a.StepFrame();
      ran = true;
      return eng::AppOptions::kExitOk;
    });
    eng::Debug::ClearCaptured();
    EXPECT_EQ(app.Run(), eng::AppOptions::kExitOk);
    EXPECT_TRUE(ran) << "the scene did not load";
    // The build's own lines count as much as the frames'.
    for (const std::string& line : eng::Debug::EngineLines())
      if (game::InvariantChecker::IsFaultLine(line)) ADD_FAILURE() << "engine fault: " << line;
    for (const std::string& b : broken) ADD_FAILURE() << "control: " << b;
  }
}

}  // namespace

namespace {

// Every control shown now whose rectangle (as drawn and hit) meets the
// banner strip's; empty when the banner is not up.
std::vector<std::string> ControlsUnderTheBanner(bool& bannerUp) {
  std::vector<std::string> under;
  bannerUp = false;
  eng::SceneObject* canvas = eng::SceneObject::Find("HouseBanner");
  eng::Transform* strip = canvas ? canvas->transform().Find("Strip") : nullptr;
  const eng::RectTransform* stripRect = strip ? strip->gameObject().GetComponent<eng::RectTransform>() : nullptr;
  if (!stripRect || !strip->gameObject().activeInHierarchy()) return under;
  bannerUp = true;
  const eng::UiRect banner = stripRect->GetDrawnRect();
  for (eng::Selectable* c : eng::SceneObject::FindObjectsOfType<eng::Selectable>()) {
    const auto* rect = c->gameObject().GetComponent<eng::RectTransform>();
    if (!c->isActiveAndEnabled() || !rect) continue;
    if (!rect->GetDrawnRect().Intersect(banner).empty()) under.push_back(c->gameObject().name());
  }
  return under;
}

// The banner strip covers no control in any scene: each scene runs with the
// house adverts (whose strip is a real rectangle) and, whenever its banner is
// up, every control shown lies clear of it. The menu is the scene that asks
// for the banner, so it must be up there.
TEST(EveryScene, NoControlUnderTheBanner) {
  eng::Debug::SetEcho(false);
  bool menuBanner = false;
  for (const std::string& name : eng::SceneManager::RegisteredNames()) {
    SCOPED_TRACE(name);
    eng::AppOptions options;
    options.headless = true;
    options.scene = name;
    eng::HeadlessApp app(options);
    std::vector<std::string> under;
    app.SetDriver([&](eng::HeadlessApp& a) {
      a.StepFrame();
      if (game::AdsManager* ads = game::AdsManager::Instance.get()) ads->UseProvider("house");
      for (int i = 0; i < kFrames; ++i) {
        a.StepFrame();
        bool up = false;
        for (const std::string& c : ControlsUnderTheBanner(up))
          if (std::find(under.begin(), under.end(), c) == under.end()) under.push_back(c);
        if (up && eng::SceneManager::ActiveSceneName() == game::SceneNames::kMain) menuBanner = true;
      }
      return eng::AppOptions::kExitOk;
    });
    EXPECT_EQ(app.Run(), eng::AppOptions::kExitOk);
    for (const std::string& c : under) ADD_FAILURE() << "under the banner: " << c;
  }
  EXPECT_TRUE(menuBanner) << "the menu never put its banner up";
}

}  // namespace
