/*
 * Routes each incoming room call to its handler through one constant table. Dispatch looks the
 * name up, compares the argument's kind, checks the sender for master calls and only then runs the
 * handler; a call that fails a step is counted in _dropped and goes no further. The local player's
 * status, which many handlers test before acting, is also read and written through here.
 */
#include "network/msgs/MsgTable.h"

#include "engine/core/Log.h"
#include "network/msgs/MsgCounting.h"
#include "network/msgs/MsgCountingStart.h"
#include "network/msgs/MsgFinished.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgResponse.h"
#include "network/msgs/MsgService.h"
#include "network/msgs/MsgSkins.h"
#include "network/msgs/MsgUpdatePlayer.h"
#include "network/msgs/MsgUpdatePlayers.h"
#include "players/PlayersManager.h"

namespace {

constexpr const char* SUBJECT = "RoomMessages";

using A = MsgTable::Argument;

// Any player of the room may send the first four; the rest are the master client's.
constexpr std::array<MsgTable::Entry, MsgTable::CALL_COUNT> TABLE{{
    {MsgReady::CALL_READY, A::Bytes, false, MsgReady::OnMsgReady},
    {MsgReady::CALL_READY_RESPONSE, A::Bytes, false, MsgReady::OnMsgReadyResponse},
    {MsgSkins::CALL_SKINS, A::Bytes, false, MsgSkins::OnMsgSkins},
    {MsgUpdatePlayer::CALL_UPDATE_PLAYER, A::Bytes, false, MsgUpdatePlayer::OnMsgUpdatePlayer},
    {MsgResponse::CALL_RESPONSE, A::Int, true, MsgResponse::OnMsgResponse},
    {MsgResponse::CALL_RESPONSE_START, A::Text, true, MsgResponse::OnMsgResponseStart},
    {MsgCountingStart::CALL_COUNTING_START, A::None, true, MsgCountingStart::OnMsgCountingStart},
    {MsgCounting::CALL_COUNTING, A::Int, true, MsgCounting::OnMsgCounting},
    {MsgCounting::CALL_START, A::Text, true, MsgCounting::OnMsgStart},
    {MsgUpdatePlayers::CALL_UPDATE_PLAYERS, A::Bytes, true, MsgUpdatePlayers::OnMsgUpdatePlayers},
    {MsgFinished::CALL_FINISHED, A::Text, true, MsgFinished::OnMsgFinished},
}};

}  // namespace

const std::array<MsgTable::Entry, MsgTable::CALL_COUNT>& MsgTable::Entries() {
  return TABLE;
}

// Compares the text of the names; the returned pointer refers to the constant table and so stays
// valid.
const MsgTable::Entry* MsgTable::Find(const std::string& name) {
  for (const Entry& entry : TABLE)
    if (name == entry.name) return &entry;
  return nullptr;
}

bool MsgTable::FromMaster(const Call& call) {
  const std::string master = MsgService::current().Master();
  // The stamp alone is not enough: a call from a master replaced in the meantime still carries it,
  // but its sender no longer matches. With no master known, nothing passes.
  return call.senderIsMaster && !master.empty() && call.sender == master;
}

void MsgTable::Dispatch(const Call& call) {
  const Entry* entry = Find(call.name);
  // The enum values must match the order of the variant's alternatives. OnMsgCounting is listed as
  // Int, 1, so a text argument with index 2 stops here, and the handler can call std::get<int32_t>
  // without testing the type first.
  if (entry == nullptr || static_cast<size_t>(entry->argument) != call.argument.index()) {
    ++_dropped;
    engine::Log::Debug(SUBJECT, "dropped the call " + call.name + " from " + call.sender);
    return;
  }
  if (entry->masterOnly && !FromMaster(call)) {
    // Bounded: a peer that keeps trying is logged a few times only.
    if (_dropped++ < 16)
      engine::Log::Warning(SUBJECT, "dropped the master call " + call.name + " from " + call.sender);
    return;
  }
  // The handler may rely on the argument's type and, for master calls, on the sender, but must
  // test the local status itself.
  entry->handler(call);
}

// The handlers are static, but the countdown step and the summary run as routines on these
// components, so without them a count or result changes the status and goes no further.
void MsgTable::InitNetworkMessages(engine::SceneObject* network) {
  network->AddComponent<MsgReady>()->InitNetworkMessage();
  network->AddComponent<MsgResponse>()->InitNetworkMessage();
  network->AddComponent<MsgCountingStart>()->InitNetworkMessage();
  network->AddComponent<MsgCounting>()->InitNetworkMessage();
  network->AddComponent<MsgUpdatePlayer>()->InitNetworkMessage();
  network->AddComponent<MsgUpdatePlayers>()->InitNetworkMessage();
  network->AddComponent<MsgSkins>()->InitNetworkMessage();
  network->AddComponent<MsgFinished>()->InitNetworkMessage();
}

// Static state outlives the components, so a message that gains a new static field has to clear it
// in its own Reset.
void MsgTable::Reset() {
  _dropped = 0;
  MsgReady::Reset();
  MsgResponse::Reset();
  MsgCountingStart::Reset();
  MsgCounting::Reset();
  MsgUpdatePlayer::Reset();
  MsgUpdatePlayers::Reset();
  MsgSkins::Reset();
  MsgFinished::Reset();
}

PlayerStatus MsgTable::LocalStatus() {
  return PlayersManager::localPlayer != nullptr ? PlayersManager::localPlayer->status : PlayerStatus::Invalid;
}

void MsgTable::SetLocalStatus(PlayerStatus status) {
  // Without a local player the status is discarded, and LocalStatus goes on returning Invalid.
  if (PlayersManager::localPlayer != nullptr) PlayersManager::localPlayer->status = status;
}
