/*
 * Keeps a time-ordered queue of events per key, trimmed on access, and blocks a key while its
 * queue holds maxEvents entries.
 */
#include "services/accounts/AttemptLimiter.h"

namespace accounts {

// With window 60 and now 100, an event at 40 is dropped and one at 41 stays. Stopping at the first
// recent entry relies on times being recorded in ascending order.
void AttemptLimiter::DropOld(std::deque<std::int64_t>& times, std::int64_t now) const {
  while (!times.empty() && times.front() <= now - window) times.pop_front();
}

bool AttemptLimiter::Blocked(const std::string& key, std::int64_t now) {
  std::lock_guard lock(mutex);
  auto it = events.find(key);
  if (it == events.end()) return false;
  DropOld(it->second, now);
  return static_cast<int>(it->second.size()) >= maxEvents;
}

void AttemptLimiter::Record(const std::string& key, std::int64_t now) {
  std::lock_guard lock(mutex);
  if (events.size() > PRUNE_ABOVE) {
    for (auto it = events.begin(); it != events.end();) {
      DropOld(it->second, now);
      it = it->second.empty() ? events.erase(it) : std::next(it);
    }
  }
  std::deque<std::int64_t>& times = events[key];
  DropOld(times, now);
  times.push_back(now);
  // Only the last maxEvents matter for the decision.
  while (static_cast<int>(times.size()) > maxEvents) times.pop_front();
}

void AttemptLimiter::Clear(const std::string& key) {
  std::lock_guard lock(mutex);
  events.erase(key);
}

}  // namespace accounts
