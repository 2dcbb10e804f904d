/*
 * Runs queued tasks on threads that live as long as the pool. Post and PostAll append under the
 * mutex and signal wake; each RunWorker loop takes the front task and runs it with the mutex
 * released, so tasks may post more.
 */
#include "engine/tasks/TaskPool.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

TaskPool::TaskPool(std::size_t workers) {
  // Zero workers becomes one; otherwise posted tasks would never run.
  threads.reserve(workers == 0 ? 1 : workers);
  for (std::size_t i = 0; i < (workers == 0 ? 1 : workers); ++i)
    threads.emplace_back([this] { RunWorker(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void TaskPool::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
  }
  wake.notify_one();
}

void TaskPool::PostAll(std::vector<std::function<void()>> batch) {
  if (batch.empty()) return;
  {
    std::lock_guard lock(mutex);
    for (std::function<void()>& task : batch) tasks.push_back(std::move(task));
  }
  // The moved-from functions still count in batch.size(). A batch of 2 on 4 threads wakes at most
  // two.
  if (batch.size() >= threads.size()) {
    wake.notify_all();
  } else {
    for (std::size_t i = 0; i < batch.size(); ++i) wake.notify_one();
  }
}

void TaskPool::RunWorker() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !tasks.empty(); });
      if (tasks.empty()) return;  // stopping and drained
      task = std::move(tasks.front());
      tasks.pop_front();
    }
    try {
      // An exception leaving a thread's function would end the process.
      task();
    } catch (const std::exception& error) {
      Log::Error("TaskPool", std::string("a task failed: ") + error.what());
    } catch (...) {
      Log::Error("TaskPool", "a task failed");
    }
  }
}

}  // namespace engine
