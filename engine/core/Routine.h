#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Component;

// What a running routine waits for before the frame loop resumes it.
struct RoutineWait {
  enum Kind { kNextFrame, kGameTime, kRealTime, kUntil, kDone };
  Kind kind = kNextFrame;
  double until = 0.0;
  std::function<bool()> predicate;
  int frame = 0;  // frame of the suspension: never resumed in the same frame
};

// Shared state of one started routine (the outermost coroutine and the ones it awaits).
struct RoutineState {
  std::uint64_t id = 0;
  std::coroutine_handle<> current;  // innermost running coroutine
  RoutineWait wait;
  bool finished = false;
  bool cancelled = false;
};

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A routine is a C++20 coroutine owned by a component:
//   Routine Fade() { co_await Seconds(1); co_await RealSeconds(2); co_await NextFrame(); }
// It starts when handed to Component::StartRoutine, or when another routine
// awaits it (`co_await OtherRoutine();` runs it to its end first).
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a routine from another one runs it as a nested step.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

 private:
  Handle h_;
};

// --- waits ---
struct Seconds {  // game time: stands still while the time scale is 0
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct RealSeconds {  // real time: runs on at time scale 0
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// The engine's table of running routines, resumed once per frame.
class Routines {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(RoutineHandle h);
  static void StopAllOf(const Component* owner);
  static bool IsRunning(RoutineHandle h);
  // Frame loop: resume every routine whose wait is over, in start order.
  static void ResumeDue();
  // Frees the frames of finished and stopped routines (safe points only).
  static void Collect();
  static void Clear();
  static std::size_t Count();
};

}  // namespace eng
