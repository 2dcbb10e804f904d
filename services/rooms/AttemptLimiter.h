#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

namespace rooms_server {

// Counts failed attempts per key (a client address or a room) in a sliding time window and says when a
// key has used up its allowance. Keyed by what outlives a connection, so reconnecting forgives nothing.
// Kept in memory; single-threaded like the server. Times are seconds.
class AttemptLimiter {
 public:
  AttemptLimiter(size_t maxEvents, double windowSeconds) : maxEvents(maxEvents), window(windowSeconds) {}

  bool Blocked(const std::string& key, double now);
  void Record(const std::string& key, double now);
  size_t KeyCount() const { return events.size(); }

 private:
  void DropOld(std::deque<double>& times, double now) const;

  // Above this many keys, keys whose events all left the window are dropped.
  static constexpr size_t PRUNE_ABOVE = 10000;

  size_t maxEvents;
  double window;
  std::unordered_map<std::string, std::deque<double>> events;
};

}  // namespace rooms_server
