#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Wait.h"

namespace engine {

class Component;
class RoutineScheduler;

// One started routine with the wait it is parked on.
struct RoutineTask {
  std::uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine::Handle top;   // owns the whole chain of nested frames
  Routine::Handle leaf;  // the innermost frame, the one parked on a wait
  Wait::Kind kind = Wait::Kind::NextFrame;
  std::int64_t frame = 0;  // earliest frame to resume in
  double until = 0.0;      // Seconds / RealSeconds deadline
  std::function<bool()> predicate;
  bool running = false;
  bool stopped = false;  // stop asked while running: freed when it next parks
  bool done = false;
  bool dead = false;
};

// Keeps the started routines of an engine and resumes them in the frame's routine phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { StopEverything(); }

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void StopEverything();
  bool IsRunning(RoutineHandle handle) const;
  int runningCount() const { return static_cast<int>(byId_.size()); }

  // The phase after Update (NextFrame, Seconds, RealSeconds, Until) and the one after LateUpdate.
  void RunFramePhase();
  void RunEndOfFramePhase();
  // Called by the engine at the start of each step: EndOfFrame waits from now on land in this step.
  void BeginFrame() { pastEndOfFrame_ = false; }

  static void Park(Routine::Handle waiting, const Wait& wait);

 private:
  template <class Ready>
  void RunPhase(Ready ready);
  void Resume(RoutineTask& task);
  void StopTask(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Compact();

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  std::unordered_map<std::uint64_t, RoutineTask*> byId_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nested passes and resumes; the task list is compacted only at 0
  bool pastEndOfFrame_ = false;
};

}  // namespace engine
