#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace accounts {

// Failed password attempts per key (a user name or a client address). The first `allowance` failures cost
// nothing; after them the key gets one try per delay, the delay doubling with every further failure up to a
// cap, so a guesser is slowed down while the owner still gets in once the delay has run. An attempt is
// reserved before its password is checked, so concurrent guesses cannot pass more than the allowance.
// Failures are forgotten `window` after the last one. In memory: a restart forgives. Thread-safe.
class LoginThrottle {
 public:
  using Millis = std::int64_t;

  struct Decision {
    bool granted = false;
    Millis retryAfter = 0;  // when refused: how long until the next try may be made
  };

  LoginThrottle(int allowance, Millis firstDelay, Millis maxDelay, Millis window);

  // Grants an attempt, which must then end with exactly one of Fail, Forgive or Release.
  Decision Reserve(const std::string& key, Millis now);
  // The attempt failed: counts it, and past the allowance starts the next delay.
  void Fail(const std::string& key, Millis now);
  // The attempt proved the key's owner: its failures are forgotten.
  void Forgive(const std::string& key);
  // The attempt ended without telling anything (or was not made): nothing is counted.
  void Release(const std::string& key);

  // The delay after the n-th failure past the allowance (n >= 1).
  Millis DelayAfter(int n) const;

 private:
  struct Entry {
    int failures = 0;
    int pending = 0;
    Millis lastFailure = 0;
    Millis nextAllowed = 0;
  };

  void Prune(Millis now);

  // Above this many keys, keys with nothing pending and no failure left in the window are dropped.
  static constexpr std::size_t PRUNE_ABOVE = 100000;

  int allowance;
  Millis firstDelay;
  Millis maxDelay;
  Millis window;
  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;
};

}  // namespace accounts
