// Every registered scene, built and run the way the game runs it headless:
// 120 frames without an engine fault line, and every control's bound
// operation found on its target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/autoplay/InvariantChecker.h"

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
