/*
 * Splits one computation over threads that are kept between Runs. Run publishes the job under the
 * mutex, takes parts itself through RunParts, then waits for the parts other threads still hold.
 * The counters describe a single job, so Runs on one team must not overlap.
 */
#include "engine/tasks/WorkerTeam.h"

#include <algorithm>

namespace engine {

WorkerTeam::WorkerTeam(std::size_t size) {
  // Starts at 1 because the caller is a member too: size 4 starts three threads.
  for (std::size_t i = 1; i < size; ++i) threads.emplace_back([this] { Work(); });
}

WorkerTeam::~WorkerTeam() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

std::size_t WorkerTeam::DefaultSize() {
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
}

void WorkerTeam::Run(std::size_t count_, const std::function<void(std::size_t)>& part) {
  if (count_ == 0) return;
  {
    std::lock_guard lock(mutex);
    job = &part;
    count = count_;
    next = finished = 0;
    failure = nullptr;
    // A changed generation tells each sleeping thread that this job is new to it.
    ++generation;
  }
  wake.notify_all();
  RunParts();
  std::unique_lock lock(mutex);
  // Waits on finished, not next: a part already handed out may still be running and using the
  // caller's function.
  done.wait(lock, [this] { return finished == count; });
  job = nullptr;
  if (failure) std::rethrow_exception(failure);
}

void WorkerTeam::RunParts() {
  std::unique_lock lock(mutex);
  while (job != nullptr && next < count) {
    const std::size_t index = next++;
    const auto* part = job;
    lock.unlock();
    std::exception_ptr error;
    try {
      (*part)(index);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !failure) failure = error;
    if (++finished == count) done.notify_all();
  }
}

void WorkerTeam::Work() {
  std::size_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [&] { return stopping || generation != seen; });
      if (stopping) return;
      seen = generation;
    }
    RunParts();
  }
}

}  // namespace engine
