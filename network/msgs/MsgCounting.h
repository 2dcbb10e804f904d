#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The countdown that the master runs and every device follows, one count a second, and the team split
// that starts the match at 0.
class MsgCounting : public NetworkMessage<MsgCounting> {
 public:
  static constexpr const char* CALL_COUNTING = "OnMsgCounting";
  static constexpr const char* CALL_START = "OnMsgStart";
  static constexpr int COUNT_DOWN_SECONDS = 10;

  // Raised on every count taken, with the seconds left and seconds / COUNT_DOWN_SECONDS.
  static inline std::function<void(int seconds, float fraction)> onCountingDown;
  // The count sounds; the start-up plays them through the sound facade.
  static inline std::function<void(const std::string& sound)> playSound;

  static void TriggerNetworkEvent(int seconds);
  static void OnMsgCounting(const MsgTable::Call& call);
  static void OnMsgStart(const MsgTable::Call& call);

  // The master handed out a team split that has not yet been followed by a match end: a device
  // arriving now joins the match, not the countdown.
  static bool splitTaken() { return _splitTaken; }
  static void ClearSplit() { _splitTaken = false; }

  static void Reset();

 private:
  engine::Routine ShowNextCountDown(int seconds);

  static inline bool _splitTaken = false;
  static inline engine::RoutineHandle _step;
};
