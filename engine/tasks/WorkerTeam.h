#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Fork-join work for a computation that the caller waits for: Run hands out the parts 0..count-1 to the
// team's threads and the calling thread, and returns once every part has run. Parts must not touch what
// other parts of the same Run write. The first part that throws has its exception rethrown by Run, after
// all parts have ended.
class WorkerTeam {
 public:
  // The threads besides the caller; a team of 1 runs everything on the caller.
  explicit WorkerTeam(std::size_t size);
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  // How many threads, the caller included, work on a Run.
  std::size_t size() const { return threads.size() + 1; }
  void Run(std::size_t count, const std::function<void(std::size_t)>& part);

  // The hardware's threads, at most 8 (what the bakes scale to), at least 1.
  static std::size_t DefaultSize();

 private:
  void Work();
  // Runs parts of the current Run until none is left.
  void RunParts();

  std::mutex mutex;
  std::condition_variable wake, done;
  std::vector<std::thread> threads;
  const std::function<void(std::size_t)>* job = nullptr;
  std::size_t count = 0, next = 0, finished = 0, generation = 0;
  std::exception_ptr failure;
  bool stopping = false;
};

}  // namespace engine
