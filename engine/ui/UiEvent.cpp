/*
 * Carries out calls wired by name, looking up the component and operation each time they are made,
 * and converts such bindings to and from plain value lists. Make sorts the fixed argument into one
 * of three slots; Argument joins them again for both Call and BindingToValue.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace eng {

Value UiBinding::Argument() const {
  if (argComponent) return Value(argComponent.get());
  if (argObject) return Value(argObject.get());
  return arg;
}

UiBinding UiBinding::Make(SceneObject* target, std::string component, std::string op, Value arg) {
  UiBinding b;
  b.target = target;
  b.component = std::move(component);
  b.op = std::move(op);
  if (arg.IsComponent()) b.argComponent = arg.AsComponent();
  else if (arg.IsObject()) b.argObject = arg.AsObject();
  else b.arg = std::move(arg);
  return b;
}

void UiBinding::Call(const std::vector<Value>& eventArgs) const {
  auto fail = [&](const std::string& why) {
    // The flag sits behind a shared pointer, so this const method can set it. The first failure
    // silences later ones, whatever their reason.
    if (*reported) return;
    *reported = true;
    Debug::EngineLog("UI binding " + (component.empty() ? std::string() : component + ".") + op + ": " + why);
  };
  SceneObject* obj = target.get();
  if (!obj) return fail("its target object is gone");
  Value a = Argument();
  std::vector<Value> args;
  // A fixed argument replaces the event's values altogether; the two are never combined.
  if (!a.IsNull()) args.push_back(a);
  else args = eventArgs;

  if (component.empty() || component == "SceneObject" || component == "GameObject") {
    if (op == "SetActive") {
      obj->SetActive(args.empty() ? true : args[0].AsBool());
      return;
    }
    return fail("a scene object only takes SetActive");
  }
  Component* c = obj->GetComponentByTypeName(component);
  if (!c) return fail("\"" + obj->name() + "\" has no " + component);
  const TypeInfo* type = c->typeInfo();
  const OpInfo* fn = type ? type->FindOp(op) : nullptr;
  if (!fn) return fail("no such operation");
  // Surplus arguments are cut, so an operation of arity 0 can hang on an event that carries text.
  // Missing ones are not filled in.
  if (static_cast<int>(args.size()) > fn->arity) args.resize(static_cast<std::size_t>(fn->arity));
  fn->call(c, args);
}

namespace detail {

Value BindingToValue(const UiBinding& b) {
  return Value(Value::List{Value(b.target.get()), Value(b.component), Value(b.op), b.Argument()});
}

// A list shorter than three leaves `b` untouched; a missing fourth entry means a null argument.
bool BindingFromValue(const Value& v, UiBinding& b) {
  if (!v.IsList() || v.AsList().size() < 3) return false;
  const auto& l = v.AsList();
  b = UiBinding::Make(l[0].AsObject(), l[1].AsString(), l[2].AsString(), l.size() > 3 ? l[3] : Value());
  return true;
}

}  // namespace detail

}  // namespace eng
