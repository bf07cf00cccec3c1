/*
 * Builds test scenes in code: one function per scene creates its objects, attaches probes and sets
 * their starting state, and Register hands the functions to SceneManager by name. The UI controls
 * report to a single ClickProbe through bindings that name component and operation as strings, so
 * these must match the names ClickProbe reflects. The asynchronous pair works across two scenes,
 * with the loader's probe asking for the other scene by its registered name.
 */
#include "engine/scenario/testscenes/EngineTestScenes.h"

#include <atomic>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/scenario/testscenes/AsyncLoadProbe.h"
#include "engine/scenario/testscenes/ClickProbe.h"
#include "engine/scenario/testscenes/HookProbe.h"
#include "engine/scenario/testscenes/KeepAliveProbe.h"
#include "engine/scenario/testscenes/KeyProbe.h"
#include "engine/scenario/testscenes/LoadJobProbe.h"
#include "engine/scenario/testscenes/RoutineProbe.h"
#include "engine/scenario/testscenes/StoreProbe.h"
#include "engine/scenario/testscenes/SwitchProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

void BuildLifecycle(Scene& s) {
  // The string is static and may still hold hooks noted earlier, so it is emptied before the first
  // probe is added.
  HookProbe::order.clear();
  s.CreateObject("First")->AddComponent<HookProbe>();
  s.CreateObject("Second")->AddComponent<HookProbe>();
  SceneObject* late = s.CreateObject("Late");
  late->AddComponent<HookProbe>();
  s.CreateObject("LateChild", late)->AddComponent<HookProbe>();
  // SwitchProbe gets Late as its target, so a scenario can turn it back on with SwitchOn.
  late->SetActive(false);
  s.CreateObject("Switch")->AddComponent<SwitchProbe>()->target = late;
}

void BuildRoutines(Scene& s) { s.CreateObject("Timer")->AddComponent<RoutineProbe>(); }

void BuildStore(Scene& s) {
  s.CreateObject("Visitor")->AddComponent<StoreProbe>();
  // A keeper from an earlier visit outlives its scene; creating another would add a second
  // subscriber counting the same loads.
  if (!SceneObject::FindObjectOfType<KeepAliveProbe>(true)) {
    SceneObject* keeper = s.CreateObject("Keeper");
    keeper->SetTag("Keeper");
    keeper->AddComponent<KeepAliveProbe>();
  }
}

void BuildInput(Scene& s) { s.CreateObject("Keys")->AddComponent<KeyProbe>(); }

// --- UI: controls a player can and cannot press ---

SceneObject* Rect(Scene& s, const std::string& name, SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
  SceneObject* o = s.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, size);
  return o;
}

SceneObject* Label(Scene& s, SceneObject* parent, const std::string& text) {
  SceneObject* o = s.CreateObject("Label", parent);
  o->AddComponent<RectTransform>()->StretchToParent();
  Text* t = o->AddComponent<Text>();
  t->text = text;
  // The label stretches over its whole control, so it must not take the presses meant for the
  // control beneath.
  t->raycastTarget = false;
  return o;
}

Button* MakeButton(Scene& s, const std::string& name, SceneObject* parent, glm::vec2 pos, SceneObject* probe) {
  SceneObject* o = Rect(s, name, parent, pos, {300.f, 120.f});
  o->AddComponent<Image>();
  Button* b = o->AddComponent<Button>();
  // The bound argument is the button's own name, so lastClicked tells which button was pressed.
  b->onClick.AddBinding(probe, "ClickProbe", "Count", Value(name));
  Label(s, o, name);
  return b;
}

InputField* MakeField(Scene& s, const std::string& name, SceneObject* parent, glm::vec2 pos, SceneObject* probe) {
  SceneObject* o = Rect(s, name, parent, pos, {500.f, 100.f});
  o->AddComponent<Image>();
  InputField* f = o->AddComponent<InputField>();
  f->textComponent = Label(s, o, "")->GetComponent<Text>();
  f->onEndEdit.AddBinding(probe, "ClickProbe", "Typed");
  return f;
}

void BuildUi(Scene& s) {
  SceneObject* probe = s.CreateObject("Probe");
  probe->AddComponent<ClickProbe>();

  SceneObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  MakeButton(s, "Ok", canvas, {-600.f, 300.f}, probe);
  MakeButton(s, "Hidden", canvas, {-600.f, 100.f}, probe)->gameObject().SetActive(false);
  SceneObject* closed = Rect(s, "ClosedPanel", canvas, {-600.f, -100.f}, {400.f, 200.f});
  MakeButton(s, "InClosedPanel", closed, {0.f, 0.f}, probe);
  // Unlike Hidden, this button stays active itself and only its parent is off, which is a separate
  // case.
  closed->SetActive(false);
  MakeButton(s, "Locked", canvas, {0.f, 300.f}, probe)->interactable = false;
  MakeButton(s, "Covered", canvas, {600.f, 300.f}, probe);
  // The cover is centred on the button and larger: it spans x 400 to 800 against the button's 450
  // to 750, leaving no edge to press.
  Rect(s, "Cover", canvas, {600.f, 300.f}, {400.f, 200.f})->AddComponent<Image>();
  MakeButton(s, "UnderPopup", canvas, {600.f, -100.f}, probe);
  MakeField(s, "Name", canvas, {0.f, -100.f}, probe);
  MakeField(s, "Age", canvas, {0.f, -300.f}, probe)->contentType = ContentType::IntegerNumber;
  Rect(s, "Progress", canvas, {-600.f, -400.f}, {400.f, 40.f})->AddComponent<Image>()->fillAmount = 0.25f;

  SceneObject* overlay = s.CreateObject("Overlay");
  // Popup lies over UnderPopup from a second canvas, so here the covering depends on canvas order,
  // not on order within one canvas.
  overlay->AddComponent<Canvas>()->sortOrder = 1;
  overlay->AddComponent<RectTransform>();
  Rect(s, "Popup", overlay, {600.f, -100.f}, {400.f, 200.f})->AddComponent<Image>();
}

// --- asynchronous load ---

void BuildAsync(Scene& s) { s.CreateObject("Loader")->AddComponent<AsyncLoadProbe>(); }

void BuildAsyncTarget(Scene& s) {
  Ref<LoadJobProbe> probe = s.CreateObject("Loaded")->AddComponent<LoadJobProbe>();
  // Worker-thread work touches only its own data; the main thread applies it.
  struct Work {
    std::atomic<int> reports{0};
    // A plain int, unlike the counter, so it may be read only after the job function has returned.
    int result = 0;
  };
  // Both functions hold the shared pointer, so the data lasts until the later of them is released.
  auto work = std::make_shared<Work>();
  s.AddLoadJob(
      [work](const std::function<void(float)>& progress) {
        for (int step = 1; step <= 4; ++step) {
          // One step adds 2997 (142 full cycles of 21, then 15), so four steps leave 11988 in
          // result and 4 in reports.
          for (int i = 0; i < 1000; ++i) work->result += i % 7;
          progress(static_cast<float>(step) / 4.f);
          ++work->reports;
        }
      },
      [work, probe] {
        // The Ref reads as null if the probe has been destroyed by the time the result is applied.
        if (!probe) return;
        probe->jobApplied = true;
        probe->jobResult = work->result;
        probe->progressReports = work->reports.load();
      });
}

}  // namespace

void EngineTestScenes::Register() {
  SceneManager::Register("EngineTestLifecycle", BuildLifecycle);
  SceneManager::Register("EngineTestRoutines", BuildRoutines);
  SceneManager::Register("EngineTestStore", BuildStore);
  SceneManager::Register("EngineTestUi", BuildUi);
  SceneManager::Register("EngineTestInput", BuildInput);
  SceneManager::Register("EngineTestAsync", BuildAsync);
  // This name is also AsyncLoadProbe's default target, so the two must change together.
  SceneManager::Register("EngineTestAsyncTarget", BuildAsyncTarget);
}

}  // namespace eng
