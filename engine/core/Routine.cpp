/*
 * Passes control between nested coroutines and the scheduler: awaiting a routine jumps straight
 * into it, and its end jumps back to the awaiting one or, for the outermost, returns to whoever
 * resumed the chain.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept {
  return {};
}

void Routine::promise_type::unhandled_exception() noexcept {
  // Game code raises no errors of its own; one escaping a routine is a programming fault.
  Log::Error("Routine", "a routine ended with an exception");
  std::terminate();
}

// At the outermost end, done is set for Resume to see; the noop handle returns control there, and
// Finish destroys the frame.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.awaiting) return promise.awaiting;
  if (promise.task != nullptr) promise.task->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  promise_type& promise = handle_.promise();
  // Shares the task, so a wait inside the nested routine parks the whole chain.
  promise.task = awaiting.promise().task;
  promise.awaiting = awaiting;
  return handle_;
}

bool RoutineHandle::IsRunning() const {
  return Engine::Exists() && Engine::Current().routines().IsRunning(*this);
}

}  // namespace engine
