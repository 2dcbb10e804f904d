/*
 * Loads a float setting once and writes it back when its bit pattern changes.
 */
#include "frame/settings/ConfigFloatValue.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "engine/storage/Prefs.h"

ConfigFloatValue::ConfigFloatValue(std::string key, float defaultValue, bool dontPersistent)
    : ConfigBaseValue(std::move(key), dontPersistent) {
  File(this);
  _cachedValue = engine::Prefs::GetFloat(_key, defaultValue);
}

void ConfigFloatValue::Value(float value) {
  // An ordinary == would treat 0 and -0 as equal and drop that change, and would rewrite an
  // identical NaN each time.
  if (std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(_cachedValue)) return;
  _cachedValue = value;
  engine::Prefs::SetFloat(_key, value);
}
