/*
 * Forwards a component's identity queries to its owning object and its routine calls to Routines.
 * Enabling goes through Lifecycle, and destruction takes the component out of TypeIndex.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeIndex.h"

namespace eng {

Component::~Component() { TypeIndex::Unfile(this); }

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }
const std::string& Component::tag() const { return object_->tag(); }
bool Component::CompareTag(const std::string& t) const { return object_->CompareTag(t); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // A component without an object only stores the flag; there is no hierarchy state to update yet.
  if (object_) Lifecycle::ComponentEnabledChanged(this);
}


RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    Debug::EngineLog("a routine cannot start on the inactive object \"" + (object_ ? object_->name() : std::string("?")) + "\"");
    return {};
  }
  return Routines::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopAllRoutines() { Routines::StopAllOf(this); }

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds) {
  // The lambda captures nothing. Its arguments are kept in the coroutine frame, so the callable
  // survives the wait after Invoke has returned; captures would dangle.
  auto later = [](std::function<void()> f, float s) -> Routine {
    co_await Seconds(s);
    f();
  };
  return StartRoutine(later(std::move(fn), seconds));
}

std::string Component::TypeName() const {
  if (type_) return type_->name;
  int status = 0;
  // The demangled name is a malloc buffer, hence std::free, which accepts null after a failure. A
  // result of "eng::Foo" is cut to "Foo".
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string n = (status == 0 && d) ? d : typeid(*this).name();
  std::free(d);
  const auto colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

}  // namespace eng
