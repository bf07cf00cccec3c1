/*
 * Makes a call described by data: Make and OnPath fill in the object, the operation and the
 * argument, and Call resolves them each time it runs, first the object, then the component, then
 * the registered operation. Nothing looked up is kept, so a component added later is found. The
 * detail functions turn a call into a value list and back.
 */
#include "engine/anim/BoundCall.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace eng {

BoundCall BoundCall::Make(SceneObject* target, std::string component, std::string op, Value arg) {
  BoundCall c;
  c.target = target;
  c.targeted = target != nullptr;
  c.component = std::move(component);
  c.op = std::move(op);
  // Object and component arguments go into Refs, so one destroyed later reads as no argument
  // instead of a dangling pointer.
  if (arg.IsComponent()) c.argComponent = arg.AsComponent();
  else if (arg.IsObject()) c.argObject = arg.AsObject();
  else c.arg = std::move(arg);
  return c;
}

BoundCall BoundCall::OnPath(std::string path, std::string component, std::string op, Value arg) {
  BoundCall c = Make(nullptr, std::move(component), std::move(op), std::move(arg));
  c.path = std::move(path);
  return c;
}

Value BoundCall::Argument() const {
  if (argComponent) return Value(argComponent.get());
  if (argObject) return Value(argObject.get());
  return arg;
}

std::string BoundCall::Describe() const { return (component.empty() ? std::string() : component + ".") + op; }

bool BoundCall::Call(SceneObject* root) const {
  auto fail = [&](const std::string& why) {
    // Call is const, but the flag sits behind a pointer and can still be set.
    if (!*reported) {
      *reported = true;
      Debug::EngineLog("bound call " + Describe() + ": " + why);
    }
    return false;
  };
  if (op.empty()) return false;
  SceneObject* obj = target.get();
  // Must come before the fallback to root, or a call whose target was destroyed would run on the
  // animated object instead.
  if (targeted && !obj) return fail("its target object is gone");
  if (!obj) {
    if (!root) return fail("it has no target object");
    obj = root;
    if (!path.empty()) {
      Transform* t = root->transform().Find(path);
      if (!t) return fail("\"" + root->name() + "\" has no child \"" + path + "\"");
      obj = &t->gameObject();
    }
  }
  std::vector<Value> args;
  if (Value a = Argument(); !a.IsNull()) args.push_back(std::move(a));

  if (component.empty() || component == "SceneObject" || component == "GameObject") {
    if (op != "SetActive") return fail("a scene object only takes SetActive");
    obj->SetActive(args.empty() ? true : args[0].AsBool());
    return true;
  }
  Component* c = obj->GetComponentByTypeName(component);
  if (!c) return fail("\"" + obj->name() + "\" has no " + component);
  const OpInfo* fn = c->typeInfo() ? c->typeInfo()->FindOp(op) : nullptr;
  if (!fn) return fail(component + " has no operation " + op);
  // Also drops the argument when the operation takes none.
  args.resize(static_cast<std::size_t>(fn->arity));  // missing arguments read as null
  fn->call(c, args);
  return true;
}

namespace detail {

Value BoundCallToValue(const BoundCall& c) {
  return Value(Value::List{Value(c.target.get()), Value(c.path), Value(c.component), Value(c.op), c.Argument()});
}

bool BoundCallFromValue(const Value& v, BoundCall& c) {
  // The argument may be missing, but the four entries before it may not; c is left untouched when
  // this fails.
  if (!v.IsList() || v.AsList().size() < 4) return false;
  const auto& l = v.AsList();
  c = BoundCall::Make(l[0].AsObject(), l[2].AsString(), l[3].AsString(), l.size() > 4 ? l[4] : Value());
  c.path = l[1].AsString();
  return true;
}

}  // namespace detail

}  // namespace eng
