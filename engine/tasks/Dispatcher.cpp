/*
 * Moves work between threads over two channels, each with its own lock: a TaskPool created on
 * first need, and a queue of tasks for the main thread. Workers hand results back with PostToMain,
 * and the main thread takes them with Pump, after blocking in WaitForMainTasks if it has nothing
 * else to do. No function here holds both locks at once, so they need no order between them.
 */
#include "engine/tasks/Dispatcher.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/tasks/TaskPool.h"

namespace engine {
namespace {

struct DispatcherState {
  std::mutex poolMutex;  // guards pool
  std::unique_ptr<TaskPool> pool;
  std::mutex queueMutex;  // guards mainTasks
  std::deque<std::function<void()>> mainTasks;
  std::condition_variable posted;  // signalled with each main-thread task
};

DispatcherState& State() {
  static DispatcherState state;
  return state;
}

}  // namespace

void Dispatcher::Start(std::size_t workers) {
  DispatcherState& state = State();
  std::lock_guard lock(state.poolMutex);
  if (!state.pool) state.pool = std::make_unique<TaskPool>(workers);
}

void Dispatcher::RunOnWorker(std::function<void()> work) {
  DispatcherState& state = State();
  std::lock_guard lock(state.poolMutex);
  if (!state.pool) state.pool = std::make_unique<TaskPool>(DEFAULT_WORKERS);
  // Posted while poolMutex is still held, so Reset cannot take the pool away between the check and
  // the post.
  state.pool->Post(std::move(work));
}

std::size_t Dispatcher::WorkerCount() {
  DispatcherState& state = State();
  std::lock_guard lock(state.poolMutex);
  return state.pool ? state.pool->WorkerCount() : DEFAULT_WORKERS;
}

void Dispatcher::RunOnWorkers(std::vector<std::function<void()>> work) {
  DispatcherState& state = State();
  std::lock_guard lock(state.poolMutex);
  if (!state.pool) state.pool = std::make_unique<TaskPool>(DEFAULT_WORKERS);
  state.pool->PostAll(std::move(work));
}

void Dispatcher::PostToMain(std::function<void()> task) {
  DispatcherState& state = State();
  {
    std::lock_guard lock(state.queueMutex);
    state.mainTasks.push_back(std::move(task));
  }
  state.posted.notify_one();
}

bool Dispatcher::WaitForMainTasks(std::chrono::microseconds timeout) {
  DispatcherState& state = State();
  std::unique_lock lock(state.queueMutex);
  // The condition is tested before sleeping, so a task queued earlier returns true at once. The
  // task stays queued for Pump.
  return state.posted.wait_for(lock, timeout, [&] { return !state.mainTasks.empty(); });
}

std::size_t Dispatcher::Pump() {
  DispatcherState& state = State();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(state.queueMutex);
    // Swapping the queue out lets the tasks run without the lock, so they may call PostToMain
    // themselves.
    batch.swap(state.mainTasks);
  }
  for (std::function<void()>& task : batch) {
    // Caught per task, so one failure does not stop the rest of the batch; failed tasks still
    // count in the result.
    try {
      task();
    } catch (const std::exception& error) {
      Log::Error("Dispatcher", std::string("a main-thread task failed: ") + error.what());
    } catch (...) {
      Log::Error("Dispatcher", "a main-thread task failed");
    }
  }
  return batch.size();
}

void Dispatcher::Reset() {
  DispatcherState& state = State();
  std::unique_ptr<TaskPool> pool;
  {
    std::lock_guard lock(state.poolMutex);
    pool = std::move(state.pool);
  }
  pool.reset();  // joins outside the lock: finishing tasks may post more work, which starts a new pool
  std::lock_guard lock(state.queueMutex);
  // Cleared after the join, so results posted by the finishing tasks are dropped too.
  state.mainTasks.clear();
}

std::size_t Dispatcher::PendingMainTasks() {
  DispatcherState& state = State();
  std::lock_guard lock(state.queueMutex);
  return state.mainTasks.size();
}

}  // namespace engine
