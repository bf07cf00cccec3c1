#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class SceneObject;

// Scene objects filed by a string (their name; their tag), so SceneObject::Find
// and the tag look-ups visit the objects of that name only, never every object
// of every loaded scene. An object files itself when made, again when renamed
// or re-tagged, and leaves when freed. Members are in no order: callers sort.
class NameIndex {
 public:
  struct Slot;
  struct Entry {
    SceneObject* object;
    Slot* slot;
  };
  using Bucket = std::vector<Entry>;
  // An object's place in one index.
  struct Slot {
    Bucket* bucket = nullptr;
    std::size_t index = 0;
  };

  void File(SceneObject* o, const std::string& key, Slot& slot);
  void Unfile(Slot& slot);
  // The objects filed under `key` (null: none ever were).
  const Bucket* Of(const std::string& key) const;

 private:
  std::unordered_map<std::string, Bucket> buckets_;  // nodes are stable: a bucket's address survives rehashing
};

}  // namespace eng
