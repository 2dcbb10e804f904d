#pragma once

#include <algorithm>

// Array helpers.
class ArrayEx {
 public:
  // Reverses the array in place and returns the same array.
  template <class Array>
  static Array& Inverse(Array& array) {
    std::reverse(std::begin(array), std::end(array));
    return array;
  }
};
