// Feeds arbitrary bytes to the cloud records, as the account backend hands them back: the input is cut
// at zero bytes into the "bools", "ints", "floats" and "strings" records. Whatever is applied must
// upload and apply again unchanged; escaping any text must read back as that text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/LineEscape.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "frame/settings/VEStorage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Prefs::OpenInMemory();
  // Filed values under the keys the seeds use, one of each kind, plus one that stays on the device.
  static ConfigBoolValue flag("Set_IsJoystick", false);
  static ConfigIntValue kills("ProfileKills", 0);
  static ConfigFloatValue sensitivity("Set_Sensitivity", 0.5f);
  static ConfigStringValue name("ProfileName", "");
  static ConfigStringValue local("LocalOnly", "", true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string escaped;
  engine::LineEscape::Append(escaped, input);
  if (engine::LineEscape::Unescape(escaped) != input) std::abort();

  static const char* const NAMES[] = {"bools", "ints", "floats", "strings", "other"};
  VEStorage::Records records;
  std::string_view rest = input;
  for (const char* name : NAMES) {
    const size_t cut = rest.find('\0');
    records[name] = std::string(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  engine::Prefs::DeleteAll();
  VEStorage::LoadUserData(records);
  const VEStorage::Records uploaded = VEStorage::SaveUserData();
  VEStorage::LoadUserData(uploaded);
  if (VEStorage::SaveUserData() != uploaded) std::abort();
  return 0;
}
