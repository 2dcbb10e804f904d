#pragma once

#include <stdexcept>

// A stored map record that cannot be taken in; ends the reading of the map.
class InvalidRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
