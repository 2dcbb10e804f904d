/*
 * Checks how a proxy takes in state messages: which fields it keeps, which claims it refuses or
 * limits, and which changes move it at once instead of letting it ease. Most tests follow one
 * path: Proxy makes a playing proxy, a message from Msg is altered, SetNetworkMsg applies it, and
 * the proxy's fields or the fixture's records are compared. The helpers that judge weapons, teams,
 * positions and text are called directly, without the fixture. The closing tests cover the round
 * snapshot, which depends on who sends it, and received skins, which are kept per sender.
 */
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "match/ProjectRemotePlayerChecks.h"
#include "tests/match/ProjectRemotePlayerFixture.h"

namespace {

// NaN makes every ordered comparison false, so a check written as "below the minimum or above the
// maximum" would let it through. That is why it gets cases of its own beside the huge and infinite
// values.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

}  // namespace

// One message carries the whole state: each field lands where the proxy keeps it.
TEST_F(RemoteFixture, AMessageAppliesEveryField) {
  // Attached as Ann while the message says Anna, so the name checks pass only if the message
  // replaced the first name.
  TestProxy* p = Proxy("a", "Ann", 2);
  NetworkMsg msg = Msg("Anna", 2);
  msg.ping = 87;
  msg.positionX = 3, msg.positionY = 4, msg.positionZ = 5;
  msg.targetMoveSpeed = 2.5f;
  msg.headPitch = 30, msg.headYaw = 90;
  msg.isJumping = true, msg.isSneaking = true, msg.isDashing = false;
  msg.lapsedTime = 12.5f;
  // The six counters all differ, so two of them stored in each other's place would show.
  msg.kills = 40, msg.bekills = 41, msg.wins = 42, msg.loses = 43, msg.matchKills = 7, msg.matchBeKills = 8;
  msg.isProtected = true;
  p->SetNetworkMsg(msg);

  EXPECT_EQ(p->ping, 87);
  EXPECT_EQ(p->nickName, "Anna");
  EXPECT_EQ(p->_hud->_label.text, "Anna");
  EXPECT_EQ(p->_remotePosition, glm::vec3(3, 4, 5));
  EXPECT_EQ(p->position(), glm::vec3(0)) << "no jump without a reason: the proxy eases there";
  EXPECT_FLOAT_EQ(p->_targetMoveSpeed, 2.5f);
  EXPECT_EQ(p->_headDirection, glm::vec2(30, 90));
  EXPECT_NEAR(p->rotationYaw->forward().x, 1.0f, 1e-5f) << "a yaw of 90 turns the view to +x";
  // The sine of 30 degrees is 0.5 and a positive pitch points down, hence -0.5. The yaw of 90 does
  // not disturb this, as a turn about the vertical axis leaves y alone.
  EXPECT_NEAR(p->rotationPitch->forward().y, -0.5f, 1e-5f) << "a pitch of 30 looks down";
  EXPECT_TRUE(p->_isJumping);
  EXPECT_TRUE(p->_isSneaking);
  EXPECT_FALSE(p->_isDashing);
  EXPECT_FLOAT_EQ(p->_lapsedTime, 12.5f);
  EXPECT_EQ(std::vector<int>({p->kills, p->beKills, p->wins, p->loses, p->matchKills, p->matchBeKills}),
            std::vector<int>({40, 41, 42, 43, 7, 8}));
  EXPECT_TRUE(p->isBeProtected());
  EXPECT_EQ(p->teamId(), 2);
  EXPECT_EQ(p->status, PlayerStatus::Playing);
  EXPECT_EQ(p->_lostHp, 0.0f) << "a proxy's health is not tracked";
  EXPECT_TRUE(p->_hud->_teamId.shown);
  EXPECT_EQ(p->_hud->_teamId.spriteName, "IconSkell") << "an enemy of team 2";
  // The same proxy goes from team 2 to team 1, so the icon has to follow each message and not just
  // the first one.
  p->SetNetworkMsg(Msg("Anna", 1));
  EXPECT_EQ(p->_hud->_teamId.spriteName, "IconTavor") << "a mate of team 1";
}

// A teleport, a change of match status and a death or revival put the proxy at the report at once.
TEST_F(RemoteFixture, ReasonsToJumpToTheReport) {
  struct Case {
    const char* name;
    std::function<void(NetworkMsg&)> change;
    bool jumps;
  };
  const std::vector<Case> cases = {
      {"nothing", [](NetworkMsg&) {}, false},
      {"instantMoveTo", [](NetworkMsg& m) { m.instantMoveTo = true; }, true},
      {"status", [](NetworkMsg& m) { m.status = uint8_t(PlayerStatus::Idle); }, true},
      {"death", [](NetworkMsg& m) { m.isDead = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a proxy with its own id, since the earlier ones stay listed and a position
    // reached in one case must not carry over to the next.
    TestProxy* p = Proxy(std::string("j") + c.name, "J", 2);
    // Playing and alive, just like the message Proxy has already sent, so a case differs from the
    // state held only by the new position and its own change.
    NetworkMsg msg = Msg("J", 2);
    msg.positionX = 10, msg.positionY = 2, msg.positionZ = -7;
    c.change(msg);
    p->SetNetworkMsg(msg);
    // No frame has run since the message, so being at the report means that the message itself
    // moved the proxy. Easing would need an update first.
    EXPECT_EQ(p->position() == glm::vec3(10, 2, -7), c.jumps);
  }
}

// Claims no honest device makes are refused: the value held before stays, and nothing else breaks.
TEST_F(RemoteFixture, ForgedClaimsAreRefused) {
  // One spoiled field and what must hold right after it. For most fields the honest value stays,
  // but a huge speed is cut to MAX_MOVE_SPEED, and overlong texts are cut to their byte limits
  // instead of being refused.
  struct Case {
    const char* name;
    std::function<void(NetworkMsg&)> forge;
    std::function<bool(const TestProxy&)> held;
  };
  // Declared before the cases because their lambdas hold it by reference.
  const std::string longName(5000, 'x');
  const std::vector<Case> cases = {
      {"NaN position", [](NetworkMsg& m) { m.positionX = NaN; },
       [](const TestProxy& p) { return p._remotePosition == glm::vec3(1, 2, 3); }},
      {"huge position", [](NetworkMsg& m) { m.positionY = 3e38f; },
       [](const TestProxy& p) { return p._remotePosition == glm::vec3(1, 2, 3); }},
      {"infinite teleport", [](NetworkMsg& m) { m.positionZ = -INF, m.instantMoveTo = true; },
       [](const TestProxy& p) { return p.position() == glm::vec3(1, 2, 3); }},
      {"status 9", [](NetworkMsg& m) { m.status = 9; },
       [](const TestProxy& p) { return p.status == PlayerStatus::Playing; }},
      {"team 3", [](NetworkMsg& m) { m.teamId = 3; }, [](const TestProxy& p) { return p.teamId() == 2; }},
      {"team -1", [](NetworkMsg& m) { m.teamId = -1; }, [](const TestProxy& p) { return p.teamId() == 2; }},
      {"no team while playing", [](NetworkMsg& m) { m.teamId = 0; },
       [](const TestProxy& p) { return p.teamId() == 2; }},
      {"NaN look", [](NetworkMsg& m) { m.headYaw = NaN; },
       [](const TestProxy& p) { return p._headDirection == glm::vec2(10, 20); }},
      {"NaN speed", [](NetworkMsg& m) { m.targetMoveSpeed = NaN; },
       [](const TestProxy& p) { return p._targetMoveSpeed == 0.0f; }},
      {"huge speed", [](NetworkMsg& m) { m.targetMoveSpeed = 1e30f; },
       [](const TestProxy& p) { return p._targetMoveSpeed == ProjectRemotePlayerChecks::MAX_MOVE_SPEED; }},
      {"NaN clock", [](NetworkMsg& m) { m.lapsedTime = NaN; },
       [](const TestProxy& p) { return p._lapsedTime == 4.0f; }},
      {"long name", [&](NetworkMsg& m) { m.nickName = longName; },
       [](const TestProxy& p) { return p.nickName->size() == ProjectRemotePlayerChecks::MAX_NAME_BYTES; }},
      {"long killer", [&](NetworkMsg& m) { m.killedByPlayerId = longName; },
       [](const TestProxy& p) {
         return p.killedByPlayerId->size() == ProjectRemotePlayerChecks::MAX_IDENTIFY_BYTES;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProxy* p = Proxy(std::string("f") + c.name, "F", 2);
    NetworkMsg msg = Msg("F", 2);
    msg.positionX = 1, msg.positionY = 2, msg.positionZ = 3;
    // Puts the position itself at (1, 2, 3), and not just the reported one, since the infinite
    // teleport case compares position().
    msg.instantMoveTo = true;
    msg.headPitch = 10, msg.headYaw = 20;
    msg.lapsedTime = 4.0f;
    p->SetNetworkMsg(msg);
    // The honest message is reused with one field spoiled. With the flag cleared, only a case that
    // sets it again asks for a teleport.
    msg.instantMoveTo = false;
    c.forge(msg);
    p->SetNetworkMsg(msg);
    EXPECT_TRUE(c.held(*p));
    // A bad number kept as the target or the speed might reach the position only through easing,
    // so a few frames run before the position is tested for being finite.
    for (int i = 0; i < 3; ++i) Frame(p);
    const glm::vec3 at = p->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  }
}

// The weapons a room's mode allows, and the text bounds (cut at a character, never inside one).
TEST(ProjectRemotePlayerChecks, WeaponsByModeAndTextBounds) {
  using C = ProjectRemotePlayerChecks;
  EXPECT_TRUE(C::IsWeaponAllowed(0, GameMode::Knife));
  EXPECT_TRUE(C::IsWeaponAllowed(5000, GameMode::Knife));
  EXPECT_TRUE(C::IsWeaponAllowed(9000, GameMode::Knife));
  EXPECT_FALSE(C::IsWeaponAllowed(7001, GameMode::Knife)) << "a rifle in a knife round";
  EXPECT_FALSE(C::IsWeaponAllowed(6000, GameMode::Knife));
  EXPECT_TRUE(C::IsWeaponAllowed(7001, GameMode::Team)) << "without a catalogue the id is taken";
  // The second argument tells whether a real team is required: team 0 passes without it and fails
  // with it, while team 3 fails even without it.
  EXPECT_TRUE(C::IsTeam(0, false));
  EXPECT_FALSE(C::IsTeam(0, true));
  EXPECT_FALSE(C::IsTeam(3, false));
  const std::string e = "\xC3\xA9";  // one two-byte character
  // Three of these characters take 6 bytes. A limit of 5 falls inside the third, which is dropped
  // whole, so 4 bytes remain.
  EXPECT_EQ(C::Bounded(std::string_view(e + e + e), 5), e + e);
  // This limit counts characters, not bytes: the input has 4 characters in 6 bytes, and the first
  // 3 take up 4 bytes.
  EXPECT_EQ(C::CapCharacters(e + "ab" + e, 3), e + "ab");
  EXPECT_EQ(C::CapCharacters("abc", 3), "abc");
  // A finite number is not enough, as the coordinate must also lie within the playable range.
  EXPECT_FALSE(C::IsPlayablePosition(0, 0, 1e6f));
  EXPECT_TRUE(C::IsPlayablePosition(-4096, 255, 4096));
}

// A chat line goes out under the proxy's own name, at most 256 characters; with chat off none does and
// the rest of the message still applies.
TEST_F(RemoteFixture, ChatLinesAreCappedAndObeyTheChatSwitch) {
  TestProxy* p = Proxy("a", "Ann [FF0000]", 2);
  NetworkMsg msg = Msg("Ann [FF0000]", 2);
  std::string text;
  for (int i = 0; i < 300; ++i) text += "\xE2\x82\xAC";  // 300 three-byte characters
  msg.chatMessage = text;
  p->SetNetworkMsg(msg);
  ASSERT_EQ(chats.size(), 1u);
  EXPECT_EQ(chats[0].first, "Ann [FF0000]") << "the proxy's name; the message area escapes it";
  // The 300 characters are 900 bytes. The cap counts characters, so 256 of them stay, which makes
  // 768 bytes with none cut in half.
  EXPECT_EQ(chats[0].second.size(), 256u * 3u);

  MatchHud::chatDisabled = [] { return true; };
  msg.chatMessage = "hello";
  // The new ping travels with the barred line, to show that the switch drops the line and not the
  // message.
  msg.ping = 55;
  p->SetNetworkMsg(msg);
  EXPECT_EQ(chats.size(), 1u);
  EXPECT_EQ(p->ping, 55);
  // Chat has to be on again here; otherwise the switch would drop the empty line and the last
  // check would prove nothing.
  MatchHud::chatDisabled = {};
  msg.chatMessage = "";
  p->SetNetworkMsg(msg);
  EXPECT_EQ(chats.size(), 1u) << "an empty line is no line";
}

// Only the master's snapshot replaces the round state; the name in a payload never makes a master.
TEST_F(RemoteFixture, TheRoundSnapshotIsTakenOnlyFromTheMaster) {
  TestProxy* other = Proxy("a", "Ann", 2);
  TestProxy* boss = Proxy("m", "Boss", 2);
  // Both proxies send this same message with the master's identity as its nickname. Only the proxy
  // created under the id "m" may have its snapshot taken.
  NetworkMsg msg = Msg("m", 2);
  NetworkServer snapshot;
  snapshot.tavorsKills = 50;
  snapshot.skellsKills = 3;
  snapshot.gameTimeLeft = 100;
  msg.server = snapshot;
  other->SetNetworkMsg(msg);
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 0) << "a snapshot from a player who is not the master";
  boss->SetNetworkMsg(msg);
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 50);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 3);
  master.reset();
  // Differs from the 50 already held, so a snapshot taken by mistake would show.
  snapshot.tavorsKills = 1;
  msg.server = snapshot;
  boss->SetNetworkMsg(msg);
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 50) << "no master, no snapshot";
}

// Received skins are filed under their sender, one per kind, only of the two kinds players send, and
// only when the picture decodes; they go when the sender's proxy goes.
TEST_F(RemoteFixture, ReceivedSkinsAreFiledUnderTheSender) {
  TestProxy* a = Proxy("a", "Ann", 2);
  TestProxy* b = Proxy("b", "Bob", 2);
  // The two pictures differ in height, 32 against 64, so the height alone tells whose skin a
  // lookup returned.
  const std::vector<uint8_t> png = engine::Texture2D(64, 32, engine::Color32{10, 20, 30, 255}).EncodePNG();
  const std::vector<uint8_t> other = engine::Texture2D(64, 64, engine::Color32{1, 2, 3, 255}).EncodePNG();
  EXPECT_TRUE(a->AddReceivedSkin("Player", "Shared", png));
  EXPECT_TRUE(b->AddReceivedSkin("Player", "Shared", other)) << "the same name from another sender";
  // Looks a skin up by the key built from the sender's id and the name in the payload, which keeps
  // equal names from two senders apart.
  auto skinOf = [](const std::string& id, const std::string& name, const char* kind = "Player") {
    return MobSkinsManager::GetSkinFromAllAvailable(kind, ProjectRemotePlayer::ReceivedSkinKey(id, name));
  };
  ASSERT_NE(skinOf("a", "Shared"), nullptr);
  ASSERT_NE(skinOf("b", "Shared"), nullptr);
  EXPECT_EQ(skinOf("a", "Shared")->skin->height(), 32) << "b replaced nothing of a";
  EXPECT_EQ(MobSkinsManager::GetSkinFromAllAvailable("Player", "Shared"), nullptr)
      << "never under the payload's bare name";

  EXPECT_FALSE(a->AddReceivedSkin("Banner", "team", png)) << "players send no banners";
  EXPECT_FALSE(a->AddReceivedSkin("Player", "Bad", {1, 2, 3})) << "not a picture";
  EXPECT_EQ(skinOf("a", "Bad"), nullptr);
  // The same picture was accepted above, so it is the name of 65 bytes that gets this one refused.
  EXPECT_FALSE(a->AddReceivedSkin("Player", std::string(65, 'n'), png));
  EXPECT_TRUE(a->AddReceivedSkin("Player", "Second", other));
  EXPECT_EQ(skinOf("a", "Shared"), nullptr) << "one skin per kind and sender: the second replaced the first";
  EXPECT_NE(skinOf("a", "Second"), nullptr);

  // Cleaning drops the skins filed under this proxy's identity along with the identity itself, and
  // leaves those of other senders in place.
  a->CleanVEComponent();
  EXPECT_EQ(skinOf("a", "Second"), nullptr) << "released with its proxy";
  EXPECT_NE(skinOf("b", "Shared"), nullptr);
  EXPECT_TRUE(a->identify.empty()) << "a pooled proxy keeps no identity";

  // The announcement brings them too, through the same path.
  NetworkPlayerData data;
  data.nickName = "Cat";
  data.skin = "Mine";
  data.skinData = png;
  data.capeSkin = "Cape1";
  // Ten zero bytes do not decode as a picture. The cape is refused on its own, and the player skin
  // from the same announcement is still filed.
  data.capeSkinData = std::vector<uint8_t>(10, 0);
  // Reuses the cleaned proxy under a new id, so the skins must be filed under "c" and not under
  // its former identity.
  a->AttachPlayerData("c", data);
  EXPECT_NE(skinOf("c", "Mine"), nullptr);
  EXPECT_EQ(skinOf("c", "Cape1", "Cape"), nullptr) << "not a picture";
  EXPECT_EQ(a->skinName, std::nullopt) << "the first state message puts the skin on";
}
