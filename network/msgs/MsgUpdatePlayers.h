#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/NetworkDataSerializer.h"
#include "network/NetworkMsgs.h"
#include "network/msgs/MsgTable.h"
#include "network/msgs/NetworkMessage.h"

// The master's relay: the players' state messages, kept as received, go to everyone in one batch every
// RELAY_INTERVAL of real time, or as soon as every player of the room has sent one.
//
// The batch is bounded so that it always reaches everyone: below what receivers decode (their batch
// bounds in NetworkDataSerializer) and below what the rooms server takes in one frame, framing included.
// A player who floods the master loses its own surplus, never the others' states.
class MsgUpdatePlayers : public NetworkMessage<MsgUpdatePlayers> {
 public:
  static constexpr const char* CALL_UPDATE_PLAYERS = "OnMsgUpdatePlayers";
  static constexpr double RELAY_INTERVAL = 0.2;

  // The rooms server's default cap on one frame body (services/rooms RoomsConfig::maxMessage); the batch
  // with its call framing stays well below it.
  static constexpr size_t ROOMS_FRAME_CAP = 256u * 1024u;
  static constexpr size_t MAX_BATCH_BYTES = 192u * 1024u;
  // One sender's share of a batch: messages and bytes. A player sends one message per interval.
  static constexpr size_t MAX_SENDER_MESSAGES = 8;
  static constexpr size_t MAX_SENDER_BYTES = 32u * 1024u;
  static constexpr size_t MAX_SENDERS = NetworkDataSerializer::MAX_BATCH_SENDERS;
  static_assert(MAX_BATCH_BYTES <= NetworkDataSerializer::MAX_PAYLOAD_BYTES);
  static_assert(MAX_BATCH_BYTES + 1024 <= ROOMS_FRAME_CAP);
  static_assert(MAX_SENDER_MESSAGES <= NetworkDataSerializer::MAX_BATCH_MESSAGES);
  static_assert(MAX_SENDER_BYTES <= NetworkDataSerializer::MAX_BLOB_BYTES);

  // Appends one received state message to the list of `identify`; false when it is refused (the
  // sender's share or the batch is full, or the message is larger than a receiver takes).
  static bool AddPlayerMsg(const std::string& identify, std::span<const uint8_t> bytes);
  // Every frame of the game scene: on the master, relays when the interval is up or every player of
  // the room (remote players and this device) has a message in the batch. An empty batch goes too.
  static void CheckAndTriggerNetworkEvent();
  // Every device with a status: each message of the batch that decodes goes to its player.
  static void OnMsgUpdatePlayers(const MsgTable::Call& call);

  static const NetworkMsgs& allNetworkMsgs() { return _allNetworkMsgs; }
  static int allPlayerMsgsCount() { return _allPlayerMsgsCount; }
  // Bytes the batch will take, framing of its entries included (an upper bound).
  static size_t batchBytes() { return _batchBytes; }
  static int refused() { return _refused; }
  static void Reset();

 private:
  static void Clear();
  static size_t SendersIn();

  static inline NetworkMsgs _allNetworkMsgs;
  static inline std::vector<size_t> _senderBytes;  // per entry of the batch
  static inline int _allPlayerMsgsCount = 0;
  static inline size_t _batchBytes = 0;
  static inline double _nextUpdatePlayersTime = 0.0;
  static inline int _refused = 0;
};
