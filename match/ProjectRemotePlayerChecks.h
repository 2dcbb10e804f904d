#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "players/GameMode.h"

// What a proxy checks of its owner's claims before it uses them. Every device decides what concerns it,
// so a peer's state message is outside input: texts are bounded, numbers kept to what the game can
// produce, and anything else is refused (the previous value stays).
class ProjectRemotePlayerChecks {
 public:
  // Texts of a state message: names, skins, identities, chat.
  static constexpr size_t MAX_NAME_BYTES = 128;
  static constexpr size_t MAX_SKIN_NAME_BYTES = 64;
  static constexpr size_t MAX_IDENTIFY_BYTES = 128;
  static constexpr size_t MAX_CHAT_CHARACTERS = 256;
  // Positions beyond this are no map's: refused before any conversion to a cell.
  static constexpr float MAX_COORDINATE = 100000.0f;
  // A hit point lies on the victim's body: at most this far from its feet on any axis.
  static constexpr float MAX_HIT_DELTA = 16.0f;
  // A reported speed above this is cut to it (ten times a dash).
  static constexpr float MAX_MOVE_SPEED = 62.0f;

  // At most maxBytes of text, cut at a character boundary of UTF-8.
  static std::string Bounded(std::string_view text, size_t maxBytes);
  static std::optional<std::string> Bounded(const std::optional<std::string>& text, size_t maxBytes);
  // At most maxCharacters characters (UTF-8 sequences).
  static std::string CapCharacters(std::string_view text, size_t maxCharacters);

  static bool IsFinite(float x) { return std::isfinite(x); }
  // Finite and within MAX_COORDINATE on every axis.
  static bool IsPlayablePosition(float x, float y, float z);
  // A direction ammunition can fly along: finite, of a length a float holds, not zero.
  static bool IsDirection(float x, float y, float z);
  // A direction of at most maxLength (a face normal, a shot's direction on a hit record), zero allowed.
  static bool IsBoundedVector(float x, float y, float z, float maxLength);
  // A hit point's offset from the victim's feet: finite and within MAX_HIT_DELTA on every axis.
  static bool IsHitDelta(float x, float y, float z) {
    return IsFinite(x) && IsFinite(y) && IsFinite(z) && std::abs(x) <= MAX_HIT_DELTA &&
           std::abs(y) <= MAX_HIT_DELTA && std::abs(z) <= MAX_HIT_DELTA;
  }
  // A match status the game has (Invalid 0 to Playing 3).
  static bool IsStatus(int status) { return status >= 0 && status <= 3; }
  // 0 (none), 1 or 2; while playing only 1 or 2: the teams are split by then.
  static bool IsTeam(int teamId, bool playing);
  // 0 (none), or a weapon of the catalogue the room's mode allows: in Knife only the empty hand and the
  // knife. Without a catalogue every id is taken as it is (tools and tests without weapons).
  static bool IsWeaponAllowed(int weaponId, GameMode mode);
  // The current room's mode; Team without a room.
  static GameMode RoomMode();
};
