/*
 * Tracks failed and pending attempts per key under one mutex. Reserve raises the pending count,
 * and Fail, Forgive or Release lowers it again while deciding what becomes of the failures.
 */
#include "services/accounts/LoginThrottle.h"

#include <algorithm>

namespace accounts {

// Limits are raised to at least 1. maxDelay is compared with the member firstDelay, already
// initialized because it is declared earlier.
LoginThrottle::LoginThrottle(int allowance, Millis firstDelay, Millis maxDelay, Millis window)
    : allowance(std::max(1, allowance)),
      firstDelay(std::max<Millis>(1, firstDelay)),
      maxDelay(std::max(this->firstDelay, maxDelay)),
      window(std::max<Millis>(1, window)) {}

// With firstDelay 1000 and maxDelay 5000, n = 1, 2, 3, 4 gives 1000, 2000, 4000, 5000. The loop
// stops at the cap, so a large n does not keep doubling.
LoginThrottle::Millis LoginThrottle::DelayAfter(int n) const {
  Millis delay = firstDelay;
  for (int i = 1; i < n && delay < maxDelay; ++i) delay *= 2;
  return std::min(delay, maxDelay);
}

// The caller must hold the mutex. Entries with a pending attempt stay, so its outcome still finds
// them.
void LoginThrottle::Prune(Millis now) {
  for (auto it = entries.begin(); it != entries.end();) {
    const Entry& e = it->second;
    bool idle = e.pending == 0 && (e.failures == 0 || now - e.lastFailure >= window);
    it = idle ? entries.erase(it) : std::next(it);
  }
}

LoginThrottle::Decision LoginThrottle::Reserve(const std::string& key, Millis now) {
  std::lock_guard lock(mutex);
  if (entries.size() > PRUNE_ABOVE) Prune(now);
  Entry& e = entries[key];
  if (e.failures > 0 && e.pending == 0 && now - e.lastFailure >= window) e = Entry{};
  // Attempts in flight count as failures until they are known not to be, so concurrent guesses stay
  // within the allowance; past it one try at a time, once its delay has run.
  if (e.failures + e.pending < allowance || (e.pending == 0 && now >= e.nextAllowed)) {
    ++e.pending;
    return {true, 0};
  }
  // With no delay running, the refusal is due to another pending attempt, so firstDelay serves as
  // the hint.
  return {false, e.nextAllowed > now ? e.nextAllowed - now : firstDelay};
}

void LoginThrottle::Fail(const std::string& key, Millis now) {
  std::lock_guard lock(mutex);
  Entry& e = entries[key];
  e.pending = std::max(0, e.pending - 1);
  ++e.failures;
  e.lastFailure = now;
  // With an allowance of 5, the fifth failure starts DelayAfter(1) and the sixth DelayAfter(2).
  if (e.failures >= allowance) e.nextAllowed = now + DelayAfter(e.failures - allowance + 1);
}

void LoginThrottle::Forgive(const std::string& key) {
  std::lock_guard lock(mutex);
  auto it = entries.find(key);
  if (it == entries.end()) return;
  Entry& e = it->second;
  e.pending = std::max(0, e.pending - 1);
  // Other attempts may still be in flight; erasing the entry would lose their count.
  if (e.pending == 0) {
    entries.erase(it);
  } else {
    e.failures = 0;
    e.nextAllowed = 0;
  }
}

void LoginThrottle::Release(const std::string& key) {
  std::lock_guard lock(mutex);
  auto it = entries.find(key);
  if (it == entries.end()) return;
  Entry& e = it->second;
  e.pending = std::max(0, e.pending - 1);
  if (e.pending == 0 && e.failures == 0) entries.erase(it);
}

}  // namespace accounts
