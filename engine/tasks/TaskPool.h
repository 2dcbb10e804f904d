#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of worker threads taking tasks first come, first served. Destruction lets the queued tasks
// finish, then joins, so no task outlives the pool half-run.
class TaskPool {
 public:
  explicit TaskPool(std::size_t workers);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  void Post(std::function<void()> task);
  // Queues all of them under one lock and wakes the workers once: posted one by one, each task took the
  // queue's lock against the workers taking theirs, a cost the main thread paid per task of a large build.
  void PostAll(std::vector<std::function<void()>> batch);
  std::size_t WorkerCount() const { return threads.size(); }

 private:
  void RunWorker();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> tasks;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace engine
