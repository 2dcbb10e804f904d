#pragma once

#include <string>

#include "frame/settings/ConfigBaseValue.h"

// A bool setting, stored as the integer 1 (true) or 0 (false); any other stored integer reads false.
class ConfigBoolValue : public ConfigBaseValue {
 public:
  ConfigBoolValue(std::string key, bool defaultValue, bool dontPersistent = false);

  bool Value() const { return _cachedValue; }
  void Value(bool value);

 private:
  bool _cachedValue;
};
