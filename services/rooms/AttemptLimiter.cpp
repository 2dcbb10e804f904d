/*
 * Keeps a time-ordered queue of events per key, trimmed whenever the key is checked or recorded.
 */
#include "services/rooms/AttemptLimiter.h"

namespace rooms_server {

// Relies on times being recorded in ascending order. With a window of 60 and now at 100, an event
// at 40 goes and one at 41 stays.
void AttemptLimiter::DropOld(std::deque<double>& times, double now) const {
  while (!times.empty() && times.front() <= now - window) times.pop_front();
}

bool AttemptLimiter::Blocked(const std::string& key, double now) {
  auto it = events.find(key);
  if (it == events.end()) return false;
  DropOld(it->second, now);
  return it->second.size() >= maxEvents;
}

void AttemptLimiter::Record(const std::string& key, double now) {
  // The sweep visits every key, so it waits until the table is large.
  if (events.size() > PRUNE_ABOVE) {
    for (auto it = events.begin(); it != events.end();) {
      DropOld(it->second, now);
      it = it->second.empty() ? events.erase(it) : std::next(it);
    }
  }
  std::deque<double>& times = events[key];
  DropOld(times, now);
  times.push_back(now);
  // Only the last maxEvents matter for the decision.
  while (times.size() > maxEvents) times.pop_front();
}

}  // namespace rooms_server
