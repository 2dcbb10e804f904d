#pragma once

#include <algorithm>

namespace rooms_server {

// A token bucket: `rate` tokens a second up to `burst`; a take that finds too few tokens fails.
class RateLimiter {
 public:
  RateLimiter(double rate, double burst, double now) : rate(rate), burst(burst), tokens(burst), last(now) {}

  bool Take(double amount, double now) {
    tokens = std::min(burst, tokens + (now - last) * rate);
    last = now;
    if (tokens < amount) return false;
    tokens -= amount;
    return true;
  }

 private:
  double rate;
  double burst;
  double tokens;
  double last;
};

}  // namespace rooms_server
