/*
 * Keeps one TypeInfo per C++ type and answers lookups by type or by name. The type map owns the
 * records and the name map only points into it. Member and base queries walk from a type up its
 * chain of bases, looking each base up in the registry at that moment.
 */
#include "engine/core/Reflection.h"

#include <map>
#include <mutex>

namespace eng {
namespace {
struct Registry {
  std::map<std::type_index, std::unique_ptr<TypeInfo>> byType;
  std::map<std::string, TypeInfo*> byName;
};
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

// Registering a type again reuses its record, so a TypeInfo pointer handed out earlier stays valid
// and sees the new contents.
TypeInfo& TypeRegistry::Slot(std::type_index t, const std::string& name) {
  Registry& r = R();
  auto& slot = r.byType[t];
  if (!slot) slot = std::make_unique<TypeInfo>();
  r.byName[name] = slot.get();
  return *slot;
}

const TypeInfo* TypeRegistry::Find(std::type_index t) {
  auto it = R().byType.find(t);
  return it == R().byType.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(const std::string& name) {
  auto it = R().byName.find(name);
  return it == R().byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [t, info] : R().byType) out.push_back(info.get());
  return out;
}

// A base that is named but not registered also gives null, which ends the walks below early.
const TypeInfo* TypeInfo::Base() const {
  if (baseType == std::type_index(typeid(void))) return nullptr;
  return TypeRegistry::Find(baseType);
}

// The most derived type is searched first, so its field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const FieldInfo& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const OpInfo& o : t->ops)
      if (o.name == n) return &o;
  return nullptr;
}

bool TypeInfo::IsA(const std::string& typeName) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t->name == typeName) return true;
  return false;
}

}  // namespace eng
