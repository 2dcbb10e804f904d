/*
 * Keeps feed lines newest first and visits them by position.
 */
#include "ui/match/MsgDataQueue.h"

void MsgDataQueue::Append(Record record) {
  if (_capacity > 0)
    while (!_queue.empty() && count() >= _capacity) _queue.pop_back();
  _queue.push_front(std::move(record));
}

void MsgDataQueue::ForEach(int from, int to, const std::function<void(const Record&, int)>& action) const {
  if (to < from || _queue.empty()) return;
  auto it = _queue.begin();
  for (int i = 0; i < from && it != _queue.end(); ++i) ++it;
  // With 8 lines, a range of 6 to 11 visits positions 6 and 7 as rows 0 and 1.
  for (int i = from; i <= to && it != _queue.end(); ++i, ++it) action(*it, i - from);
}
