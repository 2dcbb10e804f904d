/*
 * Runs started routines in slices, with one task per outermost routine. Start resumes a routine at
 * once; when it reaches a wait, Park records the innermost frame and its condition in the task,
 * and a later phase resumes that frame once the condition holds. Ending or stopping goes through
 * Finish, which frees the coroutine but only marks the task dead. depth_ counts passes and resumes
 * in progress, and Compact erases dead tasks only when it is zero, so indexes and references in
 * use on the stack stay valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of a round deadline.
constexpr double DEADLINE_SLACK = 1e-6;

}  // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // nextId_ begins at 1, so the empty handle returned here, with id 0, matches no task.
  if (!routine.valid() || routine.done()) return {};
  auto task = std::make_unique<RoutineTask>();
  RoutineTask& started = *task;
  started.id = nextId_++;
  started.scheduler = this;
  started.owner = owner;
  started.top = routine.Release();
  started.leaf = started.top;
  started.top.promise().task = &started;
  if (owner != nullptr) ++owner->routineCount_;
  byId_[started.id] = &started;
  tasks_.push_back(std::move(task));
  const RoutineHandle handle(started.id);
  // The first slice may finish the routine, and Compact may then free the task, so the handle is
  // made beforehand. In that case it names nothing and IsRunning gives false.
  Resume(started);
  Compact();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const auto found = byId_.find(handle.id_);
  if (found != byId_.end()) StopTask(*found->second);
}

void RoutineScheduler::StopTask(RoutineTask& task) {
  if (task.running) {
    task.stopped = true;  // it is on the stack: free it once it parks
  } else {
    Finish(task);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  ++depth_;
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (!tasks_[i]->dead && tasks_[i]->owner == owner) StopTask(*tasks_[i]);
  --depth_;
  Compact();
}

void RoutineScheduler::StopEverything() {
  ++depth_;
  // size() is read anew each turn, so tasks started by frame destructors during the loop are
  // stopped too.
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (!tasks_[i]->dead) StopTask(*tasks_[i]);
  --depth_;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const auto found = byId_.find(handle.id_);
  return found != byId_.end() && !found->second->stopped && !found->second->done;
}

template <class Ready>
void RoutineScheduler::RunPhase(Ready ready) {
  ++depth_;
  // Routines started during the pass have already run up to their first wait: not this pass.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineTask& task = *tasks_[i];
    if (task.dead || task.running || task.stopped) continue;
    if (ready(task)) Resume(task);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::RunFramePhase() {
  const std::int64_t frame = Time::frameCount();
  const double now = Time::time();
  RunPhase([&](RoutineTask& task) {
    // Park sets frame to the next one for the waits handled here, so even Seconds(0) lasts until
    // the next frame.
    if (task.kind == Wait::Kind::EndOfFrame || frame < task.frame) return false;
    switch (task.kind) {
      case Wait::Kind::NextFrame:
        return true;
      case Wait::Kind::Seconds:
        // A half-second wait parked at 2.0 has until 2.5; a clock at 2.4999995 plus the slack
        // passes.
        return now + DEADLINE_SLACK >= task.until;
      case Wait::Kind::RealSeconds:
        return Time::realtimeSinceStartup() + DEADLINE_SLACK >= task.until;
      case Wait::Kind::Until:
        return !task.predicate || task.predicate();
      case Wait::Kind::EndOfFrame:
        return false;
    }
    return false;
  });
}

void RoutineScheduler::RunEndOfFramePhase() {
  pastEndOfFrame_ = true;
  const std::int64_t frame = Time::frameCount();
  RunPhase([&](RoutineTask& task) { return task.kind == Wait::Kind::EndOfFrame && frame >= task.frame; });
}

void RoutineScheduler::Park(Routine::Handle waiting, const Wait& wait) {
  RoutineTask* task = waiting.promise().task;
  assert(task != nullptr && "a routine must be started on a component before it waits");
  task->leaf = waiting;
  task->kind = wait.kind();
  task->frame = Time::frameCount() + 1;
  task->predicate = nullptr;
  switch (wait.kind()) {
    case Wait::Kind::EndOfFrame:
      // Parked in frame 10 before the end-of-frame phase, a wait resumes in that phase; parked
      // during or after it, it gets frame 11.
      task->frame = task->scheduler->pastEndOfFrame_ ? Time::frameCount() + 1 : Time::frameCount();
      break;
    case Wait::Kind::Seconds:
      task->until = Time::time() + wait.seconds();
      break;
    case Wait::Kind::RealSeconds:
      task->until = Time::realtimeSinceStartup() + wait.seconds();
      break;
    case Wait::Kind::Until:
      task->predicate = wait.predicate();
      break;
    case Wait::Kind::NextFrame:
      break;
  }
}

void Wait::await_suspend(Routine::Handle waiting) {
  RoutineScheduler::Park(waiting, *this);
}

void RoutineScheduler::Resume(RoutineTask& task) {
  ++depth_;
  // While running is set, StopTask only flags the task, so a routine can stop itself without its
  // frame being destroyed under it.
  task.running = true;
  task.leaf.resume();
  task.running = false;
  --depth_;
  if (task.done || task.stopped) Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  if (task.dead) return;
  task.dead = true;
  // Erased before the frame is destroyed, so a destructor that stops this same routine by handle
  // finds no entry.
  byId_.erase(task.id);
  if (task.owner != nullptr) --task.owner->routineCount_;
  task.predicate = nullptr;
  Routine::Handle top = task.top;
  task.top = {};
  task.leaf = {};
  // Destroying the outermost frame destroys the nested ones it awaits, with all their locals.
  ++depth_;  // frame destructors may stop or start routines: keep the list still meanwhile
  if (top) top.destroy();
  --depth_;
}

void RoutineScheduler::Compact() {
  if (depth_ != 0) return;
  std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& task) { return task->dead; });
}

}  // namespace engine
