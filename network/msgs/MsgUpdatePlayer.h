#pragma once

#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// Every player's own state message, to the master at most every UPDATE_INTERVAL of real time.
class MsgUpdatePlayer : public NetworkMessage<MsgUpdatePlayer> {
 public:
  static constexpr const char* CALL_UPDATE_PLAYER = "OnMsgUpdatePlayer";
  static constexpr double UPDATE_INTERVAL = 0.2;

  // Every frame of the game scene once the local player has a status; sends when the interval is up.
  static void TriggerNetworkEvent();
  // On the master: the bytes go into the relay batch under the sender the service stamped.
  static void OnMsgUpdatePlayer(const MsgTable::Call& call);

  static double nextUpdatePlayerTime() { return _nextUpdatePlayerTime; }
  static void Reset() { _nextUpdatePlayerTime = 0.0; }

 private:
  static inline double _nextUpdatePlayerTime = 0.0;
};
