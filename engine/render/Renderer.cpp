#include "engine/render/Renderer.h"

#include <unordered_map>

namespace eng {
namespace {
struct Registry {
  uint64_t next = 1;
  std::unordered_map<uint64_t, Renderer*> live;
};
// Never destroyed: meshes held by function-local statics may die after every
// other static of the program, and must still be able to ask.
Registry& Live() {
  static Registry* r = new Registry;
  return *r;
}
}  // namespace

Renderer::Renderer() : id_(Live().next++) { Live().live[id_] = this; }
Renderer::~Renderer() { Live().live.erase(id_); }

Renderer* Renderer::Find(uint64_t id) {
  auto it = Live().live.find(id);
  return it == Live().live.end() ? nullptr : it->second;
}

}  // namespace eng
