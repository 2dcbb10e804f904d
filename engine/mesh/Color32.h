#pragma once

#include <cstdint>

namespace engine {

// A vertex colour of four bytes, uploaded as normalised unsigned bytes.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color32 White() { return {255, 255, 255, 255}; }

  constexpr bool operator==(const Color32&) const = default;
};

static_assert(sizeof(Color32) == 4);

}  // namespace engine
