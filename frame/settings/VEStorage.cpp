/*
 * Keeps a registry of live settings in four per-type lists plus a count of device-only keys, and
 * converts it to and from the cloud records. SaveUserData formats the lists through AddRecord;
 * LoadUserData goes the other way through ApplyRecord, ApplyLine and Apply, ending either in a
 * live setting or in Prefs. The registry holds raw pointers it does not own, so a setting has to
 * be unfiled before its memory goes away.
 */
#include "frame/settings/VEStorage.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/storage/LineEscape.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"

namespace {

// A vector keeps filing order, which becomes the line order of the records; lookups scan it.
template <typename T>
using FiledValues = std::vector<std::pair<std::string, T*>>;

struct Filed {
  FiledValues<ConfigBoolValue> boolValues;
  FiledValues<ConfigIntValue> intValues;
  FiledValues<ConfigFloatValue> floatValues;
  FiledValues<ConfigStringValue> stringValues;
  // Keys of live dontPersistent values, with how many values hold each.
  std::map<std::string, int, std::less<>> deviceOnly;
};

// Never destroyed: values held in statics unfile themselves during exit, in no fixed order.
Filed& TheFiled() {
  static Filed* filed = new Filed;
  return *filed;
}

template <typename T>
T* Find(const FiledValues<T>& values, std::string_view key) {
  for (const auto& [k, v] : values) {
    if (k == key) return v;
  }
  return nullptr;
}

// Looks in all four lists, so a key is unique across types and not just within one.
bool IsFiled(std::string_view key) {
  const Filed& f = TheFiled();
  return Find(f.boolValues, key) != nullptr || Find(f.intValues, key) != nullptr ||
         Find(f.floatValues, key) != nullptr || Find(f.stringValues, key) != nullptr;
}

template <typename T>
void Register(FiledValues<T>& values, const std::string& key, T* value) {
  if (value == nullptr) return;
  // Checked before anything is added, so a throw leaves the registry as it was.
  if (IsFiled(key)) throw std::logic_error("The settings key \"" + key + "\" is filed twice");
  values.emplace_back(key, value);
}

template <typename T>
void Remove(FiledValues<T>& values, const ConfigBaseValue* value) {
  // Matches by address because Unfile gets only a base pointer, which does not say which list
  // holds the value; Unfile therefore tries all four.
  std::erase_if(values, [value](const auto& entry) {
    return static_cast<const ConfigBaseValue*>(entry.second) == value;
  });
}

template <typename T>
void AppendNumber(std::string& out, T value) {
  // Sixty-four characters hold any int or finite float in this form, so the error code is not
  // looked at; 0.1f is written as 0.1.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

// The whole text must be the number; nothing is trimmed.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars may stop early and still report success, so the end pointer is compared too: "12x"
  // fails, and so does " 12" with its leading space.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Retries with a dot only when the text has exactly one comma and no dot: "1,5" reads as 1.5,
// while "1,234.5" and "1,2,3" are refused. The isfinite test is needed because from_chars also
// accepts "inf" and "nan".
bool ParseFloat(std::string_view text, float& value) {
  bool ok = ParseNumber(text, value);
  if (!ok && text.find('.') == std::string_view::npos && text.find(',') != std::string_view::npos &&
      text.find(',') == text.rfind(',')) {
    // A record written with a decimal comma by an older client.
    std::string dotted(text);
    dotted[dotted.find(',')] = '.';
    ok = ParseNumber(std::string_view(dotted), value);
  }
  return ok && std::isfinite(value);
}

template <typename T, typename Format>
void AddRecord(VEStorage::Records& records, const char* name, const FiledValues<T>& values, Format format) {
  std::string text;
  for (const auto& [key, value] : values) {
    std::string line;
    engine::LineEscape::Append(line, key);
    line += '\t';
    // The line is built apart from the text, so when format refuses a value the key already
    // written to the line is dropped with it.
    if (!format(line, *value)) continue;
    line += '\n';
    text += line;
  }
  if (!text.empty()) records.emplace(name, std::move(text));
}

enum class RecordType { Bools, Ints, Floats, Strings };

// Sets the value filed under key in values; an unfiled key is stored directly, so an owner that
// creates its value later reads it. A key filed under another type is left alone.
template <typename V, typename T>
void Apply(const FiledValues<V>& values, const std::string& key, const T& value,
           void (*store)(std::string_view, T)) {
  if (V* filed = Find(values, key)) {
    // Goes through the setting so that its cache and Prefs change together; storing directly would
    // leave the live setting returning its old value.
    filed->Value(value);
  } else if (!IsFiled(key)) {
    store(key, value);
  }
}

// Applies one record line's key and value text; lines that do not parse are skipped.
void ApplyLine(RecordType type, const std::string& key, std::string_view field) {
  const Filed& f = TheFiled();
  switch (type) {
    case RecordType::Bools:
      // Any text other than "1", an empty one included, restores false; a bool line is not skipped
      // as malformed.
      Apply(f.boolValues, key, field == "1" ? 1 : 0, engine::Prefs::SetInt);
      break;
    case RecordType::Ints:
      if (int value = 0; ParseNumber(field, value)) Apply(f.intValues, key, value, engine::Prefs::SetInt);
      break;
    case RecordType::Floats:
      if (float value = 0.0f; ParseFloat(field, value))
        Apply(f.floatValues, key, value, engine::Prefs::SetFloat);
      break;
    case RecordType::Strings:
      // The unary + turns the lambda into a plain function pointer, which Apply needs to deduce T;
      // the lambda then passes the unescaped text on to SetString.
      Apply(
          f.stringValues, key, engine::LineEscape::Unescape(field),
          +[](std::string_view k, std::string v) { engine::Prefs::SetString(k, v); });
      break;
  }
}

// Walks the text line by line. A line without a tab is skipped, a second tab ends the value, and a
// last line without a line feed is still applied. A line of VECoins, tab, 25, tab, x gives the key
// VECoins and the value 25.
void ApplyRecord(RecordType type, std::string_view text) {
  while (true) {
    const std::size_t end = text.find('\n');
    const std::string_view piece = text.substr(0, end);
    const std::size_t tab = piece.find('\t');
    if (tab != std::string_view::npos) {
      std::string_view field = piece.substr(tab + 1);
      field = field.substr(0, field.find('\t'));
      // Unescaping comes after the split, so an escaped tab inside a key does not act as a
      // separator, and before the device-only check, which compares plain keys.
      const std::string key = engine::LineEscape::Unescape(piece.substr(0, tab));
      if (!key.empty() && !VEStorage::IsDeviceOnlyKey(key)) ApplyLine(type, key, field);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

void VEStorage::RegisterPersistentConfig(const std::string& key, ConfigBoolValue* value) {
  Register(TheFiled().boolValues, key, value);
}

void VEStorage::RegisterPersistentConfig(const std::string& key, ConfigIntValue* value) {
  Register(TheFiled().intValues, key, value);
}

void VEStorage::RegisterPersistentConfig(const std::string& key, ConfigFloatValue* value) {
  Register(TheFiled().floatValues, key, value);
}

void VEStorage::RegisterPersistentConfig(const std::string& key, ConfigStringValue* value) {
  Register(TheFiled().stringValues, key, value);
}

void VEStorage::RegisterDeviceOnlyConfig(const ConfigBaseValue* value) {
  // A count rather than a flag: several live dontPersistent values may share a key, and it stays
  // device-only until the last of them is gone.
  if (value != nullptr) ++TheFiled().deviceOnly[value->key()];
}

void VEStorage::Unfile(const ConfigBaseValue* value) {
  Filed& f = TheFiled();
  // A device-only value was never in the typed lists, so only its count changes. A missing entry,
  // as after Reset, is accepted.
  if (value->dontPersistent()) {
    auto it = f.deviceOnly.find(value->key());
    if (it != f.deviceOnly.end() && --it->second <= 0) f.deviceOnly.erase(it);
    return;
  }
  Remove(f.boolValues, value);
  Remove(f.intValues, value);
  Remove(f.floatValues, value);
  Remove(f.stringValues, value);
}

// Values come from the caches of live settings, not from Prefs, so a stored key with no live
// setting is not saved.
VEStorage::Records VEStorage::SaveUserData() {
  const Filed& f = TheFiled();
  Records records;
  AddRecord(records, "bools", f.boolValues, [](std::string& line, const ConfigBoolValue& v) {
    line += v.Value() ? '1' : '0';
    return true;
  });
  AddRecord(records, "ints", f.intValues, [](std::string& line, const ConfigIntValue& v) {
    AppendNumber(line, v.Value());
    return true;
  });
  AddRecord(records, "floats", f.floatValues, [](std::string& line, const ConfigFloatValue& v) {
    if (!std::isfinite(v.Value())) return false;
    AppendNumber(line, v.Value());
    return true;
  });
  AddRecord(records, "strings", f.stringValues, [](std::string& line, const ConfigStringValue& v) {
    engine::LineEscape::Append(line, v.Value());
    return true;
  });
  return records;
}

void VEStorage::LoadUserData(const Records& records) {
  static const std::map<std::string, RecordType, std::less<>> TYPES = {{"bools", RecordType::Bools},
                                                                       {"ints", RecordType::Ints},
                                                                       {"floats", RecordType::Floats},
                                                                       {"strings", RecordType::Strings}};
  // Declared before the loop and alive until the function returns, so it spans the writes of all
  // records. Record names outside TYPES are ignored.
  engine::Prefs::Batch batch;
  for (const auto& [name, text] : records) {
    auto type = TYPES.find(name);
    if (type != TYPES.end()) ApplyRecord(type->second, text);
  }
}

bool VEStorage::IsDeviceOnlyKey(std::string_view key) {
  static constexpr std::array<std::string_view, 6> NAMES = {
      "ProfileIdentify", "ProfileSkinName", "ProfileCapeName", "Uname", "QRLProtocol", "AlreadyRestored"};
  for (std::string_view name : NAMES) {
    if (key == name) return true;
  }
  // A plain prefix match: "Ping_" itself counts, "Ping" does not.
  if (key.starts_with("Control_") || key.starts_with("Ping_")) return true;
  const Filed& f = TheFiled();
  // The names and prefixes above hold with no setting alive; this test covers a key only while a
  // dontPersistent value for it lives.
  return f.deviceOnly.find(key) != f.deviceOnly.end();
}

// Only empties the registry: settings still alive keep their cached values and go on writing to
// Prefs, but they are no longer saved to records or updated in place by a restore.
void VEStorage::Reset() {
  Filed& f = TheFiled();
  f.boolValues.clear();
  f.intValues.clear();
  f.floatValues.clear();
  f.stringValues.clear();
  f.deviceOnly.clear();
}
