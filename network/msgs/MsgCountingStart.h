#pragma once

#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The start request of the master's start button, taken by the master.
class MsgCountingStart : public NetworkMessage<MsgCountingStart> {
 public:
  static constexpr const char* CALL_COUNTING_START = "OnMsgCountingStart";

  // A countdown runs on this device as master. Cleared by the match start, an aborted countdown, every
  // game scene start and the hall status header's time-out.
  static inline bool isCountingDown = false;

  // Asks the master client to start the countdown.
  static void TriggerNetworkEvent();
  // With no countdown running: one of MsgCounting::COUNT_DOWN_SECONDS starts.
  static void OnMsgCountingStart(const MsgTable::Call& call);

  static void Reset() { isCountingDown = false; }
};
