/*
 * Turns a room's text properties into a typed record. Both FromRoom overloads pass through Make,
 * which fills in the plain numbers and lets ReadProperties judge the rest. One missing or
 * unreadable property rejects the whole room, so callers get a full record or none.
 */
#include "network/NetworkRoomData.h"

#include <charconv>

namespace {

// Null means the key is absent, which differs from an empty value: an empty "Password" is valid.
// The pointer leads into the map and lasts only as long as its entry.
const std::string* Find(const engine::rooms::RoomProperties& properties, const char* key) {
  const auto it = properties.find(key);
  return it == properties.end() ? nullptr : &it->second;
}

// The whole text must be a number: "10" passes, while "10s", " 10", "+10" and an empty text fail.
// For "10s" the value is still set to 10, so it counts only when the result is true.
bool ParseDecimal(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool NetworkRoomData::ReadProperties(const engine::rooms::RoomProperties& properties) {
  const std::string* roomName = Find(properties, "RoomName");
  const std::string* createdBy = Find(properties, "CreatedBy");
  const std::string* mapName = Find(properties, "MapName");
  const std::string* roundTime = Find(properties, "RoundTime");
  const std::string* gameMode = Find(properties, "GameMode");
  const std::string* roomPassword = Find(properties, "Password");
  if (!roomName || !createdBy || !mapName || !roundTime || !gameMode || !roomPassword) return false;
  int modeValue = 0;
  // This may write time even when the properties are then refused. Make discards such a
  // half-filled record.
  if (!ParseDecimal(*gameMode, modeValue) || !ParseDecimal(*roundTime, time)) return false;
  // Checked before the cast, so a number outside Team to Knife never becomes a mode.
  if (modeValue < static_cast<int>(GameMode::Team) || modeValue > static_cast<int>(GameMode::Knife))
    return false;
  mode = static_cast<GameMode>(modeValue);
  name = *roomName;
  creator = *createdBy;
  map = *mapName;
  password = *roomPassword;
  return true;
}

std::optional<NetworkRoomData> NetworkRoomData::Make(const std::string& id, bool isOpen, int capacity,
                                                     int playersCount,
                                                     const engine::rooms::RoomProperties& properties) {
  NetworkRoomData data;
  data.isOpen = isOpen;
  data.id = id;
  data.capacity = capacity;
  data.playersCount = playersCount;
  if (!data.ReadProperties(properties)) return std::nullopt;
  return data;
}

std::optional<NetworkRoomData> NetworkRoomData::FromRoom(const engine::rooms::RoomSummary& room) {
  return Make(room.id, room.isOpen, room.maxPlayers, room.playerCount, room.properties);
}

std::optional<NetworkRoomData> NetworkRoomData::FromRoom(const engine::RoomsClient::Room& room) {
  return Make(room.id, room.isOpen, room.maxPlayers, static_cast<int>(room.players.size()), room.properties);
}
