/*
 * Checks the round's referee: who wins and when, how flags are taken, returned and captured, what
 * is announced, and how a snapshot carries the state to another instance. Tests fill a fake room,
 * move the clock and call the update, whose result is empty while the round goes on, "0" for a
 * draw, or the number of the winning team. The reset reads the room's minutes, so the room must be
 * set up before it.
 */
#include <optional>

#include "frame/HexColors.h"
#include "players/ServerData.h"
#include "tests/players/RoundFixture.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

class ServerDataTest : public SteppedClock {
 protected:
  FakeRound room;
  ServerData sd;

  void SetUp() override {
    // The clock comes first, because the reset below starts the round timer from it.
    SteppedClock::SetUp();
    room.minutes = 1;
    sd.context = &room;
    sd.ResetServerData();
  }
  // Moves the clock and runs one update. Times add up over several calls.
  std::optional<std::string> After(double seconds) {
    now += seconds;
    return sd.UpdateServerLogic();
  }
};

struct Member {
  int team;
  int beKills = 0;
};

// One round and its outcome. The local kills belong to the player alone, while the last two counts
// belong to the teams. The deaths are added up for each team.
struct WinCase {
  const char* name;
  GameMode mode;
  double elapsed;  // the round lasts 60 s
  Member local;
  int localKills;
  std::vector<Member> remotes;
  int tavors, skells;
  std::optional<std::string> result;
};

// The rules are tried in order. For the first 20 s a missing opponent decides nothing. After that
// a lone player wins with a kill of its own and otherwise draws, whatever the team count, and a
// team without enemies wins with a team kill. When time is up, more kills win, then fewer deaths,
// then the smaller team, and full equality is a draw. Only then do kill targets count: 60 in Team
// and 40 in Knife mode.
TEST_F(ServerDataTest, WinDecisions) {
  const auto none = std::nullopt;
  // With equal kills, team 1 with 5 + 4 = 9 deaths loses to team 2 with 7. At 60 against 61 when
  // time is up the result is "2", since kills are compared before the target is looked at. If both
  // reach 40 in Knife mode before time is up, team 1 is tested first and wins.
  const WinCase cases[] = {
      {"alone, first 20 s", GameMode::Team, 19.9, {1}, 3, {}, 0, 0, none},
      {"empty enemy team, first 20 s", GameMode::Team, 10, {1}, 0, {{1}}, 5, 0, none},
      {"alone at 20 s without a kill", GameMode::Team, 20, {1}, 0, {}, 0, 0, "0"},
      {"alone with a match kill", GameMode::Team, 25, {2}, 1, {}, 0, 0, "2"},
      {"alone: team count does not decide", GameMode::Team, 25, {1}, 0, {}, 9, 0, "0"},
      {"enemy team empty, team kill", GameMode::Team, 25, {1}, 0, {{1}}, 1, 0, "1"},
      {"enemy team empty, no team kill", GameMode::Team, 25, {2}, 0, {{2}}, 4, 0, "0"},
      {"enemy team empty at time up", GameMode::Team, 60, {1}, 0, {{1}}, 0, 3, "0"},
      {"time up, more kills", GameMode::Team, 60, {1}, 0, {{2}}, 10, 9, "1"},
      {"time up, fewer deaths", GameMode::Team, 61, {1, 5}, 0, {{1, 4}, {2, 7}}, 10, 10, "2"},
      {"time up, fewer deaths local", GameMode::Flag, 61, {2, 9}, 0, {{1, 3}, {1, 4}}, 10, 10, "1"},
      {"time up, smaller team", GameMode::Team, 60, {1}, 0, {{1}, {1}, {2}, {2}, {2}, {2}}, 3, 3, "1"},
      {"time up, smaller team 2", GameMode::Knife, 60, {1}, 0, {{1}, {1}, {1}, {2}}, 3, 3, "2"},
      {"time up, all equal", GameMode::Team, 60, {1, 2}, 0, {{2, 2}}, 3, 3, "0"},
      {"time up before the target", GameMode::Team, 60, {1}, 0, {{2}}, 60, 61, "2"},
      {"team target", GameMode::Team, 30, {1}, 0, {{2}}, 59, 60, "2"},
      {"team below target", GameMode::Team, 30, {1}, 0, {{2}}, 59, 59, none},
      {"knife both at target", GameMode::Knife, 30, {2}, 0, {{1}}, 40, 40, "1"},
      {"knife target", GameMode::Knife, 30, {1}, 0, {{2}}, 0, 40, "2"},
      {"flag has no kill limit", GameMode::Flag, 30, {1}, 0, {{2}}, 99, 0, none},
      {"unknown mode", static_cast<GameMode>(7), 30, {1}, 0, {{2}}, 99, 99, none},
  };
  for (const WinCase& c : cases) {
    // Each case gets its own room and referee. Only the clock runs on from case to case, which
    // does no harm because the reset starts a new timer.
    FakeRound r;
    r.minutes = 1;
    r.mode = c.mode;
    RoundPlayer& me = r.AddLocal(c.local.team);
    me.matchKills = c.localKills;
    me.matchBeKills = c.local.beKills;
    int n = 0;
    for (const Member& m : c.remotes) r.AddRemote(m.team, "p" + std::to_string(n++)).matchBeKills = m.beKills;
    ServerData s;
    s.context = &r;
    s.ResetServerData();
    s._tavorsFlagPos = {-100, 0, 0};  // nobody near a flag
    s._skellsFlagPos = {100, 0, 0};
    s.tavorsKills = c.tavors;
    s.skellsKills = c.skells;
    now += c.elapsed;
    EXPECT_EQ(s.UpdateServerLogic(), c.result) << c.name;
  }
}

TEST_F(ServerDataTest, EnemyTeamLeavingEndsTheMatch) {
  room.AddLocal(1);
  room.AddRemote(1, "mate");
  room.AddRemote(2, "enemy");
  sd.tavorsKills = 1;
  // Halfway through the round, with both teams present and one kill, there is no decision yet.
  EXPECT_EQ(After(30), std::nullopt);
  room.RemoveRemote("enemy");
  // At 30.1 s the first 20 s are over, so the now empty enemy team ends the round, and the single
  // team kill makes it a win.
  EXPECT_EQ(After(0.1), "1");
}

TEST_F(ServerDataTest, ResetClearsCountsAndCarriersSilently) {
  room.AddLocal(1);
  room.AddRemote(2, "enemy");
  sd.tavorsKills = 4;
  sd.skellsKills = 2;
  sd._tavorsFlagCarrier = "enemy";
  // An empty name is a different state from no carrier, and the reset must turn both into no
  // carrier.
  sd._skellsFlagCarrier = "";
  room.minutes = 20;
  sd.ResetServerData();
  EXPECT_EQ(sd.tavorsKills, 0);
  EXPECT_EQ(sd.skellsKills, 0);
  EXPECT_EQ(sd._tavorsFlagCarrier, std::nullopt);
  EXPECT_EQ(sd._skellsFlagCarrier, std::nullopt);
  // Twenty room minutes become 1200 seconds, and the timer starts full.
  EXPECT_EQ(sd.timer.secondsTotal, 1200);
  EXPECT_EQ(sd.timer.secondsLeft, 1200);
  EXPECT_TRUE(room.messages.empty());
}

TEST_F(ServerDataTest, FlagHomesComeFromTheShownTeamMap) {
  sd._tavorsFlagPos = {7, 7, 7};
  GameMapMeta meta("Arena", {0, 0, 0}, {63, 31, 63}, {1, 1, 1}, {2, 2, 2});
  meta.realTeam1SpawnPos = {10, 4, 20};
  meta.realTeam2SpawnPos = {-3, 5, 6};
  {
    MapData map(meta);
    MapsManager::activated = &map;
    sd.ResetServerData();
    // Cleared while the map still exists, since the map ends with this block and the pointer would
    // dangle.
    MapsManager::activated = nullptr;
  }
  // A home is the middle of the spawn block in x and z with the height unchanged: 10 becomes 10.5,
  // and -3 becomes -2.5.
  EXPECT_EQ(sd._tavorsFlagPos, glm::vec3(10.5f, 4.0f, 20.5f));
  EXPECT_EQ(sd._skellsFlagPos, glm::vec3(-2.5f, 5.0f, 6.5f));
  // Any other map (or none) keeps the homes.
  sd.ResetServerData();
  EXPECT_EQ(sd._tavorsFlagPos, glm::vec3(10.5f, 4.0f, 20.5f));
}

class FlagTest : public ServerDataTest {
 protected:
  void SetUp() override {
    ServerDataTest::SetUp();
    room.mode = GameMode::Flag;
    room.minutes = 15;
    // Resets again because the base did so with one minute on the clock. The homes are set
    // afterwards, so the reset cannot replace them.
    sd.ResetServerData();
    sd._tavorsFlagPos = {0, 10, 0};
    sd._skellsFlagPos = {50, 10, 0};
    // Past the first 20 s but far from the end of the 900 s round, so neither time rule
    // interferes.
    now += 30;
  }
};

TEST_F(FlagTest, TakingNeedsToBeWithinTwoUnitsHorizontally) {
  struct Case {
    glm::vec3 at;
    bool dead;
    int team;
    bool taken;
  };
  // Only x and z count, and the limit itself is included: 1.2 and 1.6 give a distance of exactly
  // 2.0, while 1.5 and 1.5 give 2.12 and are too far.
  const Case cases[] = {
      {{1.9f, 10, 0}, false, 2, true},    {{0, -40, 1.9f}, false, 2, true},  // any height
      {{1.2f, 30, 1.6f}, false, 2, true},                                    // 2.0 exactly
      {{2.1f, 10, 0}, false, 2, false},   {{1.5f, 10, 1.5f}, false, 2, false},
      {{0, 10, 0}, true, 2, false},       {{0, 10, 0}, false, 1, false},  // dead, or its own flag
  };
  for (const Case& c : cases) {
    FakeRound r;
    r.mode = GameMode::Flag;
    // These two stand 25 units from both homes, so they take nothing, and they keep both teams
    // filled so that the round goes on.
    r.AddLocal(1).position = {25, 0, 0};
    r.AddRemote(2, "far").position = {25, 0, 0};
    RoundPlayer& p = r.AddRemote(c.team, "runner");
    p.position = c.at;
    p.isDead = c.dead;
    sd.context = &r;
    // The same referee serves all the cases, so a flag taken in one must be put back before the
    // next.
    sd._tavorsFlagCarrier.reset();
    EXPECT_EQ(sd.UpdateServerLogic(), std::nullopt);
    EXPECT_EQ(sd.isTavorsFlagTaken(), c.taken) << c.at.x << "," << c.at.z << " dead " << c.dead;
  }
}

TEST_F(FlagTest, CaptureAndDrop) {
  RoundPlayer& me = room.AddLocal(1);
  RoundPlayer& enemy = room.AddRemote(2, "enemy", "Eve");
  enemy.position = {0, 10, 0};
  // One unit from the home of team 2's flag; the height difference of 2 does not matter.
  me.position = {50, 12, 1};
  // Both flags taken in the same call, the enemy's carrier first.
  EXPECT_EQ(sd.UpdateServerLogic(), std::nullopt);
  EXPECT_EQ(sd._tavorsFlagCarrier, "enemy");
  EXPECT_EQ(sd._skellsFlagCarrier, "me");
  EXPECT_TRUE(sd.isCarrier("me"));
  // Carriers are matched by identity, not by nickname.
  EXPECT_FALSE(sd.isCarrier("Eve"));
  // The carrier dies: the flag returns at the next call.
  enemy.isDead = true;
  // Drops the lines about the two takings, leaving only the return to compare.
  room.messages.clear();
  EXPECT_EQ(sd.UpdateServerLogic(), std::nullopt);
  EXPECT_FALSE(sd.isTavorsFlagTaken());
  EXPECT_EQ(room.messages, std::vector<std::string>{"[55FF55]Your team's flag is returned.[-]"});
  // The local player brings the enemy flag home, although its own flag is taken again meanwhile.
  enemy.isDead = false;
  // About 1.41 units from the player's own home, within the reach of 2, so the flag counts as
  // brought home.
  me.position = {1, 0, 1};
  EXPECT_EQ(sd.UpdateServerLogic(), "1");
}

TEST_F(FlagTest, CarrierWhoLeftDropsTheFlag) {
  room.AddLocal(1);
  room.AddRemote(2, "enemy").position = {50, 10, 0};
  // No player in the room has this identity. The team 2 player on the flag's home cannot take it,
  // as it is that team's own flag.
  sd._skellsFlagCarrier = "gone";
  EXPECT_EQ(sd.UpdateServerLogic(), std::nullopt);
  EXPECT_FALSE(sd.isSkellsFlagTaken());
  EXPECT_EQ(room.sounds, std::vector<std::string>{"flag_return"});
  EXPECT_EQ(room.messages, std::vector<std::string>{"[FF5555]Enemy's flag is returned.[-]"});
}

TEST_F(FlagTest, TeamTwoCarrierCaptures) {
  room.AddLocal(2).position = {0, 10, 0};
  room.AddRemote(1, "enemy");
  EXPECT_EQ(sd.UpdateServerLogic(), std::nullopt);
  EXPECT_EQ(sd._tavorsFlagCarrier, "me");
  // One unit from team 2's home, with the flag of team 1 taken in the call before.
  room.local->position = {51, 0, 0};
  EXPECT_EQ(sd.UpdateServerLogic(), "2");
}

TEST_F(ServerDataTest, CarrierAnnouncements) {
  struct Case {
    int localTeam;
    int flag;
    std::optional<std::string> carrier;
    const char* sound;
    const char* message;
  };
  // Colour and sound follow the listener's side: green for what helps the local team, red for what
  // hurts it. An empty name and an identity not found in the room both read as a return, even
  // though no one held the flag before.
  const Case cases[] = {
      {1, 1, "b", "team_taken", "[FF5555]Enemy[-] [FF5555]Bob[-] [FF5555]taken your team's flag![-]"},
      {2, 1, "c", "enemy_taken", "[55FF55]Teammate[-] [55FF55]Cy[-] [55FF55]taken enemy's flag![-]"},
      {2, 1, "me", "enemy_taken", "[55FF55]You take enemy's flag![-]"},
      {1, 1, "", "flag_return", "[55FF55]Your team's flag is returned.[-]"},
      {2, 1, "nobody", "flag_return", "[FF5555]Enemy's flag is returned.[-]"},
      {2, 2, "c", "team_taken", "[FF5555]Enemy[-] [FF5555]Cy[-] [FF5555]taken your team's flag![-]"},
      {1, 2, "me", "enemy_taken", "[55FF55]You take enemy's flag![-]"},
      {2, 2, std::nullopt, nullptr, nullptr},  // null to null is no change
      {1, 2, "", "flag_return", "[FF5555]Enemy's flag is returned.[-]"},
      {0, 1, "b", nullptr, nullptr},  // no team, no announcement
  };
  for (const Case& c : cases) {
    FakeRound r;
    r.AddLocal(c.localTeam);
    r.AddRemote(2, "b", "Bob");
    r.AddRemote(1, "c", "Cy");
    ServerData s;
    s.context = &r;
    if (c.flag == 1)
      s.SetTavorsFlagCarrier(c.carrier);
    else
      s.SetSkellsFlagCarrier(c.carrier);
    std::vector<std::string> sounds, messages;
    // A null entry means that nothing at all is expected.
    if (c.sound) sounds = {c.sound};
    if (c.message) messages = {c.message};
    EXPECT_EQ(r.sounds, sounds) << c.localTeam << " " << c.flag;
    EXPECT_EQ(r.messages, messages) << c.localTeam << " " << c.flag;
    // The same carrier again changes nothing and says nothing.
    if (c.flag == 1)
      s.SetTavorsFlagCarrier(c.carrier);
    else
      s.SetSkellsFlagCarrier(c.carrier);
    EXPECT_EQ(r.messages.size(), messages.size());
  }
}

TEST_F(ServerDataTest, NicknamesCannotInjectMarkup) {
  room.AddLocal(1);
  room.AddRemote(2, "b", "[-][55FF55]friend");
  sd.SetTavorsFlagCarrier("b");
  ASSERT_EQ(room.messages.size(), 1u);
  // Stripping the markup must leave the nickname's brackets readable, which shows that they were
  // turned into plain text. Working tags would have vanished here.
  EXPECT_EQ(HexColors::VisibleText(room.messages[0]), "Enemy [-][55FF55]friend taken your team's flag!");
}

TEST_F(ServerDataTest, SnapshotRoundTrip) {
  room.AddLocal(1);
  room.AddRemote(2, "b", "Bob");
  room.minutes = 30;
  sd.timer.ResetCountDownTimer(1800, 1500);
  sd.tavorsKills = 3;
  sd.skellsKills = 8;
  sd._skellsFlagCarrier = "me";
  const NetworkServer& snap = sd.serialize();
  // Each call returns the same object, so a caller that wants to keep or change a snapshot has to
  // copy it, as is done below.
  EXPECT_EQ(&snap, &sd.serialize());  // one reused record
  EXPECT_EQ(snap.gameTimeLeft, 1500);
  EXPECT_EQ(snap.tavorsFlagCarrier, std::nullopt);
  EXPECT_EQ(snap.skellsFlagCarrier, "me");
  EXPECT_EQ(snap.bombCarrier, std::nullopt);

  ServerData other;
  other.context = &room;
  NetworkServer copy = snap;
  copy.tavorsFlagCarrier = "b";
  other.deserialize(copy);
  EXPECT_EQ(other.timer.secondsTotal, 1800);
  EXPECT_EQ(other.timer.secondsLeft, 1500);
  EXPECT_EQ(other.tavorsKills, 3);
  EXPECT_EQ(other.skellsKills, 8);
  // Taking over a snapshot announces the carriers it brings, team 1's flag first. For the local
  // player of team 1, "b" holds its own flag and "me" the enemy's.
  EXPECT_EQ(room.sounds, (std::vector<std::string>{"team_taken", "enemy_taken"}));
  // The clock runs on from the snapshot's time.
  now += 2.5;
  other.timer.UpdateCountDownTimer();
  // 1500 - 2.5 leaves 1497.5, which is reported as 1498 and not cut down to 1497.
  EXPECT_EQ(other.timer.secondsLeft, 1498);
  // The same snapshot again announces nothing.
  other.deserialize(copy);
  // The carriers are already the same, so the count stays at the two sounds of the first time.
  EXPECT_EQ(room.sounds.size(), 2u);
}

}  // namespace
