/*
 * Ties a setting's lifetime to VEStorage: File enters it by type and key or as device-only, and
 * the destructor takes it out again.
 */
#include "frame/settings/ConfigBaseValue.h"

#include <utility>

#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"

ConfigBaseValue::ConfigBaseValue(std::string key, bool dontPersistent)
    : _key(std::move(key)), _dontPersistent(dontPersistent) {}

// Also runs when File throws in a subclass constructor; removal goes by address, so the value
// already holding the key stays filed.
ConfigBaseValue::~ConfigBaseValue() {
  VEStorage::Unfile(this);
}

template <typename T>
void ConfigBaseValue::File(T* self) {
  if (_dontPersistent) {
    VEStorage::RegisterDeviceOnlyConfig(self);
  } else {
    VEStorage::RegisterPersistentConfig(_key, self);
  }
}

// The template body is visible only in this source file, so each subclass that calls File needs
// its instantiation here or it fails to link.
template void ConfigBaseValue::File(ConfigBoolValue*);
template void ConfigBaseValue::File(ConfigIntValue*);
template void ConfigBaseValue::File(ConfigFloatValue*);
template void ConfigBaseValue::File(ConfigStringValue*);
