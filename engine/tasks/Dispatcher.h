#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The bridge between the single-threaded game and its workers. Work posted with RunOnWorker runs on a
// TaskPool; whatever it hands back with PostToMain runs on the main thread, in posting order, when the
// frame loop calls Pump. Nothing posted to the main thread ever runs anywhere else.
class Dispatcher {
 public:
  static constexpr std::size_t DEFAULT_WORKERS = 4;

  // Starts the workers; later calls do nothing. RunOnWorker starts them on first use too.
  static void Start(std::size_t workers = DEFAULT_WORKERS);
  static void RunOnWorker(std::function<void()> work);
  // Many at once, queued in order with one wake-up of the workers (TaskPool::PostAll).
  static void RunOnWorkers(std::vector<std::function<void()>> work);
  // The workers running, or that the first RunOnWorker would start.
  static std::size_t WorkerCount();
  // Thread-safe.
  static void PostToMain(std::function<void()> task);
  // Runs the main-thread tasks queued before this call (ones they post wait for the next Pump); returns how
  // many ran. Call from the main thread only.
  static std::size_t Pump();
  // Blocks the calling (main) thread until a main-thread task is queued or the timeout passes; returns
  // whether one is queued. For a caller that has nothing to do but wait for its workers' results: it wakes
  // when they arrive instead of sleeping past them.
  static bool WaitForMainTasks(std::chrono::microseconds timeout);
  // Work on a worker, then its result on the main thread.
  template <typename Result>
  static void Run(std::function<Result()> work, std::function<void(Result)> then) {
    RunOnWorker([work = std::move(work), then = std::move(then)]() mutable {
      auto result = std::make_shared<Result>(work());
      PostToMain([then = std::move(then), result]() mutable { then(std::move(*result)); });
    });
  }
  // For tests and shutdown: lets the running and queued worker tasks finish, stops the workers and drops
  // every main-thread task not yet run.
  static void Reset();
  static std::size_t PendingMainTasks();
};

}  // namespace engine
