#pragma once

// One column task of the region import, as the importing routine polls it. Set on the main thread only,
// when the task's continuation runs there (Dispatcher::Pump); a faulted task is completed too.
struct ImportTask {
  bool completed = false;
  bool faulted = false;
};
