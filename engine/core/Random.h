#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The process's uniform random source. Seed it for repeatable runs (tests do).
class Random {
 public:
  static void Seed(std::uint32_t seed);
  // An integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max].
  static float Range(float min, float max);
  // A float in [0, 1].
  static float value();

 private:
  static std::mt19937& Generator();
};

}  // namespace engine
