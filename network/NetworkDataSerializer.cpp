/*
 * Holds the reads and writes of records that need more than a plain field table. An action's
 * variant index plus one is its field number on writing, and the same offset picks the alternative
 * on reading. Pellet shots reuse the action codec for each pellet, and keyed tables are read whole
 * before duplicates are looked for. A refusal travels up to the caller as false.
 */
#include "network/NetworkDataSerializer.h"

#include <algorithm>
#include <string>
#include <utility>

using engine::ProtoReader;
using engine::ProtoRecordCodec;
using engine::ProtoWriter;

namespace {

using Serializer = NetworkDataSerializer;

// Read is an overload set and cannot be passed as one function, so this lambda leaves the choice
// to the record's type.
constexpr auto READ = [](ProtoReader& reader, auto& record) { return Serializer::Read(reader, record); };

template <size_t INDEX>
bool ReadKind(ProtoReader& reader, NetworkMsgAction::Kind& kind) {
  if constexpr (INDEX == 0) {
    return reader.Skip();
  } else {
    // A different kind replaces the one read so far; the action's time stays.
    if (kind.index() != INDEX) kind.template emplace<INDEX>();
    return reader.ReadRecord(std::get<INDEX>(kind), READ);
  }
}

// Field n (2 to 9) holds the kind at variant index n - 1; field 1 is the time, read by the caller.
template <size_t... INDEX>
bool ReadKindField(ProtoReader& reader, uint32_t field, NetworkMsgAction::Kind& kind,
                   std::index_sequence<INDEX...>) {
  bool ok = true;
  // The comma makes a matching operand true even when its read fails, which stops the fold and
  // leaves the failure in ok. Field 4 matches index 3; field 12 matches nothing and is skipped.
  const bool known =
      ((INDEX != 0 && field == INDEX + 1 && (ok = ReadKind<INDEX>(reader, kind), true)) || ...);
  return known ? ok : reader.Skip();
}

// Compares each entry with those before it, at most 2016 pairs for a full batch of 64 senders.
template <class Entry>
bool HasRepeatedKey(const std::vector<Entry>& table) {
  for (size_t i = 1; i < table.size(); ++i) {
    const auto sameKey = [&](const Entry& other) { return other.first == table[i].first; };
    if (std::any_of(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(i), sameKey)) return true;
  }
  return false;
}

}  // namespace

void NetworkDataSerializer::Write(ProtoWriter& writer, const NetworkMsgAction& action) {
  std::visit(
      [&](const auto& kind) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(kind)>, std::monostate>) {
          writer.Record(static_cast<uint32_t>(action.kind.index() + 1), [&] { Write(writer, kind); });
        }
      },
      action.kind);
  writer.FloatField(1, action.time);
}

bool NetworkDataSerializer::Read(ProtoReader& reader, NetworkMsgAction& action) {
  while (const uint32_t field = reader.NextField()) {
    const bool ok =
        field == 1 ? reader.ReadFloat(action.time)
                   : ReadKindField(reader, field, action.kind,
                                   std::make_index_sequence<std::variant_size_v<NetworkMsgAction::Kind>>{});
    if (!ok) return false;
  }
  return reader.ok();
}

void NetworkDataSerializer::Write(ProtoWriter& writer, const NetworkMsgActionFirePellets& shot) {
  // The pellet's own time is left at 0 and so not written.
  for (const NetworkMsgActionFireNormal& pellet : shot.pellets) {
    // The inner 3 is the FireNormal kind's field within an action, variant index 2 plus one. The
    // reader decodes each pellet as an action, so the two must agree.
    writer.Record(1, [&] { writer.Record(3, [&] { Write(writer, pellet); }); });
  }
}

bool NetworkDataSerializer::Read(ProtoReader& reader, NetworkMsgActionFirePellets& shot) {
  while (const uint32_t field = reader.NextField()) {
    if (field != 1) {
      if (!reader.Skip()) return false;
      continue;
    }
    // Checked before the append, so a 65th pellet fails the whole read.
    if (shot.pellets.size() >= MAX_PELLETS) return reader.Fail();
    NetworkMsgAction pellet;
    if (!reader.ReadRecord(pellet, READ)) return false;
    const auto* fire = std::get_if<NetworkMsgActionFireNormal>(&pellet.kind);
    if (fire == nullptr) return reader.Fail();
    shot.pellets.push_back(*fire);
  }
  return reader.ok();
}

bool NetworkDataSerializer::Read(ProtoReader& reader, NetworkMsgs& batch) {
  if (!ReadFields(reader, batch)) return false;
  return !HasRepeatedKey(batch.allMsgs) || reader.Fail();
}

bool NetworkDataSerializer::Read(ProtoReader& reader, NetworkUpdateSkins& update) {
  if (!ReadFields(reader, update)) return false;
  return !HasRepeatedKey(update.skins) || reader.Fail();
}

template <class Entry>
bool NetworkDataSerializer::ReadEntry(ProtoReader& reader, Entry& entry) {
  uint64_t seen = 0;
  if (!ReadFields(reader, entry, &seen)) return false;
  // Bit 1 of seen stands for field 1, the key; without this test an entry lacking its key would
  // pass with a default one.
  return (seen & 2u) != 0 || reader.Fail();
}

bool NetworkDataSerializer::Read(ProtoReader& reader, NetworkMsgs::Entry& entry) {
  return ReadEntry(reader, entry);
}

bool NetworkDataSerializer::Read(ProtoReader& reader, NetworkUpdateSkins::Entry& entry) {
  return ReadEntry(reader, entry);
}
