#pragma once

#include <set>
#include <string>

#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The master's answer to a device that announced itself: the room's status, or for a device that
// arrives while a match runs, its team.
class MsgResponse : public NetworkMessage<MsgResponse> {
 public:
  static constexpr const char* CALL_RESPONSE = "OnMsgResponse";
  static constexpr const char* CALL_RESPONSE_START = "OnMsgResponseStart";

  // Answers the room's player named `identify` (nothing when it is not in the room): with its team
  // for Playing (nothing outside the game scene), else with the status.
  static void TriggerNetworkEvent(const std::string& identify, PlayerStatus status);
  // The master's answer to an arrival. While this device is still without a status, or between the
  // team split and its own Playing, the answer waits (checked every frame) so that the arrival is
  // answered as a late joiner rather than left in a countdown that is over.
  static void AnswerArrival(const std::string& identify);
  // The service named a new master: when it is this device, the announced players not yet seen
  // playing are answered (the old master may have left before answering them).
  static void OnMasterChanged(const std::string& master);

  static void OnMsgResponse(const MsgTable::Call& call);
  static void OnMsgResponseStart(const MsgTable::Call& call);

  static const std::set<std::string>& awaiting() { return _awaiting; }
  // Sends the answers that were waiting when they can go now.
  static void FlushAwaiting();
  static void Reset() { _awaiting.clear(); }

 protected:
  void Update() override { FlushAwaiting(); }

 private:
  static bool MustWait(PlayerStatus status);

  static inline std::set<std::string> _awaiting;
};
