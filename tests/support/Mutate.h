/*
 * Damages a byte vector in place; the same seed and input give the same edits, so a failing case
 * can be repeated.
 */
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace test {

// One to four random edits of bytes: overwrite, bit flip, erase, insert, truncate.
inline void Mutate(std::vector<uint8_t>& bytes, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 4);
  // Erasing or truncating can empty the vector, and the modulo below would then divide by zero.
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    const size_t at = random() % bytes.size();
    switch (random() % 5) {
      case 0:
        bytes[at] = static_cast<uint8_t>(random());
        break;
      case 1:
        bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 2:
        bytes.erase(bytes.begin() + static_cast<long>(at));
        break;
      case 3:
        bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
        break;
      default:
        // at is below the size, so at least one byte goes; 0 empties the vector.
        bytes.resize(at);
        break;
    }
  }
}

}  // namespace test
