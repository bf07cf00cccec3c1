/*
 * Turns a parsed scenario reference into the value it has in the loaded scenes at the moment of
 * the call. Resolve lets Head find the starting object, component or static record, then feeds the
 * result through one step after another: a list index is handled in place, a name goes to Member.
 * FindOperation resolves its target the same way and then looks for the operation on what came
 * out. The first failure ends the walk and is returned with a message and a flag.
 */
#include "engine/scenario/ReferenceResolver.h"

#include <functional>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

// Time's statics, so that scenarios read `Time.timeScale` and friends.
ENG_REFLECTION(Time) {
  t.Static("deltaTime", &Time::deltaTime)
      .Static("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .Static("timeScale", &Time::timeScale)
      .Static("time", &Time::time)
      .Static("unscaledTime", &Time::unscaledTime)
      .Static("realtimeSinceStartup", &Time::realtimeSinceStartup)
      .Static("fixedDeltaTime", &Time::fixedDeltaTime)
      .Static("fixedTime", &Time::fixedTime)
      .Static("maximumDeltaTime", &Time::maximumDeltaTime)
      .Static("frameCount", &Time::frameCount);
}

namespace {

using Result = ReferenceResolver::Result;

// A field registered with TypeBuilder::Static ignores `self`, so it could be
// read with no instance around (`Buyer.count` before any buyer exists). This
// picks up FieldInfo::isStatic once the reflection records it; until then such
// a field is read through the first instance.
template <class F>
bool FieldIsStatic(const F& f) {
  if constexpr (requires { f.isStatic; }) return f.isStatic;
  else return false;
}

// Result::ok() looks only at whether the error text is empty, so the message passed here must not
// be empty. Pass permanent as false when a later frame may change the outcome, such as an object
// that has not appeared yet.
Result Fail(std::string error, bool permanent) {
  Result r;
  r.error = std::move(error);
  r.permanent = permanent;
  return r;
}

bool Matches(const Component* c, const std::string& typeName) {
  return c->typeInfo() ? c->typeInfo()->IsA(typeName) : c->TypeName() == typeName;
}

Component* ComponentOfType(const SceneObject& o, const std::string& typeName) {
  for (Component* c : o.GetComponents<Component>())
    if (Matches(c, typeName)) return c;
  return nullptr;
}

std::string NamesOf(const TypeInfo* info, bool ops) {
  std::string out;
  for (const TypeInfo* t = info; t; t = t->Base()) {
    if (ops)
      for (const auto& o : t->ops) out += (out.empty() ? "" : ", ") + o.name;
    else
      for (const auto& f : t->fields) out += (out.empty() ? "" : ", ") + f.name;
  }
  return out.empty() ? "none" : out;
}

// A registered field hides a dynamic one of the same name. Dynamic lookups run from the type
// itself up to its bases, and the first that accepts the name wins.
bool ReadField(const TypeInfo* info, void* self, const std::string& name, Value& out) {
  if (!info) return false;
  if (const FieldInfo* f = info->FindField(name)) {
    out = f->get(self);
    return true;
  }
  for (const TypeInfo* t = info; t; t = t->Base())
    if (t->dynamicField && t->dynamicField(self, name, out)) return true;
  return false;
}

// The getter receives the address of the Component base, so it has to cast back from Component*
// before reaching a derived type; with several bases the addresses can differ.
bool ReadFieldOf(Component* c, const std::string& name, Value& out) {
  return ReadField(c->typeInfo(), static_cast<void*>(c), name, out);
}

bool BuiltIn(SceneObject& o, Component* c, const std::string& name, Value& out) {
  if (name == "active") out = Value(o.activeSelf());
  else if (name == "visible") out = Value(o.activeInHierarchy());
  else if (name == "enabled" && c) out = Value(c->enabled());
  else if (name == "position") out = Value(o.transform().position());
  else if (name == "name") out = Value(o.name());
  else if (name == "tag") out = Value(o.tag());
  else if (name == "layer") out = Value(o.layer());
  else if (name == "gameObject" && c) out = Value(&o);
  else return false;
  return true;
}

bool SearchesChildren(const std::string& name) { return name == "text" || name == "fillAmount" || name == "interactable"; }

// A field on one of the object's components (other than `skip`), then, for
// the label-like properties, in its children.
bool Forwarded(SceneObject& o, const Component* skip, const std::string& name, Value& out, int depth = 0) {
  for (Component* c : o.GetComponents<Component>())
    if (c != skip && ReadFieldOf(c, name, out)) return true;
  // The depth test comes after this object's own components were read. The search goes down one
  // child's whole subtree before the next child, so the first match in that order wins, and the
  // limit bounds the recursion on very deep hierarchies.
  if (!SearchesChildren(name) || depth > 64) return false;
  for (Transform* child : o.transform().children())
    if (Forwarded(child->gameObject(), nullptr, name, out, depth + 1)) return true;
  return false;
}

// Tries the kinds of value in a fixed order: static record, live component, object, null, list,
// vector. Each kind either answers or fails inside its own block, so a later block can rely on the
// earlier kinds being ruled out.
Result Member(const Value& at, const TypeInfo* staticType, const std::string& path, const std::string& name) {
  Result r;
  if (staticType) {
    const FieldInfo* f = staticType->FindField(name);
    if (!f) return Fail(staticType->name + " has no static field '" + name + "' (its fields: " + NamesOf(staticType, false) + ")", true);
    // There is no instance, so the getter is called with a null self and must not use it.
    r.value = f->get(nullptr);
    return r;
  }
  if (Component* c = at.AsComponent()) {
    SceneObject& o = c->gameObject();
    // The component's own fields are read first, so a registered `name` or `position` hides the
    // built-in.
    if (ReadFieldOf(c, name, r.value) || BuiltIn(o, c, name, r.value)) return r;
    // A registered component type that this object lacks is a temporary failure, since the
    // component may be added later. The name of a static record falls through to the field search
    // below.
    const TypeInfo* asType = TypeRegistry::FindByName(name);
    if (asType && !asType->isStatic) {
      if (Component* other = ComponentOfType(o, name)) {
        r.value = Value(other);
        return r;
      }
      return Fail(path + " (on /" + o.name() + ") has no " + name + " component", false);
    }
    if (Forwarded(o, c, name, r.value)) return r;
    return Fail(path + " (a " + c->TypeName() + ") has no field '" + name + "' (its fields: " + NamesOf(c->typeInfo(), false) + ")", true);
  }
  if (at.IsObject()) {
    SceneObject* o = at.AsObject();
    if (!o) return Fail(path + " is null", false);
    // On an object the built-ins come before any component, the reverse of the component case:
    // `/Car1.name` gives the object's name even if one of its components registers a `name` field.
    if (name != "enabled" && name != "gameObject" && BuiltIn(*o, nullptr, name, r.value)) return r;
    if (TypeRegistry::FindByName(name) || ComponentOfType(*o, name)) {
      if (Component* c = ComponentOfType(*o, name)) {
        r.value = Value(c);
        return r;
      }
      const TypeInfo* t = TypeRegistry::FindByName(name);
      if (t && !t->isStatic) return Fail(path + " (object /" + o->name() + ") has no " + name + " component", false);
    }
    if (Forwarded(*o, nullptr, name, r.value)) return r;
    return Fail(path + " (object /" + o->name() + ") has no component or field '" + name + "'", true);
  }
  if (at.IsComponent()) return Fail(path + " is null", false);
  if (at.IsNull()) return Fail(path + " is null", false);
  if (at.IsList()) {
    if (name == "count") {
      r.value = Value(static_cast<int>(at.AsList().size()));
      return r;
    }
    return Fail(path + " is a list: it has 'count' and [index], not '" + name + "'", true);
  }
  if (auto* v = std::get_if<glm::vec3>(&at.v)) {
    if (name == "x" || name == "y" || name == "z") {
      r.value = Value(name == "x" ? v->x : name == "y" ? v->y : v->z);
      return r;
    }
    return Fail(path + " is a vector: it has x, y and z, not '" + name + "'", true);
  }
  return Fail(path + " is a " + at.TypeName() + " (" + at.AsString() + "): it has no member '" + name + "'", true);
}

std::vector<SceneObject*> Named(const std::string& name) { return SceneObject::FindAllNamed(name); }

std::string Nth(int i) { return "[" + std::to_string(i) + "]"; }

Result Head(const ScenarioRef& ref, std::string& path) {
  Result r;
  switch (ref.head) {
    case ScenarioRef::Head::Object: {
      const auto slash = ref.name.find('/');
      // With no slash, substr takes the whole name. For "Parent/Child" with index 1, `first` is
      // "Parent", the second object of that name is picked, and Find then looks for "Child" below
      // it: the index does not apply to the child.
      const std::string first = ref.name.substr(0, slash);
      path = "/" + ref.name + (ref.index ? Nth(ref.index) : "");
      const auto found = Named(first);
      // The cast turns a negative index into a huge number, so this one test rejects both ends of
      // the range. With two objects found, indices 0 and 1 pass and 2 fails.
      if (found.size() <= static_cast<std::size_t>(ref.index)) {
        if (found.empty()) return Fail("no object named \"" + first + "\" in the loaded scenes", false);
        return Fail("/" + first + Nth(ref.index) + ": only " + std::to_string(found.size()) + " objects are named \"" + first + "\"", false);
      }
      SceneObject* o = found[static_cast<std::size_t>(ref.index)];
      if (slash != std::string::npos) {
        Transform* t = o->transform().Find(ref.name.substr(slash + 1));
        if (!t) return Fail("/" + first + " has no child at \"" + ref.name.substr(slash + 1) + "\"", false);
        o = &t->gameObject();
      }
      r.value = Value(o);
      return r;
    }
    case ScenarioRef::Head::Tag: {
      path = "@" + ref.name + (ref.index ? Nth(ref.index) : "");
      const std::vector<SceneObject*> tagged = SceneObject::FindAllTagged(ref.name);
      if (tagged.size() <= static_cast<std::size_t>(ref.index)) {
        if (tagged.empty()) return Fail("no object tagged \"" + ref.name + "\" in the loaded scenes", false);
        return Fail(path + ": only " + std::to_string(tagged.size()) + " objects are tagged \"" + ref.name + "\"", false);
      }
      r.value = Value(tagged[static_cast<std::size_t>(ref.index)]);
      return r;
    }
    case ScenarioRef::Head::Type: {
      path = ref.name + (ref.objectName.empty() ? "" : "#" + ref.objectName) + (ref.index ? Nth(ref.index) : "");
      const TypeInfo* info = TypeRegistry::FindByName(ref.name);
      if (info && info->isStatic) {
        if (!ref.objectName.empty() || ref.index)
          return Fail(ref.name + " is a static record: write " + ref.name + ".field, without '#' or an index", true);
        r.staticType = info;
        return r;
      }
      auto all = ReferenceResolver::Instances(ref.name);
      if (!info && all.empty()) return Fail("unknown type " + ref.name + ": no component or static record is registered under that name", true);
      std::vector<Component*> matches;
      // The name filter runs before the index is applied, so `Buyer#Ann[1]` means the second Buyer
      // among those on objects named Ann, not the second of all Buyers.
      for (Component* c : all)
        if (ref.objectName.empty() || c->name() == ref.objectName) matches.push_back(c);
      if (matches.size() > static_cast<std::size_t>(ref.index)) {
        r.value = Value(matches[static_cast<std::size_t>(ref.index)]);
        return r;
      }
      // A static field of a component type reads without an instance.
      if (info && !ref.steps.empty() && ref.steps[0].kind == ScenarioRef::Step::Kind::Member)
        if (const FieldInfo* f = info->FindField(ref.steps[0].name); f && FieldIsStatic(*f)) {
          // This comes after the search for an instance, so a matching one is preferred. Setting
          // staticType for a component type makes Member read the field with a null self, which is
          // why the field has to be static.
          r.staticType = info;
          return r;
        }
      if (!ref.objectName.empty()) {
        if (Named(ref.objectName).empty()) return Fail("no object named \"" + ref.objectName + "\" in the loaded scenes", false);
        return Fail("no " + ref.name + " on an object named \"" + ref.objectName + "\"" + (ref.index ? " at index " + std::to_string(ref.index) : ""), false);
      }
      if (matches.empty()) return Fail("no " + ref.name + " in the loaded scenes", false);
      return Fail(path + ": only " + std::to_string(matches.size()) + " of " + ref.name + " in the loaded scenes", false);
    }
  }
  return Fail("bad reference", true);
}

}  // namespace

std::vector<Component*> ReferenceResolver::Instances(const std::string& typeName) {
  return SceneObject::FindComponentsOfTypeName(typeName);
}

// Each step reads from the result of the one before. For `/Car1.position.y`, Head gives the
// object, Member gives its position vector, and a second Member call takes y from that vector. A
// reference with no steps returns the head itself.
Result ReferenceResolver::Resolve(const ScenarioRef& ref) {
  std::string path;
  Result r = Head(ref, path);
  if (!r.ok()) return r;
  for (const ScenarioRef::Step& step : ref.steps) {
    if (step.kind == ScenarioRef::Step::Kind::Index) {
      if (r.staticType) return Fail(path + " is a static record: it has fields, not [index]", true);
      if (!r.value.IsList()) {
        if (r.value.IsNull() || ((r.value.IsObject() || r.value.IsComponent()) && !r.value.AsObject()))
          return Fail(path + " is null", false);
        return Fail(path + " is a " + r.value.TypeName() + ", not a list: it has no [" + std::to_string(step.index) + "]", true);
      }
      const auto& list = r.value.AsList();
      if (static_cast<std::size_t>(step.index) >= list.size())
        return Fail(path + "[" + std::to_string(step.index) + "] is out of range: " + path + " holds " + std::to_string(list.size()), false);
      // The element is copied out first because `list` may refer to storage inside r.value;
      // assigning straight from it would overwrite the list while its element is still being read.
      Value element = list[static_cast<std::size_t>(step.index)];
      r.value = std::move(element);
      path += "[" + std::to_string(step.index) + "]";
      continue;
    }
    Result next = Member(r.value, r.staticType, path, step.name);
    if (!next.ok()) return next;
    // Replacing the whole Result also clears staticType, so only the first step can read from a
    // static record. `path` grows only after success, so an error names the last part that did
    // resolve.
    r = std::move(next);
    path += "." + step.name;
  }
  return r;
}

ReferenceResolver::Operation ReferenceResolver::FindOperation(const ScenarioRef& target, const std::string& name) {
  Operation out;
  auto fail = [&](std::string e, bool permanent) {
    out.error = std::move(e);
    out.permanent = permanent;
    return out;
  };
  Result r = Resolve(target);
  if (!r.ok()) return fail(r.error, r.permanent);
  if (r.staticType) {
    out.op = r.staticType->FindOp(name);
    out.owner = r.staticType->name;
    if (!out.op) return fail(out.owner + " has no operation '" + name + "' (its operations: " + NamesOf(r.staticType, true) + ")", true);
    return out;
  }
  // A component target is searched on its own type only and returns either way, so operations of
  // its sibling components are not considered.
  if (Component* c = r.value.AsComponent()) {
    out.owner = c->TypeName() + " on /" + c->name();
    if (c->typeInfo()) out.op = c->typeInfo()->FindOp(name);
    if (!out.op) return fail(target.text + " (a " + c->TypeName() + ") has no operation '" + name + "' (its operations: " + NamesOf(c->typeInfo(), true) + ")", true);
    out.self = static_cast<void*>(c);
    return out;
  }
  if (SceneObject* o = r.value.AsObject()) {
    // The first component with the operation wins; to reach a second one offering the same name,
    // the target has to name that component.
    for (Component* c : o->GetComponents<Component>())
      if (c->typeInfo())
        if (const OpInfo* op = c->typeInfo()->FindOp(name)) {
          out.op = op;
          out.self = static_cast<void*>(c);
          out.owner = c->TypeName() + " on /" + o->name();
          return out;
        }
    return fail("no component of /" + o->name() + " has an operation '" + name + "'", true);
  }
  if (r.value.IsNull() || r.value.IsObject() || r.value.IsComponent()) return fail(target.text + " is null", false);
  return fail(target.text + " is a " + r.value.TypeName() + ": it has no operations", true);
}

}  // namespace eng
