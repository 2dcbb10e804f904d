#pragma once

#include <string>

#include "frame/settings/ConfigBaseValue.h"

// A 32-bit signed integer setting, stored as an integer.
class ConfigIntValue : public ConfigBaseValue {
 public:
  ConfigIntValue(std::string key, int defaultValue, bool dontPersistent = false);

  int Value() const { return _cachedValue; }
  void Value(int value);

 private:
  int _cachedValue;
};
