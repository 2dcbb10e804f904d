/*
 * Trims and tests a peer's values before SetNetworkMsg and the action replay use them. Text is
 * shortened, while the numeric tests only answer yes or no and leave the caller to keep its old
 * value or drop the action. The direction and vector tests go through the position test first, so
 * their squares cannot overflow a float.
 */
#include "match/ProjectRemotePlayerChecks.h"

#include <cmath>

#include "network/NetworkRoom.h"
#include "weapons/WeaponEnums.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string ProjectRemotePlayerChecks::Bounded(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // The text is longer than maxBytes here, so text[end] exists. With "aé" (3 bytes) and a limit of
  // 2, text[2] is a continuation byte, end steps back to 1 and "a" remains.
  size_t end = maxBytes;
  while (end > 0 && IsContinuation(text[end])) --end;
  return std::string(text.substr(0, end));
}

std::optional<std::string> ProjectRemotePlayerChecks::Bounded(const std::optional<std::string>& text,
                                                              size_t maxBytes) {
  if (!text) return std::nullopt;
  return Bounded(std::string_view(*text), maxBytes);
}

std::string ProjectRemotePlayerChecks::CapCharacters(std::string_view text, size_t maxCharacters) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // Stops at the lead byte of the first character too many, so the last one kept has all its
    // bytes.
    if (characters == maxCharacters) return std::string(text.substr(0, i));
    ++characters;
  }
  return std::string(text);
}

bool ProjectRemotePlayerChecks::IsPlayablePosition(float x, float y, float z) {
  return IsFinite(x) && IsFinite(y) && IsFinite(z) && std::abs(x) <= MAX_COORDINATE &&
         std::abs(y) <= MAX_COORDINATE && std::abs(z) <= MAX_COORDINATE;
}

bool ProjectRemotePlayerChecks::IsDirection(float x, float y, float z) {
  // Compares the squared length: anything up to about 1e-6 long counts as zero.
  return IsPlayablePosition(x, y, z) && x * x + y * y + z * z > 1e-12f;
}

bool ProjectRemotePlayerChecks::IsBoundedVector(float x, float y, float z, float maxLength) {
  return IsPlayablePosition(x, y, z) && x * x + y * y + z * z <= maxLength * maxLength;
}

bool ProjectRemotePlayerChecks::IsTeam(int teamId, bool playing) {
  if (teamId == 1 || teamId == 2) return true;
  return teamId == 0 && !playing;
}

bool ProjectRemotePlayerChecks::IsWeaponAllowed(int weaponId, GameMode mode) {
  if (weaponId == 0) return true;
  if (mode == GameMode::Knife)
    return weaponId == WeaponsManager::WEAPONS_START_ID ||
           weaponId == WeaponMeta::IdOf(WeaponCategory::Others, 0);
  // Knife mode has returned by now, so its restriction holds even without a catalogue.
  if (WeaponsManager::Get(WeaponsManager::WEAPONS_START_ID) == nullptr) return true;  // no catalogue
  return WeaponsManager::Get(weaponId) != nullptr;
}

GameMode ProjectRemotePlayerChecks::RoomMode() {
  return NetworkRoom::room ? NetworkRoom::room->mode : GameMode::Team;
}
