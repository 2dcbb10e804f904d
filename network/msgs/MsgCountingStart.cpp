/*
 * Asks the master for a countdown, whose handler ignores repeats through isCountingDown and
 * otherwise sends the first count, 10, to everyone.
 */
#include "network/msgs/MsgCountingStart.h"

#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgService.h"

void MsgCountingStart::TriggerNetworkEvent() {
  MsgService::current().Send(CALL_COUNTING_START, engine::rooms::CallTarget::Master, {}, {});
}

void MsgCountingStart::OnMsgCountingStart(const MsgTable::Call&) {
  if (isCountingDown || !MsgService::current().IsMaster()) return;
  isCountingDown = true;
  MsgCounting::TriggerNetworkEvent(MsgCounting::COUNT_DOWN_SECONDS);
}
