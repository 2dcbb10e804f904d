/*
 * Files an integer under its key, loads it once, and writes Prefs only when the value differs from
 * the cache.
 */
#include "frame/settings/ConfigIntValue.h"

#include <utility>

#include "engine/storage/Prefs.h"

ConfigIntValue::ConfigIntValue(std::string key, int defaultValue, bool dontPersistent)
    : ConfigBaseValue(std::move(key), dontPersistent) {
  // A key already filed throws here, before Prefs is read.
  File(this);
  _cachedValue = engine::Prefs::GetInt(_key, defaultValue);
}

void ConfigIntValue::Value(int value) {
  if (value == _cachedValue) return;
  _cachedValue = value;
  engine::Prefs::SetInt(_key, value);
}
