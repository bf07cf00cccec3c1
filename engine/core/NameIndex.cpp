/*
 * Files objects in per-key buckets, with each object's Slot recording its place so that removal
 * needs no search.
 */
#include "engine/core/NameIndex.h"

namespace eng {

void NameIndex::File(SceneObject* o, const std::string& key, Slot& slot) {
  Unfile(slot);
  Bucket& b = buckets_[key];
  slot.bucket = &b;
  slot.index = b.size();
  b.push_back({o, &slot});
}

void NameIndex::Unfile(Slot& slot) {
  Bucket* b = slot.bucket;
  if (!b) return;
  (*b)[slot.index] = b->back();
  (*b)[slot.index].slot->index = slot.index;
  b->pop_back();
  slot.bucket = nullptr;
  slot.index = 0;
}

const NameIndex::Bucket* NameIndex::Of(const std::string& key) const {
  auto it = buckets_.find(key);
  return it == buckets_.end() ? nullptr : &it->second;
}

}  // namespace eng
