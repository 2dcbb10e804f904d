/*
 * Runs the handshake of a device entering a room. A device that is not the master sends its
 * player's data to the others; each registers it, replies with its own and remembers the newcomer,
 * and the master also answers with a status or queues that answer. Announcement and reply share
 * one registration, which takes the identity from the sender stamp and never from the payload.
 */
#include "network/msgs/MsgReady.h"

#include "network/NetworksManager.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgResponse.h"
#include "network/msgs/MsgService.h"
#include "network/msgs/MsgSkins.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"

namespace {

using engine::rooms::CallTarget;

std::vector<uint8_t> LocalPlayerData() {
  const auto* local = dynamic_cast<const LocalPlayer*>(PlayersManager::localPlayer);
  return NetworksManager::SerializeNetworkData(local ? local->playerData : NetworkPlayerData{});
}

// The player the call announces, registered under the sender the service stamped; false when the
// payload is not a player's data or the sender is this device.
bool Register(const MsgTable::Call& call) {
  MsgService& service = MsgService::current();
  if (call.sender.empty() || call.sender == service.LocalIdentify()) return false;
  const auto& bytes = std::get<std::vector<uint8_t>>(call.argument);
  const std::optional<NetworkPlayerData> data =
      NetworksManager::DeSerializeNetworkData<NetworkPlayerData>(bytes);
  if (!data) return false;
  PlayersManager::OnPlayerConnected(call.sender, *data);
  return true;
}

}  // namespace

void MsgReady::TriggerNetworkEvent() {
  MsgService& service = MsgService::current();
  _unanswered.clear();
  MsgResponse::Reset();
  MsgCounting::ClearSplit();
  MsgSkins::Reset();
  if (service.IsMaster()) {
    service.OpenRoom();
    MsgResponse::TriggerNetworkEvent(service.LocalIdentify(), PlayerStatus::Idle);
  } else {
    service.Send(CALL_READY, CallTarget::Others, LocalPlayerData(), {});
  }
  // Comes last, so the held calls meet state that is already cleared and nothing they bring in is
  // wiped.
  service.ResumeDispatch();
}

void MsgReady::OnMsgReady(const MsgTable::Call& call) {
  if (!Register(call)) return;
  MsgService& service = MsgService::current();
  service.Send(CALL_READY_RESPONSE, CallTarget::Player, LocalPlayerData(), call.sender);
  // Noted on every device, not just the master, because whichever becomes master next answers from
  // this set.
  _unanswered.insert(call.sender);
  if (service.IsMaster()) MsgResponse::AnswerArrival(call.sender);
}

void MsgReady::OnMsgReadyResponse(const MsgTable::Call& call) {
  Register(call);
}
