#pragma once

#include <set>
#include <string>

#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The readiness handshake of a device entering a room: it announces its player to the others, each
// registers it and answers with its own, and the master answers it with the room's status.
class MsgReady : public NetworkMessage<MsgReady> {
 public:
  static constexpr const char* CALL_READY = "OnMsgReady";
  static constexpr const char* CALL_READY_RESPONSE = "OnMsgReadyResponse";

  // Once the game scene stands in the hall. The master opens its room and answers itself; any other
  // device announces its player. Both then resume the held dispatch.
  static void TriggerNetworkEvent();

  static void OnMsgReady(const MsgTable::Call& call);
  static void OnMsgReadyResponse(const MsgTable::Call& call);

  // Players who announced themselves here and were not yet seen playing: a device that becomes the
  // master answers them, in case the master who should have left first.
  static const std::set<std::string>& unanswered() { return _unanswered; }
  // A relayed state message showed the player past its answer.
  static void Answered(const std::string& identify) { _unanswered.erase(identify); }

  static void Reset() { _unanswered.clear(); }

 private:
  static inline std::set<std::string> _unanswered;
};
