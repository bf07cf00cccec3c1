#include "engine/core/SceneObject.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeIndex.h"

namespace eng {
namespace {

std::string Demangled(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : name;
  std::free(plain);
  return out;
}

// A component whose type no registration function listed: scenes, scenarios
// and bindings cannot name it, and its fields are not copied by Instantiate.
// One line per type and program, so the every-scene test and the autoplay
// bot fail on it without a flood.
void ReportUnregistered(const Component& c) {
  static std::set<std::type_index> reported;
  if (!reported.insert(std::type_index(typeid(c))).second) return;
  Debug::EngineLog("component type " + Demangled(typeid(c).name()) +
                   " is not registered: add ENG_REGISTER of it to its folder's registration function");
}

}  // namespace

namespace {
// Never destroyed: objects freed by exit handlers still leave them.
NameIndex& Names() {
  static auto* i = new NameIndex;
  return *i;
}
NameIndex& Tags() {
  static auto* i = new NameIndex;
  return *i;
}

// The first of `bucket` a walk of the loaded scenes would meet among those active
// and not pending destruction.
SceneObject* FirstActive(const NameIndex::Bucket* bucket) {
  SceneObject* best = nullptr;
  if (bucket)
    for (const NameIndex::Entry& e : *bucket) {
      SceneObject* o = e.object;
      if (o->activeInHierarchy() && !o->destroyPending() && SceneManager::IsLoaded(o->scene()) &&
          (!best || SceneOrder::Before(*o, *best)))
        best = o;
    }
  return best;
}

// The objects of `bucket` in the loaded scenes, not pending destruction (and
// active, unless `includeInactive`), in scene order.
std::vector<SceneObject*> InSceneOrder(const NameIndex::Bucket* bucket, bool includeInactive) {
  std::vector<SceneObject*> out;
  if (bucket)
    for (const NameIndex::Entry& e : *bucket) {
      SceneObject* o = e.object;
      if ((includeInactive || o->activeInHierarchy()) && !o->destroyPending() && SceneManager::IsLoaded(o->scene()))
        out.push_back(o);
    }
  std::sort(out.begin(), out.end(), [](const SceneObject* a, const SceneObject* b) { return SceneOrder::Before(*a, *b); });
  return out;
}
}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  Names().File(this, name_, nameSlot_);
  Tags().File(this, tag_, tagSlot_);
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  AttachComponent(std::move(t), TypeRegistry::Of<Transform>(), 0,
                  [](const Component& src) -> std::unique_ptr<Component> {
                    return std::make_unique<Transform>(static_cast<const Transform&>(src));
                  });
}

SceneObject::~SceneObject() {
  Names().Unfile(nameSlot_);
  Tags().Unfile(tagSlot_);
}

void SceneObject::SetName(std::string n) {
  name_ = std::move(n);
  Names().File(this, name_, nameSlot_);
}

void SceneObject::SetTag(std::string t) {
  tag_ = std::move(t);
  Tags().File(this, tag_, tagSlot_);
}

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
  Scene* s = parent ? parent->scene() : SceneManager::CreationTarget();
  return s->CreateObject(name, parent);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type, std::uint8_t hooks,
                                        std::unique_ptr<Component> (*clone)(const Component&)) {
  static std::uint64_t added = 0;
  Component* raw = c.get();
  if (!type) ReportUnregistered(*raw);
  raw->object_ = this;
  raw->order_ = ++added;
  raw->type_ = type;
  raw->hooks_ = hooks;
  raw->clone_ = clone;
  components_.push_back(std::move(c));
  TypeIndex::File(raw);
  Lifecycle::Attached(raw);
  return raw;
}

void SceneObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  const Transform* p = transform_->parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  // Flip the whole subtree's flags first, then deliver the hooks, so a hook
  // sees a consistent hierarchy.
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    const Transform* op = o->transform_->parent();
    const bool v = o->activeSelf_ && (!op || op->gameObject().activeInHierarchy_);
    if (v == o->activeInHierarchy_ && o != this) continue;
    o->activeInHierarchy_ = v;
    changed.push_back(o);
    for (auto it = o->transform_->children().rbegin(); it != o->transform_->children().rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  for (SceneObject* o : changed) {
    if (o->activeInHierarchy_ != now) continue;  // a hook changed it again meanwhile
    if (now) Lifecycle::Activated(o);
    else Lifecycle::Deactivated(o);
  }
}

namespace {
void CollectSubtree(const SceneObject& o, std::vector<const SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}

// Points a reflected reference at the clone of its target when the target lies inside the copied subtree.
Value Remap(const Value& v, const std::map<const SceneObject*, SceneObject*>& objs,
            const std::map<const Component*, Component*>& comps, bool& changed) {
  if (v.IsObject()) {
    auto it = objs.find(v.AsObject());
    if (it != objs.end()) { changed = true; return Value(it->second); }
  } else if (v.IsComponent()) {
    auto it = comps.find(v.AsComponent());
    if (it != comps.end()) { changed = true; return Value(it->second); }
  } else if (v.IsList()) {
    Value::List l;
    for (const auto& e : v.AsList()) l.push_back(Remap(e, objs, comps, changed));
    return Value(std::move(l));
  }
  return v;
}
}  // namespace

SceneObject* SceneObject::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::vector<const SceneObject*> src;
  CollectSubtree(original, src);
  Scene* scene = parent ? parent->scene() : SceneManager::CreationTarget();

  // Objects first, inactive while they are filled, so creation hooks see
  // complete objects; then the root takes the original's active flag.
  std::map<const SceneObject*, SceneObject*> objs;
  std::map<const Component*, Component*> comps;
  std::vector<std::pair<const Component*, Component*>> pairs;
  for (const SceneObject* s : src) {
    SceneObject* p = nullptr;
    if (s == &original) p = parent;
    else p = objs.at(&s->transform().parent()->gameObject());
    SceneObject* o = scene->CreateObject(s == &original ? s->name_ + "(Clone)" : s->name_, nullptr);
    o->activeSelf_ = false;
    o->activeInHierarchy_ = false;
    if (p) o->transform_->SetParent(&p->transform(), false);
    o->SetTag(s->tag_);
    o->layer_ = s->layer_;
    objs[s] = o;
    comps[s->transform_] = o->transform_;
    pairs.push_back({s->transform_, o->transform_});
    o->transform_->localPosition_ = s->transform_->localPosition_;
    o->transform_->localRotation_ = s->transform_->localRotation_;
    o->transform_->localScale_ = s->transform_->localScale_;
    o->transform_->MarkDirty();
  }
  for (const SceneObject* s : src) {
    SceneObject* o = objs[s];
    for (const auto& c : s->components_) {
      if (c.get() == s->transform_ || c->destroyed_) continue;
      if (!c->clone_) {
        Debug::EngineLog("Instantiate: component " + c->TypeName() + " on \"" + s->name_ + "\" cannot be copied");
        continue;
      }
      Component* copy = o->AttachComponent(c->clone_(*c), c->type_, c->hooks_, c->clone_);
      comps[c.get()] = copy;
      pairs.push_back({c.get(), copy});
    }
  }
  for (auto& [from, to] : pairs) {
    if (!to->type_) continue;
    for (const TypeInfo* t = to->type_; t; t = t->Base())
      for (const FieldInfo& f : t->fields) {
        if (!f.set) continue;
        bool changed = false;
        Value v = Remap(f.get(const_cast<Component*>(from)), objs, comps, changed);
        if (changed) f.set(to, v);
      }
  }
  // Activate: every copied object takes its source's own flag; the root last.
  for (const SceneObject* s : src)
    if (s != &original) objs[s]->activeSelf_ = s->activeSelf_;
  SceneObject* root = objs[&original];
  if (scene->isLive()) {
    root->SetActive(original.activeSelf_);  // delivers the creation hooks of the subtree
  } else {
    // A scene still being built: set the flags; hooks arrive when it goes live.
    root->activeSelf_ = original.activeSelf_;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      const Transform* op = o->transform_->parent();
      o->activeInHierarchy_ = o->activeSelf_ && (!op || op->gameObject().activeInHierarchy_);
      for (Transform* c : o->transform_->children()) stack.push_back(&c->gameObject());
    }
  }
  return root;
}

void SceneObject::Destroy(SceneObject* object) {
  if (object) Lifecycle::QueueDestroy(object);
}
void SceneObject::Destroy(Component* component) {
  if (component) Lifecycle::QueueDestroy(component);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->transform_->parent()) {
    Debug::EngineLog("DontDestroyOnLoad only works for root objects (\"" + object->name_ + "\")");
    return;
  }
  Scene* kept = SceneManager::KeptAlive();
  if (object->scene_ == kept) return;
  Scene::MoveSubtree(object, kept);
}

SceneObject* SceneObject::Find(const std::string& name) { return FirstActive(Names().Of(name)); }

SceneObject* SceneObject::FindWithTag(const std::string& tag) { return FirstActive(Tags().Of(tag)); }

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(const std::string& tag) {
  return InSceneOrder(Tags().Of(tag), false);
}

std::vector<SceneObject*> SceneObject::FindAllNamed(const std::string& name) { return InSceneOrder(Names().Of(name), true); }

std::vector<SceneObject*> SceneObject::FindAllTagged(const std::string& tag) { return InSceneOrder(Tags().Of(tag), true); }

std::vector<Component*> SceneObject::FindComponentsOfTypeName(const std::string& typeName) {
  std::vector<Component*> out;
  // A kind's components share their registered type (both follow from the
  // most-derived type), so one member answers for all of them.
  for (const TypeIndex::Kind& k : TypeIndex::Kinds()) {
    if (k.members.empty()) continue;
    const Component& first = *k.members.front();
    if (!(first.typeInfo() ? first.typeInfo()->IsA(typeName) : first.TypeName() == typeName)) continue;
    for (Component* c : k.members)
      if (Findable(*c, true)) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Component* a, const Component* b) { return SceneOrder::Before(*a, *b); });
  return out;
}

std::vector<Component*> ComponentsOf(SceneObject* o) {
  std::vector<Component*> out;
  if (o)
    for (const auto& c : o->components()) out.push_back(c.get());
  return out;
}

Component* SceneObject::GetComponentByTypeName(const std::string& typeName) const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (c->type_ ? c->type_->IsA(typeName) : c->TypeName() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace eng
