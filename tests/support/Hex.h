/*
 * Turns hex text into bytes and back, and joins or repeats byte vectors, so that tests can write
 * binary data readably.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// "0A 02 61" -> {0x0A, 0x02, 0x61}; spaces are ignored.
inline std::vector<uint8_t> Hex(std::string_view text) {
  std::vector<uint8_t> bytes;
  // The first digit of a pair waits here, and -1 means none is waiting. Characters that are not
  // hex digits are skipped even inside a pair, so "0 A" gives 0x0A; a single digit left at the end
  // is dropped.
  int high = -1;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

inline std::string ToHex(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Room for a space, two digits and the terminating zero.
  char cell[4];
  for (const uint8_t b : bytes) {
    std::snprintf(cell, sizeof(cell), text.empty() ? "%02X" : " %02X", b);
    text += cell;
  }
  return text;
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline std::vector<uint8_t> Repeat(const std::vector<uint8_t>& part, size_t times) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace test
