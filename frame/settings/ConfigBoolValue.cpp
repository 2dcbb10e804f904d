/*
 * Maps a bool to a stored integer and keeps a cached copy, so that reads never touch Prefs.
 */
#include "frame/settings/ConfigBoolValue.h"

#include <utility>

#include "engine/storage/Prefs.h"

ConfigBoolValue::ConfigBoolValue(std::string key, bool defaultValue, bool dontPersistent)
    : ConfigBaseValue(std::move(key), dontPersistent) {
  File(this);
  _cachedValue = engine::Prefs::GetInt(_key, defaultValue ? 1 : 0) == 1;
}

void ConfigBoolValue::Value(bool value) {
  // An unchanged value returns before the write, including a default that was never stored.
  if (value == _cachedValue) return;
  _cachedValue = value;
  engine::Prefs::SetInt(_key, value ? 1 : 0);
}
