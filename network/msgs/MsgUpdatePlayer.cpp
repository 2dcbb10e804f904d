/*
 * Sends this player's state to the master at a limited rate and, on the master, adds received
 * states to the relay batch still encoded.
 */
#include "network/msgs/MsgUpdatePlayer.h"

#include "engine/core/Time.h"
#include "network/NetworksManager.h"
#include "network/msgs/MsgService.h"
#include "network/msgs/MsgUpdatePlayers.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"

void MsgUpdatePlayer::TriggerNetworkEvent() {
  if (MsgTable::LocalStatus() == PlayerStatus::Invalid) return;
  const double now = engine::Time::realtimeSinceStartup();
  if (now < _nextUpdatePlayerTime) return;
  // Counted from now, not from the missed deadline, so a long frame causes no burst: sent at 5.05,
  // the next goes at 5.25 or later.
  _nextUpdatePlayerTime = now + UPDATE_INTERVAL;
  std::vector<uint8_t> bytes;
  if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) {
    bytes = NetworksManager::SerializeNetworkData(local->GetNetworkMsg());
  } else {
    NetworkMsg msg;  // a player of the shared chain only (tools, tests): its status
    msg.status = static_cast<uint8_t>(MsgTable::LocalStatus());
    bytes = NetworksManager::SerializeNetworkData(msg);
  }
  MsgService::current().Send(CALL_UPDATE_PLAYER, engine::rooms::CallTarget::Master, std::move(bytes), {});
}

void MsgUpdatePlayer::OnMsgUpdatePlayer(const MsgTable::Call& call) {
  // The master may have changed since the call was sent, and only a master relays the batch.
  if (!MsgService::current().IsMaster() || MsgTable::LocalStatus() == PlayerStatus::Invalid) return;
  MsgUpdatePlayers::AddPlayerMsg(call.sender, std::get<std::vector<uint8_t>>(call.argument));
}
