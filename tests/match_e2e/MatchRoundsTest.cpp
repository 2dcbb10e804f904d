#include <algorithm>
#include <cstdio>
#include <set>

#include "tests/match_e2e/MatchHarness.h"

namespace {

constexpr const char* HUNT =
    "# Fight: run at the nearest enemy and shoot whenever it is in sight.\nhunt 30\nloop\n";
constexpr const char* FLAG = "# Run for the enemy flag and bring it home.\nflag\nloop\n";

using nlohmann::json;

std::vector<std::string> Room(const std::string& mode, const std::string& name, int startWith,
                              const std::string& bot) {
  return {"--create", name,         "--mode", mode,           "--room-map",
          "Silo",     "--capacity", "8",      "--start-with", std::to_string(startWith),
          "--bot",    bot};
}

int Int(const json& result, const char* key) {
  return result.contains(key) && result[key].is_number_integer() ? result[key].get<int>() : -1;
}

// What the processes that played a round to its end reported: each a clean result, the same winner, one
// master at the end whose counts every other device took with its last snapshot, and (when every player
// stayed) no death counted twice: a team's kills are the other team's deaths.
struct Outcome {
  std::string winner;
  const json* master = nullptr;
  std::vector<const json*> results;
};

Outcome ExpectOneOutcome(const std::vector<GameProcess*>& players, const std::vector<GameProcess*>& leavers,
                         bool everyoneReported) {
  Outcome outcome;
  for (const GameProcess* game : players) {
    SCOPED_TRACE(game->name);
    if (!game->result || !game->result->is_object()) {
      ADD_FAILURE() << "no result line";
      continue;
    }
    const json& r = *game->result;
    EXPECT_TRUE(r["error"].is_null()) << r.dump();
    EXPECT_EQ(game->exitStatus.value_or(-1), 0);
    EXPECT_TRUE(Int(r, "team") == 1 || Int(r, "team") == 2) << r.dump();
    outcome.results.push_back(&r);
    if (r["master"] == true) {
      EXPECT_EQ(outcome.master, nullptr) << "two masters at the end";
      outcome.master = &r;
    }
    const std::string winner = r["winner"].is_string() ? r["winner"].get<std::string>() : "none";
    // The summary credited this device its own reward for the match, once.
    EXPECT_TRUE(r["coins"].is_number_integer()) << r.dump();
    EXPECT_EQ(Int(r, "coins"), Int(r, "reward")) << "the summary's credit: " << r.dump();
    if (outcome.winner.empty()) outcome.winner = winner;
    EXPECT_EQ(winner, outcome.winner) << "the processes saw different winners";
    EXPECT_TRUE(winner == "0" || winner == "1" || winner == "2") << r.dump();
  }
  if (outcome.master == nullptr) {
    ADD_FAILURE() << "no process was the master at the end";
    return outcome;
  }
  const json& m = *outcome.master;
  for (const json* r : outcome.results) {
    if (r == outcome.master) continue;
    const json& snapshot = (*r)["snapshot"];
    if (!snapshot.is_object()) {
      ADD_FAILURE() << "no master snapshot applied: " << r->dump();
      continue;
    }
    EXPECT_EQ(snapshot["from"], m["identify"]) << r->dump();
    EXPECT_EQ(Int(snapshot, "tavorsKills"), Int(m, "tavorsKills")) << r->dump();
    EXPECT_EQ(Int(snapshot, "skellsKills"), Int(m, "skellsKills")) << r->dump();
  }
  // The players sent away report what they saw until they left: their deaths count.
  std::vector<const json*> everyone = outcome.results;
  for (const GameProcess* game : leavers) {
    if (!game->result || !game->result->is_object()) {
      ADD_FAILURE() << game->name << " left without a result line";
      everyoneReported = false;
      continue;
    }
    EXPECT_TRUE((*game->result)["winner"].is_null())
        << "a player who left saw a winner: " << game->result->dump();
    everyone.push_back(&*game->result);
  }
  if (everyoneReported) {
    int deaths[3] = {0, 0, 0};
    for (const json* r : everyone) deaths[std::clamp(Int(*r, "team"), 0, 2)] += Int(*r, "deaths");
    // A death in the master's last tick may not have reached it before the end.
    EXPECT_LE(Int(m, "tavorsKills"), deaths[2]) << "a kill of team 1 was counted twice";
    EXPECT_LE(Int(m, "skellsKills"), deaths[1]) << "a kill of team 2 was counted twice";
    EXPECT_GE(Int(m, "tavorsKills"), deaths[2] - 1);
    EXPECT_GE(Int(m, "skellsKills"), deaths[1] - 1);
  }
  // No result before the rules may decide one.
  for (const json* r : outcome.results)
    EXPECT_GE((*r)["matchSeconds"].get<double>(), 19.0)
        << "the match ended before its first 20 s: " << r->dump();
  return outcome;
}

// The processes that stayed to the end: all but those that left or were killed.
std::vector<GameProcess*> Stayers(const std::vector<std::unique_ptr<GameProcess>>& games,
                                  const std::vector<GameProcess*>& gone) {
  std::vector<GameProcess*> out;
  for (const auto& game : games)
    if (std::find(gone.begin(), gone.end(), game.get()) == gone.end()) out.push_back(game.get());
  return out;
}

}  // namespace

// The master's room first; the others join once it is listed (its game opens it when ready).
void MatchTest::StartRoom(const std::string& mode, const std::string& room, const std::string& bot,
                          int players, int startWith) {
  GameProcess& master = Launch("p1", Room(mode, room, startWith, bot));
  ASSERT_TRUE(Until([&] { return master.Saw("in the hall as master") || master.done(); }, 90.0))
      << "the master never reached the hall";
  ASSERT_FALSE(master.done()) << "the master ended before its room was up";
  for (int i = 2; i <= players; ++i) Launch("p" + std::to_string(i), {"--join", room, "--bot", bot});
  ASSERT_TRUE(Until(
      [&] {
        int playing = 0;
        for (const auto& game : games) playing += game->Saw("playing in team");
        return playing == int(games.size());
      },
      120.0))
      << "not every device got into the match";
}

// Four devices in one room split into two teams and play a Team round to its end by the win rule: once
// both teams have scored, the master's enemies leave, and an emptied team loses.
TEST_F(MatchTest, ATeamRoundEndsByTheWinRuleAndEveryDeviceAgrees) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("team", "team-round", Script("hunt", HUNT), 4, 4));
  GameProcess* master = EmptyTheMastersEnemyTeam(*games[0], 12, 240.0);
  ASSERT_NE(master, nullptr) << "the teams never both scored";
  ASSERT_TRUE(AllDone(200.0)) << "the round did not end";
  EXPECT_EQ(leavers.size(), 2u) << "two teams of two";
  const Outcome outcome = ExpectOneOutcome(Stayers(games, leavers), leavers, true);
  EXPECT_EQ(outcome.winner, std::to_string(master->team())) << "the team that stayed wins";
  ASSERT_NE(outcome.master, nullptr);
  EXPECT_EQ((*outcome.master)["identify"], master->identify());
}

// A Flag round ends with a capture: the winner is a team, whatever the kills.
TEST_F(MatchTest, AFlagRoundEndsWithACapture) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("flag", "flag-round", Script("flag", FLAG), 4, 4));
  ASSERT_TRUE(AllDone(300.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Stayers(games, {}), {}, true);
  EXPECT_TRUE(outcome.winner == "1" || outcome.winner == "2") << "no capture decided the round";
}

// A Knife round is played with knives only, on every device.
TEST_F(MatchTest, AKnifeRoundIsPlayedWithKnivesOnly) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("knife", "knife-round", Script("hunt", HUNT), 4, 4));
  GameProcess* master = EmptyTheMastersEnemyTeam(*games[0], 8, 240.0);
  ASSERT_NE(master, nullptr) << "the teams never both scored with knives";
  ASSERT_TRUE(AllDone(200.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Stayers(games, leavers), leavers, true);
  EXPECT_EQ(outcome.winner, std::to_string(master->team()));
  for (const auto& game : games) {
    ASSERT_TRUE(game->result.has_value()) << game->name;
    const json& r = *game->result;
    for (const json& id : r["weaponsHeld"]) EXPECT_GE(id.get<int>(), 9000) << "held a gun: " << r.dump();
    for (const json& id : r["weaponsSeen"]) EXPECT_GE(id.get<int>(), 9000) << "saw a gun: " << r.dump();
    EXPECT_FALSE(r["weaponsHeld"].empty()) << r.dump();
  }
}

// The master's process is killed during the round: the service names a new master among the others, who
// take over the win test on their copy of the round and finish the match.
TEST_F(MatchTest, TheOthersFinishTheRoundWhenTheMastersProcessIsKilled) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("team", "master-killed", Script("hunt", HUNT), 4, 4));
  GameProcess& first = *games[0];
  Until(
      [&] {
        const auto kills = first.teamKills();
        return kills.first + kills.second >= 6;
      },
      200.0);
  ASSERT_FALSE(first.done()) << "the round ended before the master could be killed";
  first.Kill(SIGKILL);
  // Reaped before anyone is asked who the master is: until then the killed process still counts.
  ASSERT_TRUE(Until([&] { return first.done(); }, 10.0)) << "the master's process did not die";
  std::vector<GameProcess*> gone = {&first};
  GameProcess* master = EmptyTheMastersEnemyTeam(*games[1], 10, 200.0);
  ASSERT_NE(master, nullptr) << "no new master took the round on";
  EXPECT_NE(master, &first);
  ASSERT_TRUE(AllDone(200.0)) << "the round did not end without its first master";
  gone.insert(gone.end(), leavers.begin(), leavers.end());
  const Outcome outcome = ExpectOneOutcome(Stayers(games, gone), leavers, false);
  EXPECT_EQ(outcome.winner, std::to_string(master->team()));
  ASSERT_NE(outcome.master, nullptr);
  EXPECT_EQ((*outcome.master)["identify"], master->identify());
}

// A fifth device sends forged hits, forged master calls and far-future actions all match long: the
// others ignore them, and the round ends as the real master decides.
TEST_F(MatchTest, AForgingDeviceIsIgnoredAndTheRoundEndsNormally) {
  const std::string bot = Script("hunt", HUNT);
  GameProcess& first = Launch("p1", Room("team", "forged", 5, bot));
  ASSERT_TRUE(Until([&] { return first.Saw("in the hall as master") || first.done(); }, 90.0));
  for (int i = 2; i <= 4; ++i) Launch("p" + std::to_string(i), {"--join", "forged", "--bot", bot});
  GameProcess& forger = Launch("forger", {"--join", "forged", "--bot", bot, "--forger"});
  GameProcess* master = EmptyTheMastersEnemyTeam(first, 12, 300.0);
  ASSERT_NE(master, nullptr) << "the teams never both scored";
  ASSERT_TRUE(AllDone(200.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Stayers(games, leavers), leavers, true);
  EXPECT_EQ(outcome.winner, std::to_string(master->team()));
  ASSERT_TRUE(forger.result.has_value());
  EXPECT_GT(Int(*forger.result, "forgeries"), 5) << "the forger hardly forged";
  // The forged snapshot claimed 59 kills each: no device took it.
  for (const auto& game : games)
    if (game->result && (*game->result)["snapshot"].is_object()) {
      EXPECT_LT(Int((*game->result)["snapshot"], "tavorsKills"), 59) << game->result->dump();
      EXPECT_LT(Int((*game->result)["snapshot"], "skellsKills"), 59) << game->result->dump();
    }
}
