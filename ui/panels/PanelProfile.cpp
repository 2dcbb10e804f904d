#include "ui/panels/PanelProfile.h"

#include <cstdio>
#include <random>

namespace {

std::mt19937_64& Random() {
  static std::mt19937_64 random{[] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }()};
  return random;
}

}  // namespace

void PanelProfile::DoInitPanel() {
  PanelBase::DoInitPanel();
  DoCreateStore();
}

void PanelProfile::DoCreateStore() {
  DoDropStore();
  identify = std::make_unique<ConfigStringValue>("ProfileIdentify", NewIdentify(), true);
  nickName = std::make_unique<ConfigStringValue>("ProfileNickName", NewNickName());
  skinName = std::make_unique<ConfigStringValue>("ProfileSkinName", DEFAULT_SKIN, true);
  capeName = std::make_unique<ConfigStringValue>("ProfileCapeName", DEFAULT_CAPE, true);
  kills = std::make_unique<ConfigIntValue>("ProfileKills", 0);
  beKills = std::make_unique<ConfigIntValue>("ProfileBeKills", 0);
  wins = std::make_unique<ConfigIntValue>("ProfileWins", 0);
  loses = std::make_unique<ConfigIntValue>("ProfileLoses", 0);
}

void PanelProfile::DoDropStore() {
  identify.reset();
  nickName.reset();
  skinName.reset();
  capeName.reset();
  kills.reset();
  beKills.reset();
  wins.reset();
  loses.reset();
}

std::string PanelProfile::NewIdentify() {
  std::uniform_int_distribution<uint64_t> bits;
  uint64_t high = bits(Random());
  uint64_t low = bits(Random());
  // A random (version 4, variant 1) GUID.
  high = (high & ~0xF000ull) | 0x4000ull;
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  return text;
}

std::string PanelProfile::NewNickName() {
  return NickNameFor(std::uniform_int_distribution<int>(0, 9999)(Random()));
}

std::string PanelProfile::NickNameFor(int number) {
  char text[32];
  std::snprintf(text, sizeof text, "Player %04d", number);
  return text;
}

bool PanelProfile::DoStoreNickName(const std::string& typed) {
  if (!nickName || typed.empty()) return false;
  // Cut at the limit in characters, never inside a UTF-8 sequence.
  size_t end = 0;
  for (int count = 0; end < typed.size() && count < NICKNAME_LIMIT; ++count) {
    ++end;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
  }
  nickName->Value(typed.substr(0, end));
  return true;
}
