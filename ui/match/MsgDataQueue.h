#pragma once

#include <functional>
#include <list>
#include <memory>

#include "ui/match/MsgData.h"

// A bounded list of feed lines, newest first; a full queue drops its oldest lines.
class MsgDataQueue {
 public:
  using Record = std::shared_ptr<const MsgData>;

  // 0 or less keeps every line.
  explicit MsgDataQueue(int capacity) : _capacity(capacity) {}

  void Append(Record record);
  int count() const { return static_cast<int>(_queue.size()); }
  void Clear() { _queue.clear(); }
  // Visits the lines at newest-first positions from..to (inclusive) that exist, with the position
  // less from: the newest of the range gets 0, the caller's top row.
  void ForEach(int from, int to, const std::function<void(const Record&, int)>& action) const;

  int _capacity;
  std::list<Record> _queue;  // front is the newest
};
