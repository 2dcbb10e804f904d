#pragma once

#include <string>

// A typed setting bound to one stored-preferences key: read once when created, cached, and written
// through on every real change. Unless created with dontPersistent, the value is filed with VEStorage
// and travels in the cloud user data; otherwise its key never leaves the device.
//
// Values are filed by address, so they can be neither copied nor moved; a value that is destroyed
// takes itself out of VEStorage.
//
// Each subclass exposes its value as a property: Value() reads the cache, Value(v) sets it.
class ConfigBaseValue {
 public:
  ConfigBaseValue(const ConfigBaseValue&) = delete;
  ConfigBaseValue& operator=(const ConfigBaseValue&) = delete;
  virtual ~ConfigBaseValue();

  const std::string& key() const { return _key; }
  bool dontPersistent() const { return _dontPersistent; }

 protected:
  ConfigBaseValue(std::string key, bool dontPersistent);

  // Files the value with VEStorage (or marks its key device-only). Each subclass constructor calls it
  // first, before it reads the stored preference. Throws std::logic_error for a key filed twice.
  template <typename T>
  void File(T* self);

  std::string _key;
  bool _dontPersistent;
};
