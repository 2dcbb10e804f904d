#pragma once

#include <coroutine>
#include <cstdint>

namespace engine {

struct RoutineTask;

// A frame-sliced operation: a C++20 coroutine that co_awaits Wait::... values or other routines.
//   Routine PanelFade::DoFadeOut() { co_await Wait::Seconds(FADE_TIME); co_await Wait::NextFrame(); }
// A routine does nothing until started on a component (Component::StartRoutine) or awaited by a
// running routine, which then runs it at once and continues when it has finished. A routine that
// is never started is freed unrun.
class Routine {
 public:
  struct FinalAwaiter;
  struct promise_type {
    RoutineTask* task = nullptr;       // the started routine this one runs within
    std::coroutine_handle<> awaiting;  // the routine waiting for this one, when nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a routine from another one runs it as a nested step.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
  }

  Handle handle_;
};

// Names a started routine so that it can be stopped; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

}  // namespace engine
