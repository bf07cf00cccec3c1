#pragma once
#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class SceneObject;

// Scene order, the order a walk of the loaded scenes meets components in: the
// kept-alive scene first, then the active one; inside a scene, objects in
// creation order (an object moved into a scene counts as created there then);
// on an object, components in the order they were added. Re-parenting does not
// change it (it is the scene's list, not the hierarchy).
struct SceneOrder {
  static bool Before(const Component& a, const Component& b);
  static bool Before(const SceneObject& a, const SceneObject& b);
  // Bumped whenever an object moves between scenes, so sorted lists know to sort again.
  static std::uint64_t epoch();
};

// A component's place in an EnabledList. A copy (Instantiate) starts outside
// the list: the copy joins when it is switched on.
struct ListSlot {
  int index = -1;
  ListSlot() = default;
  ListSlot(const ListSlot&) {}
  ListSlot& operator=(const ListSlot&) { return *this; }
  bool listed() const { return index >= 0; }
};

// The enabled components of one kind, kept by the components themselves: each
// calls Add from OnEnable and Remove from OnDisable and from its destructor, so
// a system reads its few members instead of walking every object of every
// loaded scene each frame; inactive objects cost nothing.
//
// Safety: members are raw pointers, valid because a component always leaves
// before it is freed (a destroyed component gets OnDisable first; the
// destructor covers teardown without hooks). Add and Remove are idempotent.
// A caller that runs hooks while it walks the list (anything that may enable,
// disable or destroy) walks a copy of InSceneOrder().
//
// Order: InSceneOrder() sorts only when membership changed or an object moved
// between scenes since the last call; otherwise it is a plain read.
template <class T>
class EnabledList {
 public:
  void Add(T* c, ListSlot& slot) {
    if (slot.listed()) return;
    slot.index = static_cast<int>(items_.size());
    items_.push_back({c, &slot});
    sorted_ = false;
  }

  void Remove(ListSlot& slot) {
    if (!slot.listed()) return;
    const std::size_t i = static_cast<std::size_t>(slot.index);
    items_[i] = items_.back();
    items_[i].slot->index = static_cast<int>(i);
    items_.pop_back();
    slot.index = -1;
    sorted_ = false;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  // The members in scene order.
  const std::vector<T*>& InSceneOrder() {
    const std::uint64_t e = SceneOrder::epoch();
    if (!sorted_ || e != epoch_) {
      std::sort(items_.begin(), items_.end(),
                [](const Entry& a, const Entry& b) { return SceneOrder::Before(*a.item, *b.item); });
      ordered_.clear();
      for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i].slot->index = static_cast<int>(i);
        ordered_.push_back(items_[i].item);
      }
      sorted_ = true;
      epoch_ = e;
    }
    return ordered_;
  }

 private:
  struct Entry {
    T* item;
    ListSlot* slot;
  };
  std::vector<Entry> items_;
  std::vector<T*> ordered_;
  bool sorted_ = true;
  std::uint64_t epoch_ = 0;
};

}  // namespace eng
