#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace eng {

class Component;
class SceneObject;

std::vector<Component*> ComponentsOf(SceneObject* o);

// How a field type converts to and from a Value. Specialise for asset types.
template <class T, class = void>
struct FieldTraits {
  static constexpr bool supported = false;
};

template <>
struct FieldTraits<bool> {
  static constexpr bool supported = true;
  static Value Get(const bool& f) { return Value(f); }
  static bool Set(bool& f, const Value& v) { f = v.AsBool(); return true; }
};
template <>
struct FieldTraits<int> {
  static constexpr bool supported = true;
  static Value Get(const int& f) { return Value(f); }
  static bool Set(int& f, const Value& v) { f = v.AsInt(); return true; }
};
template <>
struct FieldTraits<float> {
  static constexpr bool supported = true;
  static Value Get(const float& f) { return Value(f); }
  static bool Set(float& f, const Value& v) { f = v.AsFloat(); return true; }
};
template <>
struct FieldTraits<double> {
  static constexpr bool supported = true;
  static Value Get(const double& f) { return Value(f); }
  static bool Set(double& f, const Value& v) { f = v.AsNumber(); return true; }
};
template <>
struct FieldTraits<std::string> {
  static constexpr bool supported = true;
  static Value Get(const std::string& f) { return Value(f); }
  static bool Set(std::string& f, const Value& v) { f = v.AsString(); return true; }
};
template <>
struct FieldTraits<glm::vec3> {
  static constexpr bool supported = true;
  static Value Get(const glm::vec3& f) { return Value(f); }
  static bool Set(glm::vec3& f, const Value& v) {
    if (!std::holds_alternative<glm::vec3>(v.v)) return false;
    f = std::get<glm::vec3>(v.v);
    return true;
  }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool supported = true;
  static Value Get(const E& f) { return Value(static_cast<int>(f)); }
  static bool Set(E& f, const Value& v) { f = static_cast<E>(v.AsInt()); return true; }
};
// Scene references: Ref<SceneObject> and Ref<AnyComponent>.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool supported = true;
  static Value Get(const Ref<T>& f) {
    if constexpr (std::is_base_of_v<Component, T>) return Value(static_cast<Component*>(f.get()));
    else return Value(static_cast<SceneObject*>(f.get()));
  }
  static bool Set(Ref<T>& f, const Value& v) {
    if (v.IsNull()) {
      f = Ref<T>();
      return true;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
      if (T* t = dynamic_cast<T*>(v.AsComponent())) {
        f = Ref<T>(t);
        return true;
      }
      for (Component* c : ComponentsOf(v.AsObject()))
        if (T* t = dynamic_cast<T*>(c)) {
          f = Ref<T>(t);
          return true;
        }
      return false;
    } else {
      if (!v.AsObject()) return false;
      f = Ref<T>(static_cast<T*>(v.AsObject()));
      return true;
    }
  }
};
template <class T>
struct FieldTraits<std::vector<T>, std::enable_if_t<FieldTraits<T>::supported>> {
  static constexpr bool supported = true;
  static Value Get(const std::vector<T>& f) {
    Value::List l;
    l.reserve(f.size());
    for (const auto& e : f) l.push_back(FieldTraits<T>::Get(e));
    return Value(std::move(l));
  }
  static bool Set(std::vector<T>& f, const Value& v) {
    if (!v.IsList()) return false;
    const auto& l = v.AsList();
    f.resize(l.size());
    bool ok = true;
    for (std::size_t i = 0; i < l.size(); ++i) ok = FieldTraits<T>::Set(f[i], l[i]) && ok;
    return ok;
  }
};

struct FieldInfo {
  std::string name;
  bool isStatic = false;  // reads no instance (GameConstants.CarPrice, Buyer.count)
  std::function<Value(void* self)> get;
  std::function<bool(void* self, const Value&)> set;  // may be empty (read-only property)
};

struct OpInfo {
  std::string name;
  int arity = 0;
  std::function<Value(void* self, const std::vector<Value>& args)> call;
};

// What the engine knows of one component (or static) type.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);  // resolved lazily: registration order is free
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool isStatic = false;  // a static record (GameConstants): self is ignored
  // Fields known only at run time (an animator's parameters by name).
  std::function<bool(void* self, const std::string& name, Value& out)> dynamicField;

  const FieldInfo* FindField(const std::string& n) const;  // searches bases too
  const OpInfo* FindOp(const std::string& n) const;
  bool IsA(const std::string& typeName) const;             // this or a base
  const TypeInfo* Base() const;
};

namespace detail {
template <class T>
std::decay_t<T> ArgAs(const Value& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) return v.AsBool();
  else if constexpr (std::is_same_v<D, int>) return v.AsInt();
  else if constexpr (std::is_same_v<D, float>) return v.AsFloat();
  else if constexpr (std::is_same_v<D, double>) return v.AsNumber();
  else if constexpr (std::is_same_v<D, std::string>) return v.AsString();
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(v.AsInt());
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<SceneObject, std::remove_pointer_t<D>>) return v.AsObject();
  else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(v.AsComponent());
  else static_assert(sizeof(D) == 0, "operation argument type not supported");
}
template <class R>
Value ResultOf(R&& r) {
  using D = std::decay_t<R>;
  if constexpr (FieldTraits<D>::supported) return FieldTraits<D>::Get(r);
  else return Value();
}
}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(const std::string& name, M C::*member) {
    static_assert(FieldTraits<M>::supported, "field type has no FieldTraits");
    info_.fields.push_back({name, false,
                            [member](void* self) { return FieldTraits<M>::Get(static_cast<C*>(self)->*member); },
                            [member](void* self, const Value& v) { return FieldTraits<M>::Set(static_cast<C*>(self)->*member, v); }});
    return *this;
  }
  // A static field of the class (GameConstants.CarPrice, Buyer.count).
  template <class M>
  TypeBuilder& Static(const std::string& name, M* var) {
    static_assert(FieldTraits<M>::supported, "field type has no FieldTraits");
    info_.fields.push_back({name, true, [var](void*) { return FieldTraits<M>::Get(*var); },
                            [var](void*, const Value& v) { return FieldTraits<M>::Set(*var, v); }});
    return *this;
  }
  // A computed, read-only property.
  TypeBuilder& Property(const std::string& name, std::function<Value(C&)> getter) {
    info_.fields.push_back({name, false, [getter](void* self) { return getter(*static_cast<C*>(self)); }, nullptr});
    return *this;
  }
  // A computed, read-only property of the class itself (Buyer.count).
  TypeBuilder& StaticProperty(const std::string& name, std::function<Value()> getter) {
    info_.fields.push_back({name, true, [getter](void*) { return getter(); }, nullptr});
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& Op(const std::string& name, R (C::*fn)(A...)) {
    info_.ops.push_back({name, static_cast<int>(sizeof...(A)),
                         [fn](void* self, const std::vector<Value>& args) -> Value {
                           return Invoke(static_cast<C*>(self), fn, args, std::index_sequence_for<A...>{});
                         }});
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& StaticOp(const std::string& name, R (*fn)(A...)) {
    info_.ops.push_back({name, static_cast<int>(sizeof...(A)),
                         [fn](void*, const std::vector<Value>& args) -> Value {
                           return InvokeStatic(fn, args, std::index_sequence_for<A...>{});
                         }});
    return *this;
  }
  template <class B>
  TypeBuilder& Base();
  TypeBuilder& Dynamic(std::function<bool(C&, const std::string&, Value&)> fn) {
    info_.dynamicField = [fn](void* self, const std::string& n, Value& out) { return fn(*static_cast<C*>(self), n, out); };
    return *this;
  }

 private:
  template <class R, class... A, std::size_t... I>
  static Value Invoke(C* self, R (C::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
    auto arg = [&](std::size_t i) -> const Value& {
      static const Value none;
      return i < args.size() ? args[i] : none;
    };
    if constexpr (std::is_void_v<R>) {
      (self->*fn)(detail::ArgAs<A>(arg(I))...);
      return Value();
    } else {
      return detail::ResultOf((self->*fn)(detail::ArgAs<A>(arg(I))...));
    }
  }
  template <class R, class... A, std::size_t... I>
  static Value InvokeStatic(R (*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
    auto arg = [&](std::size_t i) -> const Value& {
      static const Value none;
      return i < args.size() ? args[i] : none;
    };
    if constexpr (std::is_void_v<R>) {
      fn(detail::ArgAs<A>(arg(I))...);
      return Value();
    } else {
      return detail::ResultOf(fn(detail::ArgAs<A>(arg(I))...));
    }
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  template <class C>
  static bool Register(const std::string& name, void (*reflect)(TypeBuilder<C>&)) {
    TypeInfo& info = Slot(std::type_index(typeid(C)), name);
    info = TypeInfo{};  // registered again (a second test main, a second run): the list is replaced, not doubled
    info.name = name;
    info.type = std::type_index(typeid(C));
    info.isStatic = !std::is_polymorphic_v<C>;
    TypeBuilder<C> b(info);
    reflect(b);
    return true;
  }
  template <class C>
  static const TypeInfo* Of() { return Find(std::type_index(typeid(C))); }
  static const TypeInfo* Find(std::type_index t);
  static const TypeInfo* FindByName(const std::string& name);
  static std::vector<const TypeInfo*> All();

 private:
  static TypeInfo& Slot(std::type_index t, const std::string& name);
};

template <class C>
template <class B>
TypeBuilder<C>& TypeBuilder<C>::Base() {
  static_assert(std::is_base_of_v<B, C>);
  info_.baseType = std::type_index(typeid(B));
  return *this;
}

}  // namespace eng

// The reflection list of a component or static record, written in its .cpp:
//   ENG_REFLECTION(Buyer) { t.Field("_speed", &Buyer::_speed).Op("Talk", &Buyer::Talk); }
// It defines the list and `void Register_Buyer()`, which registers the type
// under its own name (again: the list is replaced). Nothing registers itself:
// the folder's registration function names the type,
//   void RegisterDealership() { ENG_REGISTER(Buyer); ... }
// in the same namespace as the ENG_REFLECTION line (otherwise the link fails
// naming Register_Buyer), so what is registered, and in which order, is
// written in one place and no object file has to be kept by a linker option.
// A component added to a scene whose type was never registered is an engine
// fault line (SceneObject::AttachComponent).
#define ENG_REFLECTION(Type)                                                    \
  static void Type##_Reflect(::eng::TypeBuilder<Type>& t);                      \
  void Register_##Type() { ::eng::TypeRegistry::Register<Type>(#Type, &Type##_Reflect); } \
  static void Type##_Reflect([[maybe_unused]] ::eng::TypeBuilder<Type>& t)

// A statement for a registration function: registers `Type`, whose
// ENG_REFLECTION is in another file of the same namespace.
#define ENG_REGISTER(Type) \
  do {                     \
    void Register_##Type(); \
    Register_##Type();     \
  } while (false)

// The form that registered itself from a static initialiser is gone: an
// object file nothing else referenced was left out of the link, and its
// types silently with it. Write ENG_REFLECTION and list the type with
// ENG_REGISTER in the folder's registration function.
#define ENG_REFLECT(Type)                                                                          \
  static_assert(false, "ENG_REFLECT(" #Type ") no longer registers " #Type ": write ENG_REFLECTION(" #Type \
                ") and add ENG_REGISTER(" #Type ") to the folder's registration function");     \
  static void Type##_Unregistered([[maybe_unused]] ::eng::TypeBuilder<Type>& t)
