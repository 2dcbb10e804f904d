#pragma once

class MapData;

// The state of one chunk-building task as the main thread sees it: complete once its result has been
// applied (or dropped), faulted when the worker part failed and nothing was applied.
class BuildTask {
 public:
  explicit BuildTask(const MapData& map_) : map(&map_) {}

  const MapData* map;
  bool isCompleted = false;
  bool isFaulted = false;

  bool IsFinished() const { return isCompleted || isFaulted; }
};
