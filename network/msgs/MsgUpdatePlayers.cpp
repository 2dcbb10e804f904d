#include "network/msgs/MsgUpdatePlayers.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "network/NetworksManager.h"
#include "network/msgs/MsgReady.h"
#include "network/msgs/MsgService.h"
#include "players/PlayersManager.h"

namespace {

constexpr const char* SUBJECT = "RoomMessages";

// What a value adds to the batch around its bytes: a field header and a length of up to five bytes,
// twice (the message's record and its bytes field; an entry and its key).
constexpr size_t FRAMING = 12;

}  // namespace

void MsgUpdatePlayers::Clear() {
  _allNetworkMsgs.allMsgs.clear();
  _senderBytes.clear();
  _allPlayerMsgsCount = 0;
  _batchBytes = 0;
}

void MsgUpdatePlayers::Reset() {
  Clear();
  _nextUpdatePlayersTime = 0.0;
  _refused = 0;
}

bool MsgUpdatePlayers::AddPlayerMsg(const std::string& identify, std::span<const uint8_t> bytes) {
  auto& all = _allNetworkMsgs.allMsgs;
  size_t index = 0;
  while (index < all.size() && all[index].first != identify) ++index;
  const bool newSender = index == all.size();
  const size_t cost = bytes.size() + FRAMING + (newSender ? identify.size() + FRAMING : 0);
  const size_t senderBytes = newSender ? 0 : _senderBytes[index];
  const size_t senderMessages = newSender ? 0 : all[index].second.size();
  if ((newSender && all.size() >= MAX_SENDERS) || senderMessages >= MAX_SENDER_MESSAGES ||
      senderBytes + cost > MAX_SENDER_BYTES || _batchBytes + cost > MAX_BATCH_BYTES) {
    if (_refused++ < 16)
      engine::Log::Warning(SUBJECT, "the relay batch has no room for a message of " + identify);
    return false;
  }
  if (newSender) {
    all.emplace_back(identify, std::vector<NetworkMsgBytes>{});
    _senderBytes.push_back(0);
  }
  all[index].second.push_back(NetworkMsgBytes{std::vector<uint8_t>(bytes.begin(), bytes.end())});
  _senderBytes[index] += cost;
  _batchBytes += cost;
  ++_allPlayerMsgsCount;
  return true;
}

size_t MsgUpdatePlayers::SendersIn() {
  // Senders, not messages: a player who sent twice does not stand in for one who has not sent.
  size_t senders = 0;
  for (const auto& entry : _allNetworkMsgs.allMsgs)
    if (PlayersManager::GetPlayerByIdentify(entry.first) != nullptr) ++senders;
  return senders;
}

void MsgUpdatePlayers::CheckAndTriggerNetworkEvent() {
  MsgService& service = MsgService::current();
  if (!service.IsMaster()) {
    if (!_allNetworkMsgs.allMsgs.empty()) Clear();  // the master changed: the new one relays
    return;
  }
  const double now = engine::Time::realtimeSinceStartup();
  if (now < _nextUpdatePlayersTime && SendersIn() < PlayersManager::remotePlayers.size() + 1) return;
  _nextUpdatePlayersTime = now + RELAY_INTERVAL;
  NetworkMsgs batch;
  batch.allMsgs.swap(_allNetworkMsgs.allMsgs);
  Clear();
  std::vector<uint8_t> bytes = NetworksManager::SerializeNetworkData(batch);
  service.Send(CALL_UPDATE_PLAYERS, engine::rooms::CallTarget::All, std::move(bytes), {});
}

void MsgUpdatePlayers::OnMsgUpdatePlayers(const MsgTable::Call& call) {
  if (MsgTable::LocalStatus() == PlayerStatus::Invalid) return;
  const auto& bytes = std::get<std::vector<uint8_t>>(call.argument);
  const std::optional<NetworkMsgs> batch = NetworksManager::DeSerializeNetworkData<NetworkMsgs>(bytes);
  if (!batch) return;
  for (const auto& [identify, messages] : batch->allMsgs) {
    for (const NetworkMsgBytes& message : messages) {
      if (!message.bytes) continue;
      // A message that does not decode is skipped; the others of the batch still apply.
      const std::optional<NetworkMsg> msg =
          NetworksManager::DeSerializeNetworkData<NetworkMsg>(*message.bytes);
      if (!msg) continue;
      if (msg->status != static_cast<uint8_t>(PlayerStatus::Invalid)) MsgReady::Answered(identify);
      PlayersManager::OnPlayerMessage(identify, *msg);
    }
  }
}
