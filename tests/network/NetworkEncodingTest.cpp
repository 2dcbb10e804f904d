/*
 * Pins the byte form of the network records, which follows the protobuf wire format, and what the
 * reader makes of unusual but valid input. `Encode` and `Decode` turn records into spaced hex text
 * and back, so expected bytes can be written out by hand. The tests go from worked bytes through
 * defaults and merging to whole-record round trips, for which `FullMessage` supplies a filled
 * state message. A last test fixes the type keys at compile time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "network/NetworksManager.h"
#include "tests/support/Hex.h"

using test::Hex;
using test::ToHex;

namespace {

template <class T>
std::string Encode(const T& record) {
  return ToHex(NetworksManager::SerializeNetworkData(record));
}

// The result is empty when the reader refuses the bytes, while an empty hex text is valid input
// and gives a default record.
template <class T>
std::optional<T> Decode(const std::string& hex) {
  const std::vector<uint8_t> bytes = Hex(hex);
  return NetworksManager::DeSerializeNetworkData<T>(bytes);
}

NetworkMsgAction Reload(float time) {
  return {time, NetworkMsgActionReload{}};
}

NetworkMsgAction FireNormal(float time, float x, float y, float z, float dx, float dy, float dz) {
  return {time, NetworkMsgActionFireNormal{x, y, z, dx, dy, dz}};
}

// A state message with every field set and one action of each kind.
NetworkMsg FullMessage() {
  NetworkMsg m;
  m.ping = 87;
  m.nickName = "Player 0042";
  m.status = 3;
  m.skinName = "ABoy";
  m.instantMoveTo = true;
  m.positionX = 512.25f;
  m.positionY = 64.0f;
  m.positionZ = -3.5f;
  m.headPitch = 350.0f;
  m.headYaw = 12.5f;
  m.isJumping = m.isSneaking = m.isDashing = true;
  m.hp = 73.0f;
  m.isDead = true;
  m.weaponId = 7004;
  m.helmetId = 1;
  m.chestplateId = 2;
  m.legsId = 3;
  m.bootsId = 4;
  m.capeSkin = "a1";
  m.bannerSkin = "";
  m.lapsedTime = 123.4f;
  m.kills = 10;
  m.bekills = 20;
  m.wins = 3;
  m.loses = -4;
  m.teamId = 2;
  m.matchKills = 5;
  m.matchBeKills = 6;
  // The id is a plain text field here, not a number.
  m.killedByPlayerId = "0123456789abcdef0123456789abcdef";
  m.isHeadShoot = true;
  m.bulletsLeft = 29;
  m.targetMoveSpeed = 4.3f;
  m.isProtected = true;
  // The two escaped bytes are one UTF-8 character, so text beyond ASCII makes the round trip too.
  m.chatMessage = "gg \xC3\xA9";
  // The order matters: `EveryRecordRoundTrips` takes the HitEnemy action from index 5. The last
  // entry has a time but no kind.
  m.actions = {
      {0.5f, NetworkMsgActionSway{}},
      FireNormal(0.6f, 1, 2, 3, 0, 0, 1),
      {0.7f, NetworkMsgActionFirePellets{{{1, 2, 3, 0.1f, 0.2f, 0.9f}, {1, 2, 3, -0.1f, 0.0f, 0.95f}}}},
      {0.8f, NetworkMsgActionFireProjectile{2, 4, 5, 6, 0, 1, 0}},
      {0.9f, NetworkMsgActionSwayHitWorld{100, -2, 300, 0, 1, 0, 255, 7}},
      {1.0f, NetworkMsgActionHitEnemy{"victim", 0.1f, 1.5f, 0.2f, 0, 0, 1, 9999.0f, true}},
      {1.1f, NetworkMsgActionFireEmpty{}},
      Reload(1.2f),
      {1.3f, std::monostate{}},
  };
  m.server = NetworkServer{600, 12, 13, "tavorsCarrier", "", "bomb", 2.5f};
  return m;
}

}  // namespace

TEST(NetworkEncoding, WorkedEncodingsMatchByteForByte) {
  NetworkMsg withReload;
  withReload.actions = {Reload(1.5f)};
  NetworkMsg idle;
  idle.status = 1;
  NetworkMsgs batch;
  // The batch carries the inner message as already encoded bytes, not as a nested record.
  batch.allMsgs = {{"ab", {NetworkMsgBytes{NetworksManager::SerializeNetworkData(idle)}}}};
  NetworkMsg negativeTeam;
  negativeTeam.teamId = -5;

  // 4A is field 9 with a length (9 * 8 + 2) and 00 its empty body; 0D is field 1 as a fixed32 (1 *
  // 8 + 5), and 00 00 C0 3F is 1.5 in little-endian order. The kind is written before the time.
  EXPECT_EQ(Encode(Reload(1.5f)), "4A 00 0D 00 00 C0 3F");
  // A kind encoded on its own takes the form of an action whose time is zero and so left out.
  EXPECT_EQ(Encode(NetworkMsgActionReload{}), "4A 00");
  // The tag AA 02 is the varint 42 + 2 * 128 = 298, which is field 37 with a length; the 7 is the
  // size of the action above.
  EXPECT_EQ(Encode(withReload), "AA 02 07 4A 00 0D 00 00 C0 3F");
  // The body has 20 bytes (hex 14), four floats of five bytes each: fields 1, 2 and 3 for the
  // position and field 6 for dz. The zero dx and dy are left out, and the time 2.0 follows the
  // body.
  EXPECT_EQ(Encode(FireNormal(2, 1, 2, 3, 0, 0, 1)),
            "1A 14 0D 00 00 80 3F 15 00 00 00 40 1D 00 00 40 40 35 00 00 80 3F 0D 00 00 00 40");
  EXPECT_EQ(Encode(idle), "18 01");
  // The outer entry is ten bytes long: four for the key "ab", two for the header of field 2, and
  // four for the wrapped message, whose own two bytes are 18 01.
  EXPECT_EQ(Encode(batch), "0A 0A 0A 02 61 62 12 04 0A 02 18 01");
  // E0 01 is field 28 as a varint. A negative int32 is sign-extended to 64 bits first, so -5 takes
  // ten bytes rather than five.
  EXPECT_EQ(Encode(negativeTeam), "E0 01 FB FF FF FF FF FF FF FF FF 01");
  EXPECT_EQ(Encode(NetworkMsg{}), "");

  EXPECT_EQ(Decode<NetworkMsgAction>("4A 00 0D 00 00 C0 3F"), Reload(1.5f));
  EXPECT_EQ(Decode<NetworkMsg>("AA 02 07 4A 00 0D 00 00 C0 3F"), withReload);
  EXPECT_EQ(Decode<NetworkMsgAction>(
                "1A 14 0D 00 00 80 3F 15 00 00 00 40 1D 00 00 40 40 35 00 00 80 3F 0D 00 00 00 40"),
            FireNormal(2, 1, 2, 3, 0, 0, 1));
  EXPECT_EQ(Decode<NetworkMsgs>("0A 0A 0A 02 61 62 12 04 0A 02 18 01"), batch);
  EXPECT_EQ(Decode<NetworkMsg>("E0 01 FB FF FF FF FF FF FF FF FF 01")->teamId, -5);
  EXPECT_EQ(Decode<NetworkMsg>(""), NetworkMsg{});
}

TEST(NetworkEncoding, DefaultsAreLeftOutAndPresenceIsKept) {
  NetworkMsg m;
  // Negative zero compares equal to zero, so it counts as the default and its sign is not sent.
  m.hp = -0.0f;
  m.teamId = 0;
  EXPECT_EQ(Encode(m), "");
  // `nickName` is optional: a present empty text is written as a tag with length 0, and an absent
  // one leaves no bytes. The reader must keep the two apart.
  m.nickName = "";
  EXPECT_EQ(Encode(m), "12 00");
  const auto decoded = Decode<NetworkMsg>("12 00");
  ASSERT_TRUE(decoded && decoded->nickName);
  EXPECT_EQ(*decoded->nickName, "");
  EXPECT_FALSE(Decode<NetworkMsg>("")->nickName);
  EXPECT_FALSE(Decode<NetworkMsg>("")->server);

  // A NaN or an infinity is never written, so the rest of the record still reaches peers (who refuse
  // one from another program, see the hostile-input table).
  m = {};
  m.hp = std::numeric_limits<float>::quiet_NaN();
  m.positionX = std::numeric_limits<float>::infinity();
  m.teamId = 2;
  // The counter is shared by all writers and may already be above zero, so the test compares the
  // difference: one for `hp` and one for `positionX`.
  const uint64_t refusedBefore = engine::ProtoWriter::refusedNonFinite();
  EXPECT_EQ(Encode(m), "E0 01 02");
  EXPECT_EQ(engine::ProtoWriter::refusedNonFinite(), refusedBefore + 2);
  ASSERT_TRUE(Decode<NetworkMsg>("E0 01 02"));
  EXPECT_EQ(Decode<NetworkMsg>("E0 01 02")->teamId, 2);

  // A present server of zeros is an empty inner record.
  m = {};
  // B2 02 is field 38 with a length; without these bytes the reader could not tell a server of
  // zeros from no server.
  m.server = NetworkServer{};
  EXPECT_EQ(Encode(m), "B2 02 00");
  EXPECT_EQ(Decode<NetworkMsg>("B2 02 00")->server, NetworkServer{});
}

TEST(NetworkEncoding, PelletsAreWholeFireNormalActions) {
  // The first pellet takes nine bytes with its header and holds just z = 1.0; the second is all
  // defaults and takes four, which gives the length 13 (hex 0D). The time of the action is zero,
  // so nothing follows.
  const NetworkMsgAction pellets{0.0f, NetworkMsgActionFirePellets{{{0, 0, 1, 0, 0, 0}, {}}}};
  // Field 4 (FirePellets) holds two field-1 pellets, each an action with kind field 3.
  EXPECT_EQ(Encode(pellets), "22 0D 0A 07 1A 05 1D 00 00 80 3F 0A 02 1A 00");
  EXPECT_EQ(Decode<NetworkMsgAction>("22 0D 0A 07 1A 05 1D 00 00 80 3F 0A 02 1A 00"), pellets);
}

TEST(NetworkEncoding, ReaderMergesAppendsAndSkipsAsSpecified) {
  struct Case {
    const char* name;
    const char* bytes;
    std::function<void(const NetworkMsg&)> check;
  };
  // These bytes are written by hand because they use orders, repeats and unknown fields that the
  // writer's own output above does not show. A known field often follows the unusual part, which
  // shows that the reader found the right place to go on.
  const std::vector<Case> cases = {
      {"time before kind", "AA 02 07 0D 00 00 C0 3F 4A 00",
       [](const NetworkMsg& m) { EXPECT_EQ(m.actions, std::vector{Reload(1.5f)}); }},
      {"two runs of actions", "AA 02 02 4A 00 18 01 AA 02 02 12 00",
       [](const NetworkMsg& m) {
         ASSERT_EQ(m.actions.size(), 2u);
         EXPECT_TRUE(std::holds_alternative<NetworkMsgActionReload>(m.actions[0].kind));
         EXPECT_TRUE(std::holds_alternative<NetworkMsgActionSway>(m.actions[1].kind));
         EXPECT_EQ(m.status, 1);
       }},
      {"unknown field 39 and field 10 in an action", "BA 02 01 FF 18 02 AA 02 05 52 01 00 4A 00",
       [](const NetworkMsg& m) {
         // The skipped field 39 holds the byte FF, which would upset the parse if it were read as
         // a tag. Field 10 inside the action is skipped in the same way.
         EXPECT_EQ(m.status, 2);
         ASSERT_EQ(m.actions.size(), 1u);
         EXPECT_TRUE(std::holds_alternative<NetworkMsgActionReload>(m.actions[0].kind));
       }},
      {"unknown fields of every wire type",
       "C0 02 05 C9 02 01 02 03 04 05 06 07 08 D3 02 08 01 D4 02 DD 02 01 02 03 04 18 03",
       [](const NetworkMsg& m) { EXPECT_EQ(m.status, 3); }},
      {"last scalar wins, texts replaced", "18 01 12 01 61 18 02 12 01 62",
       [](const NetworkMsg& m) {
         EXPECT_EQ(m.status, 2);
         EXPECT_EQ(m.nickName, "b");
       }},
      {"server occurrences merge", "B2 02 02 08 05 B2 02 02 10 07",
       [](const NetworkMsg& m) {
         // The first occurrence sets field 1 to 5 and the second sets field 2 to 7. Replacing the
         // record instead of merging would lose the 5.
         EXPECT_EQ(m.server, (NetworkServer{5, 7, 0, {}, {}, {}, 0.0f}));
       }},
      {"a later kind replaces the earlier, keeping time", "AA 02 09 0D 00 00 C0 3F 4A 00 12 00",
       [](const NetworkMsg& m) {
         EXPECT_EQ(m.actions, (std::vector<NetworkMsgAction>{{1.5f, NetworkMsgActionSway{}}}));
       }},
      {"an action without kind keeps its time", "AA 02 05 0D 00 00 C0 3F",
       [](const NetworkMsg& m) {
         EXPECT_EQ(m.actions, (std::vector<NetworkMsgAction>{{1.5f, std::monostate{}}}));
       }},
      {"ten-byte sign-extended int32", "08 FF FF FF FF FF FF FF FF FF 01",
       [](const NetworkMsg& m) { EXPECT_EQ(m.ping, -1); }},
  };
  // A failed ASSERT in this loop ends the whole test, whereas one inside a `check` lambda leaves
  // just that lambda.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = Decode<NetworkMsg>(c.bytes);
    ASSERT_TRUE(m);
    c.check(*m);
  }

  // Field 3 comes twice, with another field between: the pieces 01 02 and 03 are joined, unlike a
  // repeated text, where the last one wins.
  const auto skin = Decode<NetworkPlayerData>("1A 02 01 02 0A 01 61 1A 01 03");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->skinData, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(NetworkEncoding, EveryRecordRoundTrips) {
  const NetworkMsg full = FullMessage();
  const std::vector<uint8_t> fullBytes = NetworksManager::SerializeNetworkData(full);
  EXPECT_EQ(NetworksManager::DeSerializeNetworkData<NetworkMsg>(fullBytes), full);

  // The last field is present but empty, and equality after the round trip requires that it does
  // not come back as absent.
  NetworkPlayerData player{"nick", "Custom", std::vector<uint8_t>{0x89, 'P', 'N', 'G'}, "cape",
                           std::vector<uint8_t>{}};
  EXPECT_EQ(NetworksManager::DeSerializeNetworkData<NetworkPlayerData>(
                NetworksManager::SerializeNetworkData(player)),
            player);

  NetworkUpdateSkins skins;
  // A length of 300 needs a two-byte varint (AC 02), so this covers lengths beyond one byte. The
  // second entry has a key but no skin.
  skins.skins = {{"Player", NetworkSkin{"a-guid", std::vector<uint8_t>(300, 7)}}, {"Cape", std::nullopt}};
  EXPECT_EQ(NetworksManager::DeSerializeNetworkData<NetworkUpdateSkins>(
                NetworksManager::SerializeNetworkData(skins)),
            skins);

  NetworkMsgs batch;
  // The batch covers present but empty bytes, a sender without messages, absent bytes and an empty
  // sender name. The empty name must still be written, because the reader refuses an entry without
  // a key.
  batch.allMsgs = {{"first", {NetworkMsgBytes{fullBytes}, NetworkMsgBytes{std::vector<uint8_t>{}}}},
                   {"second", {}},
                   {"", {NetworkMsgBytes{}}}};
  const auto decodedBatch =
      NetworksManager::DeSerializeNetworkData<NetworkMsgs>(NetworksManager::SerializeNetworkData(batch));
  EXPECT_EQ(decodedBatch, batch);
  // The relayed bytes come back unchanged and still decode.
  EXPECT_EQ(NetworksManager::DeSerializeNetworkData<NetworkMsg>(*decodedBatch->allMsgs[0].second[0].bytes),
            full);

  const NetworkServer server = *full.server;
  EXPECT_EQ(
      NetworksManager::DeSerializeNetworkData<NetworkServer>(NetworksManager::SerializeNetworkData(server)),
      server);
  const NetworkMsgActionHitEnemy hit = std::get<NetworkMsgActionHitEnemy>(full.actions[5].kind);
  EXPECT_EQ(NetworksManager::DeSerializeNetworkData<NetworkMsgActionHitEnemy>(
                NetworksManager::SerializeNetworkData(hit)),
            hit);
  // Asking for one kind of action refuses another kind.
  EXPECT_FALSE(NetworksManager::DeSerializeNetworkData<NetworkMsgActionSway>(
      NetworksManager::SerializeNetworkData(hit)));
}

TEST(NetworkEncoding, TypeKeysFollowTheKnownTypeList) {
  using S = NetworkDataSerializer;
  // An action kind shares key 9 with `NetworkMsgAction`, in line with kinds being encoded as whole
  // actions.
  static_assert(S::GetKeyImpl<NetworkMsgActionSway>() == 9);
  static_assert(S::GetKeyImpl<NetworkMsgActionReload>() == 9);
  static_assert(S::GetKeyImpl<NetworkMsg>() == 8);
  static_assert(S::GetKeyImpl<NetworkMsgAction>() == 9);
  static_assert(S::GetKeyImpl<NetworkMsgBytes>() == 10);
  static_assert(S::GetKeyImpl<NetworkMsgs>() == 11);
  static_assert(S::GetKeyImpl<NetworkPlayerData>() == 12);
  static_assert(S::GetKeyImpl<NetworkServer>() == 13);
  static_assert(S::GetKeyImpl<NetworkSkin>() == 14);
  static_assert(S::GetKeyImpl<NetworkUpdateSkins>() == 15);
  static_assert(S::GetKeyImpl<NetworkMsgs::Entry>() == 16);
  static_assert(S::GetKeyImpl<NetworkUpdateSkins::Entry>() == 17);
  // A type outside the list gives -1 instead of failing to compile.
  static_assert(S::GetKeyImpl<int>() == -1);
  // The assertions above are settled by the compiler, so a wrong key stops the build and nothing
  // is left to check at run time.
  SUCCEED();
}
