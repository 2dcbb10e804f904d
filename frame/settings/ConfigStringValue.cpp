/*
 * Keeps a cached text that is loaded at creation and written through on change.
 */
#include "frame/settings/ConfigStringValue.h"

#include <utility>

#include "engine/storage/Prefs.h"

ConfigStringValue::ConfigStringValue(std::string key, std::string_view defaultValue, bool dontPersistent)
    : ConfigBaseValue(std::move(key), dontPersistent) {
  File(this);
  _cachedValue = engine::Prefs::GetString(_key, defaultValue);
  // Compares values, not presence: a stored text that happens to equal the default is simply
  // written again.
  if (_cachedValue == defaultValue) engine::Prefs::SetString(_key, defaultValue);
}

void ConfigStringValue::Value(std::string_view value) {
  if (value == _cachedValue) return;
  _cachedValue = value;
  engine::Prefs::SetString(_key, value);
}
