#include "frame/HexColors.h"
#include "tests/match/ProjectRemotePlayerFixture.h"

namespace {

NetworkMsg Dying(const std::string& nick, int team, const std::string& killer, bool dead, bool head = false) {
  NetworkMsg msg;
  msg.nickName = nick;
  msg.status = uint8_t(PlayerStatus::Playing);
  msg.teamId = team;
  msg.killedByPlayerId = killer;
  msg.isDead = dead;
  msg.isHeadShoot = head;
  return msg;
}

}  // namespace

// A death counts once for the other team, however often its messages name a killer or rename it; the
// next life's death counts again.
TEST_F(RemoteFixture, ADeathCountsOnceForTheOtherTeam) {
  TestProxy* v = Proxy("v", "Vic", 1);
  Proxy("k", "Kim", 2);
  v->SetNetworkMsg(Dying("Vic", 1, "k", false));  // the killer is known before the death shows
  EXPECT_EQ(MatchRound::serverData().skellsKills, 0) << "not yet dead";
  v->SetNetworkMsg(Dying("Vic", 1, "k", true));
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1);
  v->SetNetworkMsg(Dying("Vic", 1, "k", true));
  v->SetNetworkMsg(Dying("Vic", 1, "me", true));  // renamed while dead
  v->SetNetworkMsg(Dying("Vic", 1, "k", true));
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1) << "one death, one kill";
  EXPECT_EQ(local->matchKills, 0) << "a rename while dead credits no one";
  EXPECT_EQ(lines.size(), 1u);

  NetworkMsg alive = Msg("Vic", 1);
  v->SetNetworkMsg(alive);       // respawned
  for (int i = 0; i < 3; ++i) {  // a killer named and cleared while alive is no death
    v->SetNetworkMsg(Dying("Vic", 1, "k", false));
    v->SetNetworkMsg(alive);
  }
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1);
  v->SetNetworkMsg(Dying("Vic", 1, "k", true));
  EXPECT_EQ(MatchRound::serverData().skellsKills, 2) << "the next life's death";
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 0);

  TestProxy* idle = Proxy("i", "Idle", 2);
  NetworkMsg hall = Dying("Idle", 2, "i", true);
  hall.status = uint8_t(PlayerStatus::Idle);
  idle->SetNetworkMsg(hall);
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 0) << "no death counts outside play";
}

// The feed line of each kind of death, names escaped then coloured.
TEST_F(RemoteFixture, DeathLinesEscapeTheNames) {
  Proxy("k", "Kim[-]", 2);
  Proxy("mate", "Mo", 1);
  struct Case {
    const char* victim;
    int team;
    const char* killer;
    std::string line;
  };
  const std::string vic = HexColors::EscapeMarkup("V[FF0000]ic");
  const std::vector<Case> cases = {
      {"v1", 1, "v1", "[FFFF55]" + vic + "[-] [FF5555]has fallen down and died.[-]"},
      {"v2", 2, "gone", "[FFFF55]" + vic + "[-] [FF5555]is dead.[-]"},
      {"v3", 1, "k", "[FF5555]Kim[[-][-] [FF5555]killed[-] [55FF55]" + vic + "[-]"},
      {"v4", 2, "k", "[FFFF55]" + vic + "[-] [FF5555]is dead.[-]"},  // a mate named as the killer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.victim);
    lines.clear();
    TestProxy* v = Proxy(c.victim, "V[FF0000]ic", c.team);
    v->SetNetworkMsg(Dying("V[FF0000]ic", c.team, c.killer, true));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
  EXPECT_EQ(MatchRound::serverData().skellsKills, 2);
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 2) << "a death counts whoever the killer was";
}

// The local player's kills: counted in its match score and the profile, the revenge and head-shot
// indicators and sounds, and the record of its last killer cleared.
TEST_F(RemoteFixture, TheLocalPlayersKillsAndTheirIndicators) {
  int profileKills = 0;
  ProjectRemotePlayer::addProfileKill = [&] { ++profileKills; };
  local->lastKilledByPlayerId = "v";
  TestProxy* v = Proxy("v", "Vic", 2);
  v->SetNetworkMsg(Dying("Vic", 2, "me", true, true));  // revenge with a head shot
  EXPECT_EQ(local->matchKills, 1);
  EXPECT_EQ(profileKills, 1);
  EXPECT_EQ(v->sounds2D, std::vector<std::string>({"headshot"}));
  ASSERT_EQ(indicators.size(), 1u);
  EXPECT_EQ(indicators[0], std::vector<std::string>({"IconHeadShot", "IconRevenge"}));
  EXPECT_FALSE(local->lastKilledByPlayerId.has_value());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[FFFF55]You [FF5555]killed [-][FF5555]Vic[-][-]")
      << "no weapon icon without a catalogue";

  struct Case {
    bool head;
    bool revenge;
    std::vector<std::string> sounds;
    std::vector<std::vector<std::string>> shown;
  };
  const std::vector<Case> cases = {
      {true, false, {"headshot"}, {{"IconHeadShot"}}},
      {false, true, {"revage"}, {{"IconRevenge"}}},
      {false, false, {}, {}},
  };
  for (const Case& c : cases) {
    v->SetNetworkMsg(Msg("Vic", 2));
    v->sounds2D.clear();
    indicators.clear();
    if (c.revenge) local->lastKilledByPlayerId = "v";
    v->SetNetworkMsg(Dying("Vic", 2, "me", true, c.head));
    EXPECT_EQ(v->sounds2D, c.sounds);
    EXPECT_EQ(indicators, c.shown);
  }
  EXPECT_EQ(local->matchKills, 4);
  EXPECT_EQ(profileKills, 4);

  TestProxy* mate = Proxy("mate", "Mo", 1);
  mate->SetNetworkMsg(Dying("Mo", 1, "me", true));
  EXPECT_EQ(local->matchKills, 4) << "a mate cannot credit the local player with its death";
}
