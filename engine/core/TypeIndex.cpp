/*
 * Groups components by dynamic type and stores the type's number and the member's slot in the
 * component itself, so that removal needs no search.
 */
#include "engine/core/TypeIndex.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace eng {
namespace {
struct Index {
  std::vector<TypeIndex::Kind> kinds;
  std::unordered_map<std::type_index, int> byType;
};
// Never destroyed: components freed by exit handlers still leave it.
Index& I() {
  static auto* i = new Index;
  return *i;
}
}  // namespace

const std::vector<TypeIndex::Kind>& TypeIndex::Kinds() { return I().kinds; }

void TypeIndex::File(Component* c) {
  if (c->kind_ >= 0) return;
  Index& i = I();
  const std::type_info& t = typeid(*c);
  auto [it, added] = i.byType.try_emplace(std::type_index(t), static_cast<int>(i.kinds.size()));
  if (added) i.kinds.push_back(Kind{&t, {}});
  std::vector<Component*>& m = i.kinds[static_cast<std::size_t>(it->second)].members;
  c->kind_ = it->second;
  c->kindSlot_ = static_cast<std::int32_t>(m.size());
  m.push_back(c);
}

// Goes by the stored kind_, not typeid, because inside a base destructor the object no longer
// reports its derived type.
void TypeIndex::Unfile(Component* c) {
  if (c->kind_ < 0) return;
  std::vector<Component*>& m = I().kinds[static_cast<std::size_t>(c->kind_)].members;
  const std::size_t k = static_cast<std::size_t>(c->kindSlot_);
  // The last member fills the gap and learns its new slot: removing a from [a, b, c] leaves [c,
  // b]. If c is itself last, the resets below still win.
  m[k] = m.back();
  m[k]->kindSlot_ = static_cast<std::int32_t>(k);
  m.pop_back();
  c->kind_ = -1;
  c->kindSlot_ = -1;
}

}  // namespace eng
