#pragma once

#include <map>
#include <string>
#include <utility>

#include "network/NetworkUpdateSkins.h"
#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The user-made skins and capes a player sends to the others when it wears a new one. Each received
// skin is kept under its sender (RemoteSkinName), one per kind and sender, for the kinds a player wears.
class MsgSkins : public NetworkMessage<MsgSkins> {
 public:
  static constexpr const char* CALL_SKINS = "OnMsgSkins";

  static void TriggerNetworkEvent(const NetworkUpdateSkins& skins);
  static void OnMsgSkins(const MsgTable::Call& call);

  // The kinds a player may send: its avatar's skin and its cape.
  static bool IsSentKind(const std::string& kind) { return kind == "Player" || kind == "Cape"; }
  static void Reset() { _stored.clear(); }

 private:
  // The name each sender's skin of each kind is kept under, so that a new one replaces it.
  static inline std::map<std::pair<std::string, std::string>, std::string> _stored;
};
