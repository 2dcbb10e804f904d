/*
 * Sends the match result to every device, where a valid one first ends the local match state and
 * then starts the summary routine.
 */
#include "network/msgs/MsgFinished.h"

#include "network/NetworksManager.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgService.h"

void MsgFinished::TriggerNetworkEvent(const std::string& result) {
  MsgService::current().Send(CALL_FINISHED, engine::rooms::CallTarget::All, result, {});
}

void MsgFinished::OnMsgFinished(const MsgTable::Call& call) {
  if (MsgTable::LocalStatus() == PlayerStatus::Invalid) return;
  const std::string& result = std::get<std::string>(call.argument);
  if (!IsResult(result)) return;
  // Done before the component check: a device whose component is absent or disabled still returns
  // to Idle, only without the summary.
  MsgCounting::ClearSplit();
  MsgTable::SetLocalStatus(PlayerStatus::Idle);
  MsgFinished* self = instance();
  if (self != nullptr && self->isActiveAndEnabled()) self->StartRoutine(self->DoShowSummaryPanel(result));
}

// The result is taken by value so the suspended routine keeps its own copy.
engine::Routine MsgFinished::DoShowSummaryPanel(std::string result) {
  const NetworkFrontEnd& front = NetworksManager::frontEnd;
  if (front.doCoverScreen) co_await front.doCoverScreen();
  NetworkFrontEnd::Call(front.showSummary, result);
  NetworkFrontEnd::Call(front.uncoverScreen);
}
