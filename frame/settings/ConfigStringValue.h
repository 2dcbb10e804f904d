#pragma once

#include <string>
#include <string_view>

#include "frame/settings/ConfigBaseValue.h"

// A text setting. An absent text is the empty text. When the value read at creation equals the
// default, the default is written at once, so a generated default (a new identifier, a random
// nickname) is fixed from the first start.
class ConfigStringValue : public ConfigBaseValue {
 public:
  ConfigStringValue(std::string key, std::string_view defaultValue = {}, bool dontPersistent = false);

  const std::string& Value() const { return _cachedValue; }
  void Value(std::string_view value);

 private:
  std::string _cachedValue;
};
