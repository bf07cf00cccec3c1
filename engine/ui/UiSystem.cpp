/*
 * Turns touches, mouse and keys into pointer events, focus moves and text edits, and sends
 * scripted clicks down the same path. PrepareFrame lays out the root canvases and flattens their
 * trees into items_, parents before children and lower canvases first. Raycasts, focus moves and
 * reach tests read that list, so it has to be rebuilt before they can see a change in layout.
 * BeginFrame handles pointers, then keys, then the number pad, which reacts to the edit the first
 * two started or ended.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/OnScreenKeypad.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

namespace eng {
namespace {

UiSystem* g_current = nullptr;

// Canvas position = k * laid-out position + o (the local scales on the way down).
struct Affine {
  glm::vec2 k{1.f}, o{0.f};
  glm::vec2 Apply(glm::vec2 p) const { return k * p + o; }
  UiRect Apply(const UiRect& r) const {
    // A negative scale swaps the corners, so min and max are taken afresh: with k = -1, the range
    // 0 to 10 becomes -10 to 0.
    const glm::vec2 a = Apply(r.min()), b = Apply(r.max());
    return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
  }
};

struct Walker {
  std::vector<UiDrawItem>& out;
  const std::set<const SceneObject*>& clippers;
  Canvas* canvas;

  // The transform and clip are passed by value, so what one branch changes does not reach its
  // siblings. An object without a RectTransform hands its parent's rectangle on to its children.
  void Walk(SceneObject& o, const UiRect& parentRect, Affine m, UiRect clip, bool clipped, int depth) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    UiDrawItem item;
    item.object = &o;
    item.canvas = canvas;
    item.depth = depth;
    item.rect = RectTransform::Of(o);
    UiRect layout = parentRect;
    // The root takes the canvas rectangle as it is; its own local scale is not applied.
    if (depth == 0) {
      layout = canvas->rect();
    } else if (item.rect) {
      layout = item.rect->GetWorldRect();
      const glm::vec2 s(o.transform().localScale());
      if (s != glm::vec2(1.f)) {
        const glm::vec2 pv = layout.min() + layout.size() * item.rect->pivot;
        // Scales about the pivot: p becomes s * p + pivot * (1 - s), then goes through the outer
        // transform. With s = 0.5 and an element from 100 to 200 pivoted at its middle, k is 0.5
        // and o is 75, so it is drawn from 125 to 175.
        m = {m.k * s, m.k * pv * (glm::vec2(1.f) - s) + m.o};
      }
    }
    item.drawn = m.Apply(layout);
    if (Graphic* g = o.GetComponent<Graphic>(); g && g->enabled()) item.graphic = g;
    item.clip = clip;
    item.clipped = clipped;
    out.push_back(item);
    // Comes after the push, so a clipping object limits its descendants but not its own item.
    // Nested clips can only shrink the visible area.
    if (clippers.count(&o)) {
      clip = clipped ? clip.Intersect(item.drawn) : item.drawn;
      clipped = true;
    }
    for (Transform* c : o.transform().children()) Walk(c->gameObject(), layout, m, clip, clipped, depth + 1);
  }
};

// The object named in a "hidden" reason: the outermost switched-off one.
const SceneObject* InactiveAncestor(const SceneObject& o) {
  const SceneObject* found = nullptr;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) found = &t->gameObject();
  return found;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

UiSystem::UiSystem() { g_current = this; }
UiSystem::~UiSystem() {
  // A system created later may have taken the place already; destroying the older one must not
  // clear it.
  if (g_current == this) g_current = nullptr;
}
UiSystem* UiSystem::Current() { return g_current; }

void UiSystem::SetScreenSize(glm::ivec2 px) { Canvas::SetScreenSize(px); }
glm::ivec2 UiSystem::screenSize() const { return Canvas::screenSize(); }

void UiSystem::SceneWillUnload(Scene&) {
  // Presses, drags and hover are dropped without up, end or exit events, whichever scene they
  // belong to.
  pointers_.clear();
  hover_ = nullptr;
  focus_ = nullptr;
  items_.clear();
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::Enabled()) {
    const SceneObject& o = c->gameObject();
    // Nested canvases are left out because the walk from their root reaches them; listing them too
    // would put their objects in the draw list twice.
    if (c->enabled() && o.activeInHierarchy() && !o.destroyPending() && c->isRootCanvas()) out.push_back(c);
  }
  // Stable, so canvases of equal sortOrder keep the order Canvas::Enabled gives and do not swap
  // places between frames.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void UiSystem::BuildDrawList(const std::vector<Canvas*>& canvases) {
  items_.clear();
  std::set<const SceneObject*> clippers;
  for (Canvas* c : canvases)
    for (RectMask2D* m : c->gameObject().GetComponentsInChildren<RectMask2D>())
      if (m->enabled()) clippers.insert(&m->gameObject());
  // A scroll view clips at its viewport even without a RectMask2D. This relies on PrepareFrame
  // having refilled scrolls_ first.
  for (const Ref<ScrollRect>& s : scrolls_)
    if (RectTransform* v = s ? s->viewRect() : nullptr) clippers.insert(&v->gameObject());
  for (Canvas* c : canvases) {
    Walker w{items_, clippers, c};
    w.Walk(c->gameObject(), c->rect(), Affine{}, UiRect{}, false, 0);
  }
}

const std::vector<UiDrawItem>& UiSystem::PrepareFrame() {
  // UI objects live under canvases: the listed ones, then only their subtrees.
  const std::vector<Canvas*> canvases = RootCanvases();
  // Layout settles the sizes first, the scroll views are then clamped against them, and only after
  // that does the draw list record the rectangles. In another order, the list could hold positions
  // from before the clamp.
  for (Canvas* c : canvases) UiLayout::Run(c->gameObject());
  scrolls_.clear();
  for (Canvas* c : canvases)
    for (ScrollRect* s : c->gameObject().GetComponentsInChildren<ScrollRect>())
      if (s->enabled()) {
        s->Clamp();
        scrolls_.push_back(s);
      }
  BuildDrawList(canvases);
  if (Selectable* f = focus_.get(); f && !f->isActiveAndEnabled()) SetFocus(nullptr);
  for (const UiDrawItem& it : items_)
    for (Selectable* s : it.object->GetComponents<Selectable>()) s->ApplyTint();
  return items_;
}

const UiDrawItem* UiSystem::Raycast(glm::vec2 px) const {
  // Later items lie on top, so the search runs from the back and the first match is the topmost.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    const UiDrawItem& d = *it;
    bool target = d.graphic && d.graphic->raycastTarget;
    if (!d.graphic) {
      // A control without a graphic still takes taps over its rect.
      const Selectable* s = d.object->GetComponent<Selectable>();
      target = s && s->enabled();
    }
    // A handler may have switched the object off since the list was built, so its active state is
    // asked again.
    if (!target || d.drawn.empty() || !d.object->activeInHierarchy()) continue;
    const glm::vec2 p = d.canvas->ScreenToCanvas(px);
    if (!d.drawn.Contains(p) || (d.clipped && !d.clip.Contains(p))) continue;
    return &d;
  }
  return nullptr;
}

UiBehaviour* UiSystem::FindHandler(SceneObject* o, EventKind kind) {
  for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* b = dynamic_cast<UiBehaviour*>(c.get());
      // A disabled behaviour does not swallow the event: the search goes on to the object's other
      // components and then to its parents.
      if (!b || !b->isActiveAndEnabled()) continue;
      const bool wants = kind == EventKind::Press ? b->WantsPress() : kind == EventKind::Drag ? b->WantsDrag() : b->WantsScroll();
      if (wants) return b;
    }
  }
  return nullptr;
}

PointerEventData UiSystem::EventFor(int id, const Pointer& p, glm::vec2 delta) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = p.pos;
  e.pressPosition = p.pressPos;
  e.delta = delta;
  e.dragging = p.dragging;
  return e;
}

// --- pointers ---

void UiSystem::PointerDown(int id, glm::vec2 px) {
  Pointer& p = pointers_[id];
  // A second press under the same id starts afresh; what the old record held gets no up or end
  // event.
  p = Pointer{};
  p.pos = p.pressPos = px;
  const UiDrawItem* hit = Raycast(px);
  UiBehaviour* press = hit ? FindHandler(hit->object, EventKind::Press) : nullptr;
  // Scripted taps leave these flags alone. PressFocused relies on that: ReadKeys sets padPress_
  // just before a synthetic tap, and UpdateKeypad reads it afterwards.
  if (id != PointerEventData::kSynthetic) {
    lastPressTouch_ = id >= 0;
    padPress_ = false;
  }
  // A tap anywhere but on the field being edited (or the number pad typing into it) ends its edit.
  const OnScreenKeypad* pad = keypad();
  const bool onPad = pad && hit && pad->Contains(*hit->object);
  if (InputField* f = InputField::Focused(); f && f != press && !onPad) f->DeactivateInputField();
  SetFocus(nullptr);  // keyboard focus shows only while keys are used
  p.press = press;
  p.drag = hit ? FindHandler(hit->object, EventKind::Drag) : nullptr;
  p.eligibleForClick = press != nullptr;
  const float scale = hit ? hit->canvas->scaleFactor() : 1.f;
  // The threshold is in canvas units and is compared in pixels: 10 units at a scale of 1.5 need 15
  // pixels of movement.
  p.thresholdPx = dragThreshold * scale;
  if (press) press->OnPointerDown(EventFor(id, p));
}

void UiSystem::PointerMove(int id, glm::vec2 px) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  const glm::vec2 delta = px - p.pos;
  p.pos = px;
  UiBehaviour* drag = p.drag.get();
  // Measured from the press position, so slow movement adds up over several events. Once begun, a
  // drag stays one even if the pointer returns.
  if (!p.dragging && drag && glm::length(px - p.pressPos) >= p.thresholdPx) {
    p.dragging = true;
    // When another behaviour takes over the drag, the pressed one is released and loses its click.
    // A behaviour that handles both keeps its press and can still be clicked on release.
    if (UiBehaviour* press = p.press.get(); press && press != drag) {
      press->OnPointerUp(EventFor(id, p));
      p.press = nullptr;
      p.eligibleForClick = false;
    }
    drag->OnBeginDrag(EventFor(id, p));
  }
  // The first OnDrag follows OnBeginDrag in the same call and carries only the latest step: with a
  // threshold of 10 and straight moves of 6 and 5 pixels, its delta is 5.
  if (p.dragging && drag && delta != glm::vec2(0.f)) drag->OnDrag(EventFor(id, p, delta));
}

void UiSystem::PointerUp(int id, glm::vec2 px, bool canceled) {
  if (!pointers_.count(id)) return;
  // The release position counts as a movement first, so a quick flick can still start a drag and
  // give up its click.
  PointerMove(id, px);
  // Copied and erased before the up and click handlers run, so they may change pointers_, for
  // example by unloading a scene, without disturbing this release.
  const Pointer p = pointers_[id];
  pointers_.erase(id);
  if (UiBehaviour* press = p.press.get()) {
    press->OnPointerUp(EventFor(id, p));
    if (p.eligibleForClick && !canceled) {
      // A click needs the release to resolve to the same handler as the press. The test runs after
      // OnPointerUp, which may have disabled or hidden it.
      const UiDrawItem* hit = Raycast(px);
      if (hit && FindHandler(hit->object, EventKind::Press) == press && press->isActiveAndEnabled())
        press->OnPointerClick(EventFor(id, p));
    }
  }
  // A cancelled drag is ended too, so a behaviour that saw OnBeginDrag is not left dragging.
  if (UiBehaviour* drag = p.drag.get(); drag && p.dragging) drag->OnEndDrag(EventFor(id, p));
}

void UiSystem::ReadPointers() {
  const auto& touches = Input::touches();
  for (const Touch& t : touches) {
    const bool known = pointers_.count(t.fingerId) > 0;
    switch (t.phase) {
      case TouchPhase::Began:
        if (!pointerBlocked_) PointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (known) PointerMove(t.fingerId, t.position);
        else if (!pointerBlocked_) PointerDown(t.fingerId, t.position);  // its start was missed
        break;
      case TouchPhase::Ended:
        // A tap that began and ended between two frames still counts.
        if (!known && !pointerBlocked_) PointerDown(t.fingerId, t.position);
        // If the pointer was blocked and the finger is unknown, this returns at once.
        PointerUp(t.fingerId, t.position);
        break;
      case TouchPhase::Canceled: PointerUp(t.fingerId, t.position, true); break;
    }
  }
  // Fingers that vanished without an end.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // PointerUp erases this entry, so the id is saved and the iterator moved on beforehand.
    const int id = it->first;
    ++it;
    // Negative ids are the mouse and scripted taps, which never appear in the touch list.
    if (id < 0) continue;
    if (std::none_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; }))
      PointerUp(id, pointers_[id].pos, true);
  }

  // The mouse, unless fingers are down (a platform may mirror touches as mouse events).
  const bool mouseActive = touches.empty();
  const glm::vec2 m = Input::mousePosition();
  if (mouseActive) {
    // Blocking stops new presses, the wheel and hover; a press already under way still moves and
    // ends. A button pressed and released within one frame passes both tests and makes a click.
    if (Input::GetMouseButtonDown(0) && !pointerBlocked_) PointerDown(PointerEventData::kMouse, m);
    // The second condition ends a press whose release went unseen, such as one that happened while
    // touches kept the mouse from being read.
    if (Input::GetMouseButtonUp(0) || (!Input::GetMouseButton(0) && pointers_.count(PointerEventData::kMouse)))
      PointerUp(PointerEventData::kMouse, m);
    else PointerMove(PointerEventData::kMouse, m);
    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel != glm::vec2(0.f) && !pointerBlocked_)
      if (const UiDrawItem* hit = Raycast(m))
        if (UiBehaviour* s = FindHandler(hit->object, EventKind::Scroll)) {
          PointerEventData e;
          e.pointerId = PointerEventData::kMouse;
          e.position = m;
          e.scrollDelta = wheel;
          s->OnScroll(e);
        }
  }
  UpdateHover(mouseActive && !pointerBlocked_);
}

void UiSystem::UpdateHover(bool mouseActive) {
  UiBehaviour* now = nullptr;
  // With the mouse inactive the target stays null, so whatever was hovered gets its exit event.
  if (mouseActive)
    if (const UiDrawItem* hit = Raycast(Input::mousePosition())) now = FindHandler(hit->object, EventKind::Press);
  UiBehaviour* was = hover_.get();
  if (now == was) return;
  PointerEventData e;
  e.pointerId = PointerEventData::kMouse;
  e.position = Input::mousePosition();
  if (was) was->OnPointerExit(e);
  if (now) now->OnPointerEnter(e);
  hover_ = now;
}

// --- keys ---

void UiSystem::ReadKeys() {
  // While a field is being edited it takes all keys: every path in this block returns, so none
  // reaches navigation, prompts or the back action.
  if (InputField* f = InputField::Focused()) {
    if (!f->IsInteractable()) {
      f->DeactivateInputField();
      return;
    }
    f->TypeText(Input::inputString());
    // Typing may itself have ended the edit, and the keys below must not act on a field that has
    // let go.
    if (!f->isFocused()) return;
    if (OnScreenKeypad* pad = keypad(); pad && padPress_) {
      // A gamepad types on the number pad: the d-pad picks a key, A presses it, B ends.
      glm::vec2 dir(0.f);
      if (Input::GetKeyDown(KeyCode::JoystickUp)) dir = {0.f, 1.f};
      else if (Input::GetKeyDown(KeyCode::JoystickDown)) dir = {0.f, -1.f};
      else if (Input::GetKeyDown(KeyCode::JoystickLeft)) dir = {-1.f, 0.f};
      else if (Input::GetKeyDown(KeyCode::JoystickRight)) dir = {1.f, 0.f};
      const Selectable* cur = focus_.get();
      const bool onPad = cur && pad->Contains(cur->gameObject());
      // The first d-pad step or A only puts the focus on "1"; it types nothing until pressed
      // again.
      if (!onPad && (dir != glm::vec2(0.f) || Input::GetKeyDown(KeyCode::JoystickA))) {
        SetFocus(pad->KeyButton("1"));
        return;
      }
      if (dir != glm::vec2(0.f)) Navigate(dir, pad);
      if (Input::GetKeyDown(KeyCode::JoystickA)) {
        PressFocused();
        return;  // the pad's A arrives as Return too: it is no end of the edit here
      }
      if (Input::GetKeyDown(KeyCode::JoystickB)) {
        f->DeactivateInputField();
        return;
      }
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) f->Backspace();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) f->MoveCaret(-1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) f->MoveCaret(1);
    // The gamepad buttons get here only when the number pad is not in gamepad use; otherwise the
    // block above has already returned.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickA) ||
        Input::GetKeyDown(KeyCode::JoystickB))
      f->DeactivateInputField();
    return;
  }
  // The back key first: a panel it closes takes the rest of this frame's keys with it.
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickB) || Input::GetKeyDown(KeyCode::JoystickStart)) {
    PressBack();
    return;
  }
  glm::vec2 dir(0.f);
  if (Input::GetKeyDown(KeyCode::JoystickUp)) dir = {0.f, 1.f};
  else if (Input::GetKeyDown(KeyCode::JoystickDown)) dir = {0.f, -1.f};
  else if (Input::GetKeyDown(KeyCode::JoystickLeft)) dir = {-1.f, 0.f};
  else if (Input::GetKeyDown(KeyCode::JoystickRight)) dir = {1.f, 0.f};
  else if (!Input::movementKeysClaimed() || PanelOpen()) {
    // Arrow keys move the focus only while the movement keys are unclaimed or a panel is open; the
    // d-pad above has no such limit.
    if (Input::GetKeyDown(KeyCode::UpArrow)) dir = {0.f, 1.f};
    else if (Input::GetKeyDown(KeyCode::DownArrow)) dir = {0.f, -1.f};
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) dir = {-1.f, 0.f};
    else if (Input::GetKeyDown(KeyCode::RightArrow)) dir = {1.f, 0.f};
  }
  if (dir != glm::vec2(0.f)) Navigate(dir);
  if (Input::GetKeyDown(KeyCode::Tab)) Cycle(Input::GetKey(KeyCode::LeftShift) ? -1 : 1);
  const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::JoystickA);
  if (confirm || Input::GetKeyDown(KeyCode::E)) {
    // The prompt goes first, and the focused control is pressed only if that fails. E works for
    // prompts alone, while Return and gamepad A do both. An open panel makes PressPrompt fail, so
    // there they press the focus.
    if (!PressPrompt() && confirm) {
    // Gamepad A on a number field brings the number pad, as a finger does.
    padPress_ = Input::GetKeyDown(KeyCode::JoystickA);
    PressFocused();
  }
  }
}

KeyTarget* UiSystem::TopmostKeyTarget(KeyRole role) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    KeyTarget* k = it->object->GetComponent<KeyTarget>();
    if (k && k->role == role && k->isActiveAndEnabled()) return k;
  }
  return nullptr;
}

bool UiSystem::PanelOpen() const { return TopmostKeyTarget(KeyRole::Close) != nullptr; }

bool UiSystem::PressTarget(KeyTarget* target) {
  Button* b = target ? target->gameObject().GetComponent<Button>() : nullptr;
  if (!b) {
    lastFailure_ = target ? "the key target " + Quoted(target->gameObject().name()) + " has no Button" : "no key target is shown";
    return false;
  }
  const ClickResult r = TryClick(*b);
  // An empty reason marks success, so text from an earlier failure does not linger.
  lastFailure_ = r ? std::string() : Quoted(target->gameObject().name()) + " cannot be pressed: " + r.why;
  return r.ok;
}

bool UiSystem::PressBack() {
  // Target lookup and reach test both read items_, so the list is rebuilt here for calls that come
  // outside BeginFrame or after a change within it.
  PrepareFrame();
  KeyTarget* target = TopmostKeyTarget(KeyRole::Close);
  if (!target) {
    // Time already stopped by something that takes no back key (a panel the
    // player must answer): pausing over it would start time again on resume.
    if (Time::timeScale == 0.f) {
      lastFailure_ = "the game is stopped and no panel answers the back key";
      return false;
    }
    target = TopmostKeyTarget(KeyRole::WhenNothingOpen);
  }
  return PressTarget(target);
}

bool UiSystem::PressPrompt() {
  PrepareFrame();
  if (PanelOpen()) {
    lastFailure_ = "a panel is open";
    return false;
  }
  return PressTarget(TopmostKeyTarget(KeyRole::Prompt));
}

const UiDrawItem* UiSystem::focusRingItem() const {
  const Selectable* s = focus_.get();
  // A covered or scrolled-out control shows no ring but keeps the focus, so the ring returns once
  // it can be reached again.
  if (!s || !ReachIn(*s, nullptr)) return nullptr;
  return ItemOf(&s->gameObject());
}

Selectable* UiSystem::focused() const { return focus_.get(); }

void UiSystem::SetFocus(Selectable* s) {
  // The old control is deselected before the new one is selected; setting the same one again does
  // not flicker it off.
  if (Selectable* old = focus_.get(); old && old != s) old->SetSelected(false);
  focus_ = s;
  if (s) s->SetSelected(true);
}

void UiSystem::Navigate(glm::vec2 dir, const OnScreenKeypad* within) {
  struct Candidate {
    Selectable* s;
    glm::vec2 center;
  };
  std::vector<Candidate> reachable;
  for (const UiDrawItem& it : items_)
    for (Selectable* s : it.object->GetComponents<Selectable>())
      if ((!within || within->Contains(*it.object)) && ReachIn(*s, nullptr))
        reachable.push_back({s, it.canvas->CanvasToScreen(it.drawn.center())});
  if (reachable.empty()) return;

  Selectable* cur = focus_.get();
  const auto curIt = std::find_if(reachable.begin(), reachable.end(), [&](const Candidate& c) { return c.s == cur; });
  // Also taken when the focused control has become unreachable, so navigation starts over instead
  // of measuring from something hidden.
  if (curIt == reachable.end()) {
    // Nothing focused yet: in an open panel, start on its close button (the
    // safe choice: Resume, Stay, Close); else at the top-left control.
    if (KeyTarget* k = TopmostKeyTarget(KeyRole::Close))
      if (Button* b = k->gameObject().GetComponent<Button>();
          b && std::any_of(reachable.begin(), reachable.end(), [b](const Candidate& c) { return c.s == b; })) {
        SetFocus(b);
        return;
      }
    const auto first = std::min_element(reachable.begin(), reachable.end(), [](const Candidate& a, const Candidate& b) {
      return a.center.y != b.center.y ? a.center.y < b.center.y : a.center.x < b.center.x;
    });
    SetFocus(first->s);
    return;
  }
  // Nearest that way, favouring ones straight ahead: the largest
  // along / distance^2 among those ahead. Screen pixels have y down.
  const glm::vec2 way(dir.x, -dir.y);
  Selectable* best = nullptr;
  float bestScore = 0.f;
  for (const Candidate& c : reachable) {
    if (c.s == cur) continue;
    const glm::vec2 d = c.center - curIt->center;
    const float along = glm::dot(d, way);
    // Leaves out controls beside or behind, and also a centre equal to the current one, which
    // would make the division below 0 / 0.
    if (along <= 0.f) continue;
    // A control 100 pixels straight ahead scores 100 / 10000 = 0.01. One 60 ahead and 60 aside is
    // nearer but scores 60 / 7200, about 0.0083, and loses.
    const float score = along / glm::dot(d, d);
    if (score > bestScore) {
      bestScore = score;
      best = c.s;
    }
  }
  // With nothing that way the focus stays put; unlike Cycle, this does not wrap around.
  if (best) SetFocus(best);
}

void UiSystem::Cycle(int step) {
  // Reading order: top to bottom, then left to right (screen pixels, y down).
  struct Candidate {
    Selectable* s;
    glm::vec2 center;
  };
  std::vector<Candidate> reachable;
  for (const UiDrawItem& it : items_)
    for (Selectable* s : it.object->GetComponents<Selectable>())
      if (ReachIn(*s, nullptr)) reachable.push_back({s, it.canvas->CanvasToScreen(it.drawn.center())});
  if (reachable.empty()) return;
  std::stable_sort(reachable.begin(), reachable.end(), [](const Candidate& a, const Candidate& b) {
    return a.center.y != b.center.y ? a.center.y < b.center.y : a.center.x < b.center.x;
  });
  const int n = static_cast<int>(reachable.size());
  const auto cur = std::find_if(reachable.begin(), reachable.end(), [&](const Candidate& c) { return c.s == focus_.get(); });
  // Without a current control, a forward step starts from -1 and lands on the first, a backward
  // one starts from 0 and wraps to the last.
  const int at = cur == reachable.end() ? (step > 0 ? -1 : 0) : static_cast<int>(cur - reachable.begin());
  // Adding n undoes C++'s negative remainder: with four controls, stepping back from 0 gives -1,
  // then 3.
  SetFocus(reachable[static_cast<std::size_t>(((at + step) % n + n) % n)].s);
}

void UiSystem::PressFocused() {
  Selectable* s = focus_.get();
  if (!s) return;
  glm::vec2 px;
  // Checked anew because the control may have been covered or disabled since it got the focus;
  // then nothing is pressed.
  if (!ReachIn(*s, &px)) return;
  PointerDown(PointerEventData::kSynthetic, px);
  PointerUp(PointerEventData::kSynthetic, px);
  if (s->isActiveAndEnabled()) SetFocus(s);  // the tap cleared it; keys keep it
}

OnScreenKeypad* UiSystem::keypad() const {
  OnScreenKeypad* k = keypad_.get();
  return k && k->isOpen() ? k : nullptr;
}

void UiSystem::UpdateKeypad() {
  InputField* f = InputField::Focused();
  // editing_ holds the field seen at the last update, so a difference means an edit began, ended
  // or moved to another field.
  const bool newEdit = f != editing_.get();
  InputField* ended = newEdit ? editing_.get() : nullptr;
  editing_ = f;
  // An edit typed on the pad by a gamepad ends with the focus back on its field.
  if (ended && padPress_ && keypad() && !f && ended->isActiveAndEnabled()) SetFocus(ended);
  OnScreenKeypad* k = keypad_.get();
  if (!newEdit) {
    if (!f && k && k->isOpen()) k->Close();  // an edit that ended: a field switched off, the scene going
    return;
  }
  const bool numeric = f && f->contentType != ContentType::Standard;
  // The pad opens only for a numeric field, and only if touch entry is set, the last real press
  // was a finger, or a gamepad started the edit. A mouse click on the field closes an open pad
  // instead, unless touch entry is set.
  if (!numeric || !(touchTextEntry || lastPressTouch_ || padPress_)) {
    if (k && k->isOpen()) k->Close();
    return;
  }
  // Created on first need and kept after closing, so later edits open the same pad.
  if (!k) keypad_ = k = OnScreenKeypad::Create();
  k->Open(*f);
}

void UiSystem::BeginFrame() {
  PrepareFrame();
  ReadPointers();
  ReadKeys();
  UpdateKeypad();
  // Unscaled time keeps scroll views moving while the game is stopped with a time scale of 0.
  for (const Ref<ScrollRect>& s : scrolls_)
    if (s && s->isActiveAndEnabled()) s->Tick(Time::unscaledDeltaTime);
  // Tints once more, since the input handled above may have changed hover, press or focus after
  // PrepareFrame did it.
  for (const UiDrawItem& it : items_)
    for (Selectable* s : it.object->GetComponents<Selectable>()) s->ApplyTint();
}

// --- scripted input ---

const UiDrawItem* UiSystem::ItemOf(const SceneObject* o) const {
  for (const UiDrawItem& it : items_)
    if (it.object == o) return &it;
  return nullptr;
}

ClickResult UiSystem::ReachIn(const Selectable& s, glm::vec2* centerPx) const {
  const SceneObject& o = s.gameObject();
  // The tests run from general to specific, so the reason names the first obstacle. They judge by
  // items_, which the caller must have brought up to date.
  if (!o.activeInHierarchy()) {
    const SceneObject* off = InactiveAncestor(o);
    return {false, off == &o || !off ? std::string("hidden: it is inactive") : "hidden: " + Quoted(off->name()) + " is inactive"};
  }
  if (!s.enabled()) return {false, "its " + s.TypeName() + " component is disabled"};
  if (!s.interactable) return {false, "not interactable"};
  const Canvas* canvas = Canvas::RootOf(o);
  if (!canvas) return {false, "hidden: not under a Canvas"};
  if (!canvas->enabled()) return {false, "hidden: its Canvas is disabled"};
  const UiDrawItem* item = ItemOf(&o);
  // Happens, for instance, to an object waiting to be destroyed, which the walk leaves out.
  if (!item) return {false, "hidden: not drawn"};
  if (item->drawn.empty()) return {false, "hidden: it has no size"};
  const glm::vec2 center = item->drawn.center();
  // Only the centre counts: a control still partly in view is refused once its centre leaves the
  // clip area.
  if (item->clipped && !item->clip.Contains(center)) return {false, "scrolled out of view"};
  if (!canvas->rect().Contains(center)) return {false, "off screen"};
  const glm::vec2 px = canvas->CanvasToScreen(center);
  const UiDrawItem* hit = Raycast(px);
  // Uses the same raycast and handler search as a real tap, so a label or icon on top does no harm
  // as long as the press climbs to this control.
  if (hit && FindHandler(hit->object, EventKind::Press) == &s) {
    if (centerPx) *centerPx = px;
    return {true, ""};
  }
  if (!hit) return {false, "nothing takes a tap there (no raycast target)"};
  return {false, "covered by " + Quoted(hit->object->name())};
}

ClickResult UiSystem::Reach(const Selectable& s) {
  PrepareFrame();
  return ReachIn(s, nullptr);
}

ClickResult UiSystem::TryClick(Button& b) {
  PrepareFrame();
  glm::vec2 px;
  ClickResult r = ReachIn(b, &px);
  if (!r) return r;
  PointerDown(PointerEventData::kSynthetic, px);
  PointerUp(PointerEventData::kSynthetic, px);
  // Reports that the tap was delivered, not what the handler did with it. `b` is not touched
  // again, as its own click may have destroyed it.
  return r;
}

bool UiSystem::TypeInto(InputField& f, const std::string& text) {
  PrepareFrame();
  glm::vec2 px;
  const ClickResult r = ReachIn(f, &px);
  // Holds the reason on failure and is empty on success.
  lastFailure_ = r.why;
  if (!r) return false;
  // The tap gives the field its focus just as a user's would, and ends any edit going on in
  // another field.
  PointerDown(PointerEventData::kSynthetic, px);
  PointerUp(PointerEventData::kSynthetic, px);
  if (!f.isFocused()) {
    lastFailure_ = "the field did not take the focus";
    return false;
  }
  if (!f.text.empty()) f.Backspace();  // the focus selected it all: clear it
  f.TypeText(text);
  // Ends the edit at once, so the field does not go on taking the keys of later frames.
  f.DeactivateInputField();
  return true;
}

}  // namespace eng
