#include "services/accounts/AttemptLimiter.h"

namespace accounts {

void AttemptLimiter::DropOld(std::deque<std::int64_t>& times, std::int64_t now) const {
  while (!times.empty() && times.front() <= now - window) times.pop_front();
}

bool AttemptLimiter::Blocked(const std::string& key, std::int64_t now) {
  std::lock_guard lock(mutex);
  auto it = failures.find(key);
  if (it == failures.end()) return false;
  DropOld(it->second, now);
  return static_cast<int>(it->second.size()) >= maxFailures;
}

void AttemptLimiter::RecordFailure(const std::string& key, std::int64_t now) {
  std::lock_guard lock(mutex);
  if (failures.size() > PRUNE_ABOVE) {
    for (auto it = failures.begin(); it != failures.end();) {
      DropOld(it->second, now);
      it = it->second.empty() ? failures.erase(it) : std::next(it);
    }
  }
  std::deque<std::int64_t>& times = failures[key];
  DropOld(times, now);
  times.push_back(now);
  // Only the last maxFailures matter for the decision.
  while (static_cast<int>(times.size()) > maxFailures) times.pop_front();
}

void AttemptLimiter::Clear(const std::string& key) {
  std::lock_guard lock(mutex);
  failures.erase(key);
}

}  // namespace accounts
