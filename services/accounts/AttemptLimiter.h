#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace accounts {

// Counts failed password attempts per key (an account or a client address) in a sliding time window and
// says when a key has used up its allowance. Kept in memory: a restart forgives, which an attacker cannot
// cause from outside. Thread-safe.
class AttemptLimiter {
 public:
  AttemptLimiter(int maxEvents, std::int64_t windowSeconds) : maxEvents(maxEvents), window(windowSeconds) {}

  bool Blocked(const std::string& key, std::int64_t now);
  void Record(const std::string& key, std::int64_t now);
  void Clear(const std::string& key);

 private:
  void DropOld(std::deque<std::int64_t>& times, std::int64_t now) const;

  // Above this many keys, keys whose events all left the window are dropped.
  static constexpr std::size_t PRUNE_ABOVE = 100000;

  int maxEvents;
  std::int64_t window;
  std::mutex mutex;
  std::unordered_map<std::string, std::deque<std::int64_t>> events;
};

}  // namespace accounts
