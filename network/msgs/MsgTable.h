#pragma once

#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/net/RoomsClient.h"
#include "players/PlayerStatus.h"

// The one table of the room's eleven calls: each name with its argument kind, whether only the room's
// master client may make it, and its handler. Every call of the room comes through Dispatch (set as
// NetworksManager::onCall by the start-up). A call whose name is not in the table, whose argument is of
// another kind, or which is a master call from anyone but the master of the moment is dropped.
class MsgTable {
 public:
  using Call = engine::RoomsClient::Call;
  enum class Argument { None = 0, Int = 1, Text = 2, Bytes = 3 };  // the CallArgument alternatives
  using Handler = void (*)(const Call&);
  struct Entry {
    const char* name;
    Argument argument;
    bool masterOnly;
    Handler handler;
  };
  static constexpr size_t CALL_COUNT = 11;

  static const std::array<Entry, CALL_COUNT>& Entries();
  static const Entry* Find(const std::string& name);
  static void Dispatch(const Call& call);
  // The service stamped the sender as master and it still is the room's master as the call is handled.
  static bool FromMaster(const Call& call);
  // Calls dropped by the table since the last Reset.
  static int dropped() { return _dropped; }

  // Start-up: the eight message components on the network object.
  static void InitNetworkMessages(engine::SceneObject* network);
  // Forgets every component's state (tests; a new process starts clean).
  static void Reset();

  // The local player's match status; Invalid without a local player.
  static PlayerStatus LocalStatus();
  static void SetLocalStatus(PlayerStatus status);

 private:
  static inline int _dropped = 0;
};
