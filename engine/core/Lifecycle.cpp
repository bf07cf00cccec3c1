/*
 * Delivers component hooks in order: Awake once, then OnEnable, Start before the first frame hook,
 * and finally OnDisable and OnDestroy. Attaching or activating fills shared lists of frame hooks
 * and pending starts, which RunStarts and the Run methods walk. Destruction is queued and carried
 * out by ProcessDestroys, which also compacts the hook lists, so it must not run while one of them
 * is being walked. Hooks can change the very lists being processed, hence the snapshots, moved
 * batches and null checks throughout.
 */
#include "engine/core/Lifecycle.h"

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {
namespace {

// A component's slot_[i] is its index in hooks[i], so the two must change together. A null entry
// is a removed component, and holes[i] tells ProcessDestroys that the list needs compacting.
struct Lists {
  std::array<std::vector<Component*>, 3> hooks;  // update, late update, fixed update
  std::array<bool, 3> holes{};
  std::vector<Ref<Component>> starts;
  std::vector<Ref<SceneObject>> destroyObjects;
  std::vector<Ref<Component>> destroyComponents;
};
Lists& L() {
  static Lists l;
  return l;
}
constexpr std::uint8_t kBits[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};

bool Live(const SceneObject& o) { return o.scene() && o.scene()->isLive(); }

}  // namespace

// Registration happens even for inactive objects; RunHook filters them each frame. Awake and
// OnEnable wait until Activated if the object is not yet active in a live scene.
void Lifecycle::Attached(Component* c) {
  Lists& l = L();
  for (int i = 0; i < 3; ++i)
    if (c->hooks_ & kBits[i]) {
      c->slot_[i] = static_cast<std::int32_t>(l.hooks[i].size());
      l.hooks[i].push_back(c);
    }
  SceneObject& o = *c->object_;
  if (o.activeInHierarchy() && Live(o) && !o.destroyPending()) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    ComponentEnabledChanged(c);
  }
}

// enabled_ is the wanted state and enabledNow_ the one already announced by a hook, so a call
// without a difference does nothing. The flag is set before the hook runs, so a nested call cannot
// deliver it twice.
void Lifecycle::ComponentEnabledChanged(Component* c) {
  SceneObject& o = *c->object_;
  if (c->destroyed_) return;
  if (c->enabled_ && !c->enabledNow_) {
    // Nothing is lost by returning here: Activated calls again once the object becomes active.
    if (!o.activeInHierarchy() || !Live(o) || !c->awoken_) return;
    c->enabledNow_ = true;
    c->OnEnable();
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      L().starts.push_back(Ref<Component>(c));
    }
  } else if (!c->enabled_ && c->enabledNow_) {
    c->enabledNow_ = false;
    c->OnDisable();
  }
}

// Handles this object's own components only; each child object needs its own call.
void Lifecycle::Activated(SceneObject* o) {
  if (!Live(*o) || o->destroyPending()) return;
  // Hooks may add components: walk a snapshot.
  std::vector<Component*> comps;
  for (auto& c : o->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->destroyed_ || !o->activeInHierarchy()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Awake may have deactivated the object, so its state is checked again.
    if (o->activeInHierarchy()) ComponentEnabledChanged(c);
  }
}

// enabled_ stays untouched, so reactivating the object enables the same components again. Routines
// stop even for components that were already disabled.
void Lifecycle::Deactivated(SceneObject* o) {
  std::vector<Component*> comps;
  for (auto& c : o->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->enabledNow_) {
      c->enabledNow_ = false;
      c->OnDisable();
    }
    Routines::StopAllOf(c);
  }
}

void Lifecycle::SceneWentLive(Scene& s) {
  // Must come first, as Activated ignores objects whose scene is not live.
  s.live_ = true;
  std::vector<SceneObject*> objs;
  for (auto& o : s.objects_) objs.push_back(o.get());
  std::vector<Ref<SceneObject>> refs(objs.begin(), objs.end());
  for (auto& r : refs)
    if (SceneObject* o = r.get())
      if (o->activeInHierarchy()) Activated(o);
}

// The whole subtree is marked at once, but only its top is queued, because DestroyNow takes the
// children along. An object already marked is not queued again.
void Lifecycle::QueueDestroy(SceneObject* o) {
  if (o->destroyPending_) return;
  std::vector<SceneObject*> stack{o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->destroyPending_ = true;
    for (Transform* c : x->transform().children()) stack.push_back(&c->gameObject());
  }
  L().destroyObjects.push_back(Ref<SceneObject>(o));
}

void Lifecycle::QueueDestroy(Component* c) {
  // An object cannot do without its transform, so destroying that destroys the object.
  if (c == &c->object_->transform()) {
    QueueDestroy(c->object_);
    return;
  }
  L().destroyComponents.push_back(Ref<Component>(c));
}

void Lifecycle::Unlist(Component* c) {
  Lists& l = L();
  for (int i = 0; i < 3; ++i)
    if (c->slot_[i] >= 0) {
      // Nulled rather than erased, so the other slots and a RunHook loop in progress keep their
      // indices.
      l.hooks[i][static_cast<std::size_t>(c->slot_[i])] = nullptr;
      c->slot_[i] = -1;
      l.holes[i] = true;
    }
}

namespace {
void Preorder(SceneObject* o, std::vector<SceneObject*>& out) {
  out.push_back(o);
  for (Transform* c : o->transform().children()) Preorder(&c->gameObject(), out);
}
}  // namespace

void Lifecycle::DestroyNow(SceneObject* root) {
  std::vector<SceneObject*> objs;
  Preorder(root, objs);
  std::vector<Ref<Component>> comps;
  for (SceneObject* o : objs)
    for (auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
  // Every OnDisable in the subtree runs before the first OnDestroy, so the teardown takes two
  // passes.
  for (auto& r : comps)
    if (Component* c = r.get())
      if (c->enabledNow_) {
        c->enabledNow_ = false;
        c->OnDisable();
      }
  for (auto& r : comps)
    if (Component* c = r.get()) {
      Routines::StopAllOf(c);
      // A component that never had Awake gets no OnDestroy either.
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
      Unlist(c);
    }
  Routines::Collect();
  // Detach the subtree from its parent, then free it children first.
  root->transform().DetachFromParent();
  Scene* scene = root->scene();
  // Reversed preorder puts each child before its parent.
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    auto owned = (*it)->scene()->Take(*it);
    (*it)->transform().children_.clear();
    owned.reset();
  }
  (void)scene;
}

void Lifecycle::ProcessDestroys() {
  Lists& l = L();
  // OnDisable and OnDestroy may queue more, so rounds repeat until both queues are empty. Moving
  // each batch out keeps such additions from disturbing the loop.
  while (!l.destroyObjects.empty() || !l.destroyComponents.empty()) {
    auto comps = std::move(l.destroyComponents);
    l.destroyComponents.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) {
        if (c->enabledNow_) {
          c->enabledNow_ = false;
          c->OnDisable();
        }
        Routines::StopAllOf(c);
        if (c->awoken_ && !c->destroyed_) {
          c->destroyed_ = true;
          c->OnDestroy();
        }
        c->destroyed_ = true;
        Unlist(c);
        Routines::Collect();
        auto& list = c->object_->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
          if (it->get() == c) {
            list.erase(it);
            break;
          }
      }
    auto objs = std::move(l.destroyObjects);
    l.destroyObjects.clear();
    for (auto& r : objs)
      if (SceneObject* o = r.get()) DestroyNow(o);
  }
  // Close the holes left in the hook lists.
  for (int i = 0; i < 3; ++i) {
    if (!l.holes[i]) continue;
    auto& v = l.hooks[i];
    std::size_t w = 0;
    // Survivors slide down in order and learn their new slot: [A, null, B] becomes [A, B], with
    // B's slot going from 2 to 1.
    for (std::size_t k = 0; k < v.size(); ++k)
      if (v[k]) {
        v[w] = v[k];
        v[w]->slot_[i] = static_cast<std::int32_t>(w);
        ++w;
      }
    v.resize(w);
    l.holes[i] = false;
  }
}

void Lifecycle::RunStarts() {
  Lists& l = L();
  // Components enabled by a Start are started in this same call, in a further batch.
  while (!l.starts.empty()) {
    auto batch = std::move(l.starts);
    l.starts.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      // Cleared even when Start is skipped, so a component disabled while waiting can queue again
      // when next enabled.
      c->inStartQueue_ = false;
      if (c->enabledNow_ && !c->started_ && !c->destroyed_) {
        c->started_ = true;
        c->Start();
      }
    }
  }
}

namespace {
template <int I, void (Component::*Hook)()>
void RunHook() {
  auto& v = L().hooks[I];
  const std::size_t n = v.size();  // components added meanwhile start next frame
  // Indexing is needed because a hook may attach components and make the vector reallocate, which
  // would invalidate iterators.
  for (std::size_t k = 0; k < n; ++k) {
    Component* c = v[k];
    if (c && c->isActiveAndEnabled() && c->started()) (c->*Hook)();
  }
}
}  // namespace

void Lifecycle::RunUpdate() { RunHook<0, &Component::Update>(); }
void Lifecycle::RunLateUpdate() { RunHook<1, &Component::LateUpdate>(); }
void Lifecycle::RunFixedUpdate() { RunHook<2, &Component::FixedUpdate>(); }

namespace {
// Calls `hook` on every enabled component of every active object of the loaded scenes.
void Broadcast(const std::function<void(Component&)>& hook) {
  for (Scene* s : SceneManager::LoadedScenes()) {
    std::vector<Ref<SceneObject>> objs;
    for (auto& o : s->objects()) objs.push_back(Ref<SceneObject>(o.get()));
    for (auto& r : objs)
      if (SceneObject* o = r.get())
        if (o->activeInHierarchy())
          Lifecycle::ForEachComponent(*o, [&](Component& c) {
            if (c.isActiveAndEnabled()) hook(c);
          });
  }
}
}  // namespace

// Components still waiting for Start are told too, unlike with the frame hooks.
void Lifecycle::BroadcastPause(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Lifecycle::BroadcastQuit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

void Lifecycle::ForEachComponent(SceneObject& o, const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> comps;
  for (auto& c : o.components_) comps.push_back(Ref<Component>(c.get()));
  for (auto& r : comps)
    if (Component* c = r.get())
      if (!c->destroyed_) fn(*c);
}

std::size_t Lifecycle::UpdateListSize() { return L().hooks[0].size(); }

// The hook lists stay, since registered components hold indices into them.
void Lifecycle::Reset() {
  Lists& l = L();
  l.starts.clear();
  l.destroyObjects.clear();
  l.destroyComponents.clear();
}

bool Lifecycle::Started(const Component* c) { return c->started_; }

}  // namespace eng
