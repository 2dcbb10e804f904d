/*
 * Lets the master tell an arriving device where the room stands, and lets that device take the
 * answer. An arrival is answered at once or put in _awaiting, which FlushAwaiting empties once the
 * local status allows it. A new master feeds the players left in MsgReady's unanswered set through
 * the same path. On the receiving side both handlers act only while the local status is Invalid.
 */
#include "network/msgs/MsgResponse.h"

#include "network/IRoomGame.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgService.h"

namespace {

using engine::rooms::CallTarget;

bool IsTeam(const std::string& text) {
  return text == "1" || text == "2";
}

}  // namespace

void MsgResponse::TriggerNetworkEvent(const std::string& identify, PlayerStatus status) {
  MsgService& service = MsgService::current();
  // Also drops a player who left the room while its answer was waiting.
  if (!service.InRoom(identify)) return;
  if (status == PlayerStatus::Playing) {
    if (IRoomGame::current == nullptr) return;
    const std::string team = IRoomGame::current->GetParameterToStartGameNewPlayer(identify);
    service.Send(CALL_RESPONSE_START, CallTarget::Player, team, identify);
    return;
  }
  service.Send(CALL_RESPONSE, CallTarget::Player, static_cast<int32_t>(status), identify);
}

bool MsgResponse::MustWait(PlayerStatus status) {
  // Invalid waits in any case, Idle and Counting wait only while a split is taken, and Playing
  // goes out at once.
  return status == PlayerStatus::Invalid || (MsgCounting::splitTaken() && status != PlayerStatus::Playing);
}

void MsgResponse::AnswerArrival(const std::string& identify) {
  const PlayerStatus status = MsgTable::LocalStatus();
  if (MustWait(status)) {
    _awaiting.insert(identify);
    return;
  }
  // Without this, a player queued earlier and answered now would be answered again by the next
  // flush.
  _awaiting.erase(identify);
  TriggerNetworkEvent(identify, status);
}

void MsgResponse::FlushAwaiting() {
  if (_awaiting.empty()) return;
  MsgService& service = MsgService::current();
  // Only the master answers; a master that lost its place leaves them to the next one.
  if (!service.IsMaster()) {
    _awaiting.clear();
    return;
  }
  const PlayerStatus status = MsgTable::LocalStatus();
  if (MustWait(status)) return;
  std::set<std::string> waiting;
  // Emptied before sending, so the loop walks a set that no handler run by Send can change.
  waiting.swap(_awaiting);
  for (const std::string& identify : waiting) TriggerNetworkEvent(identify, status);
}

void MsgResponse::OnMasterChanged(const std::string& master) {
  MsgService& service = MsgService::current();
  if (master.empty() || master != service.LocalIdentify()) return;
  const std::set<std::string> unanswered = MsgReady::unanswered();
  for (const std::string& identify : unanswered)
    if (service.InRoom(identify)) AnswerArrival(identify);
}

void MsgResponse::OnMsgResponse(const MsgTable::Call& call) {
  // The first status wins: a repeated answer cannot pull a device back out of a countdown or a
  // match.
  if (MsgTable::LocalStatus() != PlayerStatus::Invalid) return;
  // A status of the hall only: a match is joined through its team answer.
  const int32_t value = std::get<int32_t>(call.argument);
  if (value != static_cast<int32_t>(PlayerStatus::Idle) &&
      value != static_cast<int32_t>(PlayerStatus::Counting))
    return;
  MsgTable::SetLocalStatus(static_cast<PlayerStatus>(value));
}

void MsgResponse::OnMsgResponseStart(const MsgTable::Call& call) {
  if (MsgTable::LocalStatus() != PlayerStatus::Invalid || IRoomGame::current == nullptr) return;
  const std::string& team = std::get<std::string>(call.argument);
  if (!IsTeam(team)) return;
  IRoomGame::current->SetParameterToStartGameNewPlayer(team);
}
