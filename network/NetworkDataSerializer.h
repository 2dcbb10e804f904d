#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/proto/ProtoField.h"
#include "engine/proto/ProtoLimits.h"
#include "engine/proto/ProtoReader.h"
#include "engine/proto/ProtoRecordCodec.h"
#include "engine/proto/ProtoTypeList.h"
#include "engine/proto/ProtoWriter.h"
#include "network/NetworkMsg.h"
#include "network/NetworkMsgAction.h"
#include "network/NetworkMsgBytes.h"
#include "network/NetworkMsgs.h"
#include "network/NetworkPlayerData.h"
#include "network/NetworkServer.h"
#include "network/NetworkSkin.h"
#include "network/NetworkUpdateSkins.h"

// The fixed protocol-buffers codec of the wire records: one writer and one reader per record type, chosen
// at compile time. A payload is the fields of exactly one record, with no envelope.
//
// Decoding takes bytes from peers, so it is bounded: the payload, every text and byte array, and every
// repeated field have a ceiling, nesting is limited, and NaN or infinite floats are refused. A refused
// decode yields std::nullopt and no part of a record.
class NetworkDataSerializer : public engine::ProtoRecordCodec<NetworkDataSerializer> {
 public:
  using ProtoRecordCodec::Read;
  using ProtoRecordCodec::Write;

  static constexpr size_t MAX_PAYLOAD_BYTES = 1u << 20;
  static constexpr size_t MAX_TEXT_BYTES = 4096;        // names, identifies, chat lines
  static constexpr size_t MAX_BLOB_BYTES = 256u << 10;  // PNG skins, relayed state messages
  static constexpr size_t MAX_ACTIONS = 256;            // per state message
  static constexpr size_t MAX_PELLETS = 64;             // per pellet shot
  static constexpr size_t MAX_BATCH_SENDERS = 64;       // entries of a relay batch
  static constexpr size_t MAX_BATCH_MESSAGES = 64;      // state messages per sender in a batch
  static constexpr size_t MAX_SKINS = 16;               // entries of a skins update
  static constexpr size_t MAX_COUNT = MAX_ACTIONS;      // any other repeated field
  static constexpr int MAX_DEPTH = 8;

  // The encodable types; a type's key is its index here, except that the eight action kinds are always
  // encoded through the action writer and so share its key.
  using KnownTypes =
      std::tuple<NetworkMsgActionSway, NetworkMsgActionFireNormal, NetworkMsgActionFirePellets,
                 NetworkMsgActionFireProjectile, NetworkMsgActionSwayHitWorld, NetworkMsgActionHitEnemy,
                 NetworkMsgActionFireEmpty, NetworkMsgActionReload, NetworkMsg, NetworkMsgAction,
                 NetworkMsgBytes, NetworkMsgs, NetworkPlayerData, NetworkServer, NetworkSkin,
                 NetworkUpdateSkins, NetworkMsgs::Entry, NetworkUpdateSkins::Entry>;
  static constexpr int ACTION_KEY = 9;

  template <class T>
  static constexpr int GetKeyImpl() {
    const int index = engine::TYPE_INDEX<T, KnownTypes>;
    return index >= 0 && index < ACTION_KEY - 1 ? ACTION_KEY : index;
  }

  static engine::ProtoLimits Limits() { return {MAX_PAYLOAD_BYTES, MAX_BLOB_BYTES, MAX_DEPTH, true}; }

  template <class T>
  static std::vector<uint8_t> Serialize(const T& record) {
    static_assert(GetKeyImpl<T>() >= 0, "not a wire record");
    if constexpr (IsActionKind<T>()) {
      return EncodeRecord(NetworkMsgAction{0.0f, record});
    } else {
      return EncodeRecord(record);
    }
  }

  // The record read from the whole of bytes, or std::nullopt when the bytes are refused.
  template <class T>
  static std::optional<T> Deserialize(std::span<const uint8_t> bytes) {
    static_assert(GetKeyImpl<T>() >= 0, "not a wire record");
    if constexpr (IsActionKind<T>()) {
      std::optional<NetworkMsgAction> action = DecodeRecord<NetworkMsgAction>(bytes, Limits());
      if (T* kind = action ? std::get_if<T>(&action->kind) : nullptr) return std::move(*kind);
      return std::nullopt;
    } else {
      return DecodeRecord<T>(bytes, Limits());
    }
  }

  // Write appends a record's fields; Read merges the fields of the current record into `record` and
  // returns false when the input is refused. Most records go through their field table (the inherited
  // templates); these types have rules of their own.
  //
  // The kind field first, then the time; a later kind field replaces an earlier one, keeping the time.
  static void Write(engine::ProtoWriter& writer, const NetworkMsgAction& record);
  static bool Read(engine::ProtoReader& reader, NetworkMsgAction& record);
  // Each pellet is a whole action of the FireNormal kind; a pellet of another kind is refused.
  static void Write(engine::ProtoWriter& writer, const NetworkMsgActionFirePellets& record);
  static bool Read(engine::ProtoReader& reader, NetworkMsgActionFirePellets& record);
  // Tables refuse a key read twice; entries refuse a missing key.
  static bool Read(engine::ProtoReader& reader, NetworkMsgs& record);
  static bool Read(engine::ProtoReader& reader, NetworkUpdateSkins& record);
  static bool Read(engine::ProtoReader& reader, NetworkMsgs::Entry& record);
  static bool Read(engine::ProtoReader& reader, NetworkUpdateSkins::Entry& record);

 private:
  friend class engine::ProtoRecordCodec<NetworkDataSerializer>;

  template <class Entry>
  static bool ReadEntry(engine::ProtoReader& reader, Entry& entry);

  // The field tables, in wire order.
  static constexpr auto Fields(std::type_identity<NetworkMsg>) {
    using M = NetworkMsg;
    using engine::Field;
    return std::make_tuple(
        Field(1, &M::ping), Field(2, &M::nickName), Field(3, &M::status), Field(4, &M::skinName),
        Field(5, &M::instantMoveTo), Field(6, &M::positionX), Field(7, &M::positionY),
        Field(8, &M::positionZ), Field(9, &M::headPitch), Field(10, &M::headYaw), Field(11, &M::isJumping),
        Field(12, &M::isSneaking), Field(13, &M::isDashing), Field(14, &M::hp), Field(15, &M::isDead),
        Field(16, &M::weaponId), Field(17, &M::helmetId), Field(18, &M::chestplateId), Field(19, &M::legsId),
        Field(20, &M::bootsId), Field(21, &M::capeSkin), Field(22, &M::bannerSkin), Field(23, &M::lapsedTime),
        Field(24, &M::kills), Field(25, &M::bekills), Field(26, &M::wins), Field(27, &M::loses),
        Field(28, &M::teamId), Field(29, &M::matchKills), Field(30, &M::matchBeKills),
        Field(31, &M::killedByPlayerId), Field(32, &M::isHeadShoot), Field(33, &M::bulletsLeft),
        Field(34, &M::targetMoveSpeed), Field(35, &M::isProtected), Field(36, &M::chatMessage),
        Field(37, &M::actions, MAX_ACTIONS), Field(38, &M::server));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionSway>) { return std::tuple<>(); }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionFireEmpty>) { return std::tuple<>(); }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionReload>) { return std::tuple<>(); }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionFireNormal>) {
    using A = NetworkMsgActionFireNormal;
    using engine::Field;
    return std::make_tuple(Field(1, &A::posX), Field(2, &A::posY), Field(3, &A::posZ), Field(4, &A::dirX),
                           Field(5, &A::dirY), Field(6, &A::dirZ));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionFireProjectile>) {
    using A = NetworkMsgActionFireProjectile;
    using engine::Field;
    return std::make_tuple(Field(1, &A::category), Field(2, &A::posX), Field(3, &A::posY), Field(4, &A::posZ),
                           Field(5, &A::dirX), Field(6, &A::dirY), Field(7, &A::dirZ));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionSwayHitWorld>) {
    using A = NetworkMsgActionSwayHitWorld;
    using engine::Field;
    return std::make_tuple(Field(1, &A::posX), Field(2, &A::posY), Field(3, &A::posZ), Field(4, &A::norX),
                           Field(5, &A::norY), Field(6, &A::norZ), Field(7, &A::blockId),
                           Field(8, &A::blockData));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgActionHitEnemy>) {
    using A = NetworkMsgActionHitEnemy;
    using engine::Field;
    return std::make_tuple(Field(1, &A::enemyId), Field(2, &A::deltaPosX), Field(3, &A::deltaPosY),
                           Field(4, &A::deltaPosZ), Field(5, &A::norX), Field(6, &A::norY),
                           Field(7, &A::norZ), Field(8, &A::damage), Field(9, &A::isHeadShot));
  }
  static constexpr auto Fields(std::type_identity<NetworkServer>) {
    using S = NetworkServer;
    using engine::Field;
    return std::make_tuple(Field(1, &S::gameTimeLeft), Field(2, &S::tavorsKills), Field(3, &S::skellsKills),
                           Field(4, &S::tavorsFlagCarrier), Field(5, &S::skellsFlagCarrier),
                           Field(6, &S::bombCarrier), Field(7, &S::bombExpLeftTime));
  }
  static constexpr auto Fields(std::type_identity<NetworkPlayerData>) {
    using P = NetworkPlayerData;
    using engine::Field;
    return std::make_tuple(Field(1, &P::nickName), Field(2, &P::skin), Field(3, &P::skinData),
                           Field(4, &P::capeSkin), Field(5, &P::capeSkinData));
  }
  static constexpr auto Fields(std::type_identity<NetworkSkin>) {
    return std::make_tuple(engine::Field(1, &NetworkSkin::name), engine::Field(2, &NetworkSkin::data));
  }
  static constexpr auto Fields(std::type_identity<NetworkUpdateSkins>) {
    return std::make_tuple(engine::Field(1, &NetworkUpdateSkins::skins, MAX_SKINS));
  }
  static constexpr auto Fields(std::type_identity<NetworkUpdateSkins::Entry>) {
    using E = NetworkUpdateSkins::Entry;
    return std::make_tuple(engine::Field(1, &E::first), engine::Field(2, &E::second));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgBytes>) {
    return std::make_tuple(engine::Field(1, &NetworkMsgBytes::bytes));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgs>) {
    return std::make_tuple(engine::Field(1, &NetworkMsgs::allMsgs, MAX_BATCH_SENDERS));
  }
  static constexpr auto Fields(std::type_identity<NetworkMsgs::Entry>) {
    using E = NetworkMsgs::Entry;
    return std::make_tuple(engine::Field(1, &E::first), engine::Field(2, &E::second, MAX_BATCH_MESSAGES));
  }
  template <class T>
  static constexpr bool IsActionKind() {
    const int index = engine::TYPE_INDEX<T, KnownTypes>;
    return index >= 0 && index < ACTION_KEY - 1;
  }
};
