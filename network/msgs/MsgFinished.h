#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The match result the master's match routine sends to everyone: back to the hall status, and the
// summary screen.
class MsgFinished : public NetworkMessage<MsgFinished> {
 public:
  static constexpr const char* CALL_FINISHED = "OnMsgFinished";

  // `result`: "0" a draw, "1" or "2" the winning team.
  static void TriggerNetworkEvent(const std::string& result);
  // A device still without a status has no match to end; any other becomes Idle and shows the summary.
  static void OnMsgFinished(const MsgTable::Call& call);

  static bool IsResult(const std::string& text) { return text == "0" || text == "1" || text == "2"; }
  static void Reset() {}

 private:
  // Cover, the summary screen with the result, uncover.
  engine::Routine DoShowSummaryPanel(std::string result);
};
