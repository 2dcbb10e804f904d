#pragma once

#include <string>

#include "frame/settings/ConfigBaseValue.h"

// A 32-bit float setting, stored as a float. Values compare by bits, so setting NaN over NaN writes
// nothing while 0 and -0 are told apart.
class ConfigFloatValue : public ConfigBaseValue {
 public:
  ConfigFloatValue(std::string key, float defaultValue, bool dontPersistent = false);

  float Value() const { return _cachedValue; }
  void Value(float value);

 private:
  float _cachedValue;
};
