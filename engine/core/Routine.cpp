/*
 * Runs coroutines cooperatively from one table. Start runs a routine up to its first wait; the
 * wait types store their condition in the shared RoutineState, and ResumeDue later resumes the
 * innermost coroutine of each entry whose condition holds. Stopping only sets a flag. Frames are
 * destroyed in Collect, which must not be called from inside a routine, because it could destroy
 * the frame that is executing.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Promises keep a pointer to `state`, so an entry must not change its address while its coroutine
// exists. hasOwner tells a routine started without an owner from one whose owner has died, as the
// Ref reads null in both cases.
struct Entry {
  RoutineState state;
  Routine::Handle root;
  Ref<Component> owner;
  bool hasOwner = false;
};

struct Table {
  std::vector<std::unique_ptr<Entry>> entries;
  std::uint64_t nextId = 0;
  bool resuming = false;
};

Table& T() {
  static Table t;
  return t;
}

Entry* FindEntry(std::uint64_t id) {
  for (auto& e : T().entries)
    if (e->state.id == id) return e.get();
  return nullptr;
}

// A promise has no state until Start or an awaiting parent gives it one. Nested coroutines share
// that state, so a routine has one wait at a time.
void SetWait(Routine::Handle h, RoutineWait w) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  w.frame = Time::frameCount;
  s->wait = std::move(w);
}

// The frame test comes first: even Seconds(0) suspended in frame 10 resumes in frame 11 at the
// earliest. The small tolerance absorbs rounding in the clock sums, and an empty predicate counts
// as fulfilled.
bool Due(const RoutineWait& w) {
  if (Time::frameCount <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::kNextFrame: return true;
    case RoutineWait::kGameTime: return Time::timeExact >= w.until - 1e-9;
    case RoutineWait::kRealTime: return Time::realtimeExact >= w.until - 1e-9;
    case RoutineWait::kUntil: return !w.predicate || w.predicate();
    case RoutineWait::kDone: return false;
  }
  return false;
}

void RunStep(Entry& e) {
  e.state.current.resume();
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight so that the handlers below can sort it by type.
    throw;
  } catch (const std::exception& ex) {
    Debug::EngineLog(std::string("routine stopped by an exception: ") + ex.what());
  } catch (...) {
    Debug::EngineLog("routine stopped by an unknown exception");
  }
  if (state) state->cancelled = true;
}

// A nested coroutine hands control straight back to its parent, and `current` must follow so that
// the next resume reaches the parent. The outermost one has no continuation: it marks the routine
// finished and returns to whoever called resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state) {
    p.state->finished = true;
    p.state->wait.kind = RoutineWait::kDone;
  }
  return std::noop_coroutine();
}

// The child runs at once in the parent's place. Its frame belongs to the awaited Routine object,
// so for a temporary, destroying the parent's frame destroys the child too.
std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  child.promise().state = parent.promise().state;
  child.promise().continuation = parent;
  if (parent.promise().state) parent.promise().state->current = child;
  return child;
}

// The deadline is fixed at suspension: Seconds(1.5) at game time 12.0 is due at 13.5.
void Seconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineWait w;
  w.kind = RoutineWait::kGameTime;
  w.until = Time::timeExact + seconds;
  SetWait(h, std::move(w));
}
void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineWait w;
  w.kind = RoutineWait::kRealTime;
  w.until = Time::realtimeExact + seconds;
  SetWait(h, std::move(w));
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait{});
}
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  RoutineWait w;
  w.kind = RoutineWait::kUntil;
  w.predicate = std::move(predicate);
  SetWait(h, std::move(w));
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto e = std::make_unique<Entry>();
  e->state.id = ++T().nextId;
  e->root = routine.release();
  // Must be set before the first step, or a wait in that step would find no state to write to.
  e->root.promise().state = &e->state;
  e->state.current = e->root;
  if (owner) {
    e->owner = Ref<Component>(owner);
    e->hasOwner = true;
  }
  Entry* raw = e.get();
  T().entries.push_back(std::move(e));
  // Runs at once until the first wait. The entry is stable (heap), so the
  // routine may start others or stop itself meanwhile.
  RunStep(*raw);
  return RoutineHandle{raw->state.id};
}

// Only flags the entry, so a routine may stop itself while its frame is executing. An unknown or
// already collected id does nothing.
void Routines::Stop(RoutineHandle h) {
  if (Entry* e = FindEntry(h.id)) e->state.cancelled = true;
}

void Routines::StopAllOf(const Component* owner) {
  for (auto& e : T().entries)
    if (e->hasOwner && e->owner.get() == owner) e->state.cancelled = true;
}

bool Routines::IsRunning(RoutineHandle h) {
  Entry* e = FindEntry(h.id);
  return e && !e->state.finished && !e->state.cancelled;
}

void Routines::ResumeDue() {
  Table& t = T();
  // Routines started while resuming are appended; they ran their first step
  // already and wait at least one frame, so the index loop is safe.
  for (std::size_t i = 0; i < t.entries.size(); ++i) {
    // Fetched anew on each pass, since a resumed routine may start another and make the vector
    // reallocate.
    Entry* e = t.entries[i].get();
    if (e->state.finished || e->state.cancelled) continue;
    if (e->hasOwner && !e->owner) {
      e->state.cancelled = true;
      continue;
    }
    if (!Due(e->state.wait)) continue;
    RunStep(*e);
  }
  Collect();
}

// With entries A, B, C and B finished, B moves to `dead`, C moves into slot 1 and the table
// shrinks to 2. Destruction waits until then, because the lookups that destructors may trigger
// dereference every slot and must not meet an emptied one.
void Routines::Collect() {
  Table& t = T();
  std::vector<std::unique_ptr<Entry>> dead;
  std::size_t w = 0;
  for (std::size_t i = 0; i < t.entries.size(); ++i) {
    auto& e = t.entries[i];
    if (e->state.finished || e->state.cancelled || (e->hasOwner && !e->owner)) {
      dead.push_back(std::move(e));
    } else {
      if (w != i) t.entries[w] = std::move(e);
      ++w;
    }
  }
  t.entries.resize(w);
  // Destroying a frame runs destructors of its locals, which may stop other
  // routines: those only flag entries, so this is safe.
  for (auto& e : dead) {
    if (e->root) e->root.destroy();
    e->root = nullptr;
  }
}

void Routines::Clear() {
  for (auto& e : T().entries) e->state.cancelled = true;
  Collect();
}

std::size_t Routines::Count() {
  std::size_t n = 0;
  for (auto& e : T().entries)
    if (!e->state.finished && !e->state.cancelled) ++n;
  return n;
}

}  // namespace eng
