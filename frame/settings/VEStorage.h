#pragma once

#include <map>
#include <string>
#include <string_view>

class ConfigBaseValue;
class ConfigBoolValue;
class ConfigIntValue;
class ConfigFloatValue;
class ConfigStringValue;

// The settings values filed for the cloud, by type and in filing order, and their cloud record format.
//
// Records: "bools", "ints", "floats" and "strings", each a text of lines "key\tvalue\n". Tab, line
// feed, carriage return and backslash in keys and texts are written as \t, \n, \r and \\ (any other
// backslash reads as itself, so older records without escapes read unchanged). Numbers use one
// locale-independent format: shortest decimal text that reads back to the same value. Non-finite
// floats are neither written nor accepted.
//
// Restoring writes only values of the record's type or unfiled keys, never a key that stays on the
// device: values made with dontPersistent, "ProfileIdentify", "ProfileSkinName", "ProfileCapeName",
// "Uname", "QRLProtocol", "AlreadyRestored" and the "Control_" and "Ping_" families (a filed "Ping_"
// value is still uploaded, but another device's ping never replaces this one's). Lines with an empty
// key are skipped.
class VEStorage {
 public:
  // Record name -> record text.
  using Records = std::map<std::string, std::string>;

  // Files value under key. Throws std::logic_error when any map already holds the key: one key bound
  // to two values would have them overwrite each other. A null value is ignored.
  static void RegisterPersistentConfig(const std::string& key, ConfigBoolValue* value);
  static void RegisterPersistentConfig(const std::string& key, ConfigIntValue* value);
  static void RegisterPersistentConfig(const std::string& key, ConfigFloatValue* value);
  static void RegisterPersistentConfig(const std::string& key, ConfigStringValue* value);

  // Marks the key of a dontPersistent value as device-only while the value lives.
  static void RegisterDeviceOnlyConfig(const ConfigBaseValue* value);
  // Takes a value out of every map (values do this when destroyed).
  static void Unfile(const ConfigBaseValue* value);

  // The cloud records of every filed value; a record is present only when it has a line.
  static Records SaveUserData();
  // Applies records received from the account backend, as one batch of stored-preference writes.
  static void LoadUserData(const Records& records);

  // True for keys that never travel in from the cloud.
  static bool IsDeviceOnlyKey(std::string_view key);

  // Forgets every filed value (tests).
  static void Reset();
};
