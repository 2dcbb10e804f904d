/*
 * Feeds malformed, oversized and randomly changed bytes to the decoders, which must refuse them or
 * return a record that holds together. `DecodesAs` is the shared check: it reports whether the
 * bytes were taken, and for taken ones also expects the record to survive being encoded and
 * decoded again. Small builders make the payloads whose size matters, so that a limit can be tried
 * from both sides. The last test runs mutated valid payloads through the same check.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "network/NetworksManager.h"
#include "tests/support/Hex.h"
#include "tests/support/Mutate.h"

using test::Concat;
using test::Hex;
using test::Repeat;

namespace {

// The record type is a template argument of the decoder, so the tables and the mutation loop need
// a run-time value to choose it by.
enum class As { Msg, Msgs, PlayerData, UpdateSkins };

// Decodes as the given record; when the bytes are taken, the record must survive a re-encoding intact.
bool DecodesAs(As type, const std::vector<uint8_t>& bytes) {
  // The lambda is generic and works out the record type from the optional it is given, so each
  // case of the switch just names its type.
  const auto check = [&](auto decoded) {
    if (!decoded) return false;
    using T = std::decay_t<decltype(*decoded)>;
    const auto again =
        NetworksManager::DeSerializeNetworkData<T>(NetworksManager::SerializeNetworkData(*decoded));
    // A NaN let through by the reader would fail here as well, since it does not compare equal to
    // itself. A mismatch is reported as a test failure, while the return value still says that the
    // bytes were taken.
    EXPECT_TRUE(again && *again == *decoded);
    return true;
  };
  switch (type) {
    case As::Msg:
      return check(NetworksManager::DeSerializeNetworkData<NetworkMsg>(bytes));
    case As::Msgs:
      return check(NetworksManager::DeSerializeNetworkData<NetworkMsgs>(bytes));
    case As::PlayerData:
      return check(NetworksManager::DeSerializeNetworkData<NetworkPlayerData>(bytes));
    case As::UpdateSkins:
      return check(NetworksManager::DeSerializeNetworkData<NetworkUpdateSkins>(bytes));
  }
  return false;
}

std::vector<uint8_t> Text(size_t size) {
  return std::vector<uint8_t>(size, 'x');
}

// Field 2 (nickName) of a state message holding `size` bytes.
std::vector<uint8_t> NickNameOf(size_t size) {
  // 12 is the tag of field 2 with a length.
  std::vector<uint8_t> out = Hex("12");
  // Writes the low seven bits of each step with the high bit set, meaning that more bytes follow.
  // For a size of 4000 this gives A0, and the remaining 31 is left for the last byte, 1F.
  for (size_t v = size; v >= 0x80; v >>= 7) out.push_back(static_cast<uint8_t>(v | 0x80));
  // The loop variable above is gone by now, so the last group is worked out again from the size. A
  // size below 128 skips both loops and is written as one byte.
  size_t top = size;
  while (top >= 0x80) top >>= 7;
  out.push_back(static_cast<uint8_t>(top));
  const auto text = Text(size);
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// C3 02 opens and C4 02 closes a group of the unknown field 40. The status after the groups shows
// that the reader is back at the outer level.
std::vector<uint8_t> NestedGroups(int depth) {
  return Concat({Repeat(Hex("C3 02"), depth), Repeat(Hex("C4 02"), depth), Hex("18 01")});
}

// Each sender needs its own name, because a repeated one is refused and would hide the limit under
// test. Index 27, for example, gives "bb". An entry is four bytes long, so its length fits in a
// single byte.
std::vector<uint8_t> BatchOfSenders(size_t count) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < count; ++i) {
    const auto entry =
        Concat({Hex("0A 02"), {static_cast<uint8_t>('a' + i / 26), static_cast<uint8_t>('a' + i % 26)}});
    out.push_back(0x0A);
    out.push_back(static_cast<uint8_t>(entry.size()));
    out.insert(out.end(), entry.begin(), entry.end());
  }
  return out;
}

}  // namespace

TEST(NetworkHostileInput, MalformedAndOversizedPayloadsAreRefused) {
  struct Case {
    const char* name;
    As type;
    std::vector<uint8_t> bytes;
  };
  // Most rows break one rule each. Status 300 (AC 02) does not fit its range, and 255 is taken in
  // the second table. For joined bytes, 80 80 04 is a length of 65536: five such pieces are
  // refused and four are taken, so the limit applies to the sum and not to one piece. In the
  // payload row each nickname takes 4003 bytes with its header, so the repeats together pass the
  // limit.
  const std::vector<Case> refused = {
      {"header without value", As::Msg, Hex("08")},
      {"truncated fixed32", As::Msg, Hex("35 00 00")},
      {"length past the end", As::PlayerData, Hex("0A 05 61")},
      {"length of 4 GiB", As::PlayerData, Hex("0A FF FF FF FF 0F")},
      {"length beyond 32 bits", As::PlayerData, Hex("0A FF FF FF FF FF FF FF FF FF 01")},
      {"negative length", As::Msgs, Hex("0A FF FF FF FF FF FF FF FF FF 01 00")},
      {"inner length past its record", As::Msg, Hex("B2 02 02 22 05 61")},
      {"varint of eleven bytes", As::Msg, Hex("08 FF FF FF FF FF FF FF FF FF FF 01")},
      {"zero tag", As::Msg, Hex("00")},
      {"field number 0", As::Msg, Hex("02 00")},
      {"wire type 6", As::Msg, Hex("0E")},
      {"wire type 7", As::Msg, Hex("0F")},
      {"stray end of group", As::Msg, Hex("0C")},
      {"unterminated group", As::Msg, Hex("C3 02 08 01")},
      {"mismatched group end", As::Msg, Hex("C3 02 CC 02")},
      {"groups nested too deep", As::Msg, NestedGroups(64)},
      {"text where a number goes", As::Msg, Hex("0A 00")},
      {"number where text goes", As::Msg, Hex("10 01")},
      {"fixed32 where a number goes", As::Msg, Hex("0D 00 00 00 00")},
      {"number where a record goes", As::Msg, Hex("B0 02 01")},
      {"status 300", As::Msg, Hex("18 AC 02")},
      {"bool 2", As::Msg, Hex("28 02")},
      {"blockId 256", As::Msg, Hex("AA 02 05 32 03 38 80 02")},
      {"NaN position", As::Msg, Hex("35 00 00 C0 7F")},
      {"infinite hp", As::Msg, Hex("75 00 00 80 7F")},
      {"NaN inside an action", As::Msg, Hex("AA 02 07 1A 05 0D 00 00 80 FF")},
      {"pellet of the Reload kind", As::Msg, Hex("AA 02 06 22 04 0A 02 4A 00")},
      {"pellet without kind", As::Msg, Hex("AA 02 04 22 02 0A 00")},
      {"a sender twice", As::Msgs, Hex("0A 04 0A 02 61 62 0A 04 0A 02 61 62")},
      {"entry without key", As::Msgs, Hex("0A 02 12 00")},
      {"skin entry without key", As::UpdateSkins, Hex("0A 02 12 00")},
      {"too many actions", As::Msg, Repeat(Hex("AA 02 02 4A 00"), NetworkDataSerializer::MAX_ACTIONS + 1)},
      {"too many senders", As::Msgs, BatchOfSenders(NetworkDataSerializer::MAX_BATCH_SENDERS + 1)},
      {"text too long", As::Msg, NickNameOf(NetworkDataSerializer::MAX_TEXT_BYTES + 1)},
      {"joined bytes too long", As::PlayerData, Repeat(Concat({Hex("1A 80 80 04"), Text(64 << 10)}), 4 + 1)},
      {"payload too long", As::Msg,
       Repeat(NickNameOf(4000), NetworkDataSerializer::MAX_PAYLOAD_BYTES / 4000 + 1)},
  };
  // EXPECT lets the loop go on after a failure, and the trace adds the row's name to the message.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodesAs(c.type, c.bytes));
  }

  // The same shapes just inside the bounds are taken.
  const std::vector<Case> taken = {
      {"groups nested within the limit", As::Msg, NestedGroups(4)},
      {"as many actions as allowed", As::Msg,
       Repeat(Hex("AA 02 02 4A 00"), NetworkDataSerializer::MAX_ACTIONS)},
      {"as many senders as allowed", As::Msgs, BatchOfSenders(NetworkDataSerializer::MAX_BATCH_SENDERS)},
      {"longest text", As::Msg, NickNameOf(NetworkDataSerializer::MAX_TEXT_BYTES)},
      {"largest joined bytes", As::PlayerData, Repeat(Concat({Hex("1A 80 80 04"), Text(64 << 10)}), 4)},
      {"status 255", As::Msg, Hex("18 FF 01")},
  };
  for (const Case& c : taken) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodesAs(c.type, c.bytes));
  }
}

TEST(NetworkHostileInput, RandomMutationsNeverCrashAndTakenInputsRoundTrip) {
  NetworkMsg msg;
  msg.nickName = "Player 0042";
  msg.status = 3;
  msg.positionX = 12.5f;
  msg.teamId = -1;
  msg.killedByPlayerId = "abc";
  msg.actions = {{0.5f, NetworkMsgActionFirePellets{{{1, 2, 3, 0, 0, 1}, {4, 5, 6, 0, 1, 0}}}},
                 {0.6f, NetworkMsgActionHitEnemy{"enemy", 1, 2, 3, 4, 5, 6, 9999.0f, true}},
                 {0.7f, NetworkMsgActionSwayHitWorld{1, 2, 3, 0, 1, 0, 9, 2}}};
  msg.server = NetworkServer{100, 1, 2, "x", {}, {}, 0.0f};
  const std::vector<uint8_t> msgBytes = NetworksManager::SerializeNetworkData(msg);
  NetworkMsgs batch;
  // The batch holds the encoded message inside it, so mutations also reach bytes that are nested.
  batch.allMsgs = {{"ab", {NetworkMsgBytes{msgBytes}}},
                   {"cd", {NetworkMsgBytes{msgBytes}, NetworkMsgBytes{}}}};
  NetworkUpdateSkins skins;
  skins.skins = {{"Player", NetworkSkin{"s", std::vector<uint8_t>(40, 3)}}, {"Cape", NetworkSkin{}}};
  NetworkPlayerData player{"n", "s", std::vector<uint8_t>(20, 1), "c", std::vector<uint8_t>(5, 2)};

  const std::vector<std::vector<uint8_t>> seeds = {msgBytes, NetworksManager::SerializeNetworkData(batch),
                                                   NetworksManager::SerializeNetworkData(skins),
                                                   NetworksManager::SerializeNetworkData(player)};
  // A fixed seed makes the generator give the same sequence in each run, so a failure can be
  // repeated.
  std::mt19937 random(20261226);
  int taken = 0;
  for (int i = 0; i < 4000; ++i) {
    // Mutation works on a fresh copy, so changes do not pile up on the seeds. Each of the four
    // seeds is used 1000 times.
    std::vector<uint8_t> bytes = seeds[i % seeds.size()];
    test::Mutate(bytes, random);
    // Every mutated payload is tried as all four records, also those it was not made for, which
    // gives 16000 decodings in total.
    for (const As type : {As::Msg, As::Msgs, As::PlayerData, As::UpdateSkins})
      taken += DecodesAs(type, bytes);
  }
  // Both outcomes must occur, or the mutations test nothing.
  EXPECT_GT(taken, 100);
  // Equality would mean that not one of the 16000 decodings was refused.
  EXPECT_LT(taken, 4000 * 4);
}
