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

Outcome ExpectOneOutcome(const std::vector<GameProcess*>& players, bool everyoneStayed) {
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
  if (everyoneStayed) {
    int deaths[3] = {0, 0, 0};
    for (const json* r : outcome.results) deaths[std::clamp(Int(*r, "team"), 0, 2)] += Int(*r, "deaths");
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

std::vector<GameProcess*> Pointers(std::vector<std::unique_ptr<GameProcess>>& games, size_t count) {
  std::vector<GameProcess*> out;
  for (size_t i = 0; i < count && i < games.size(); ++i) out.push_back(games[i].get());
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

// Four devices in one room split into two teams and play a Team round to its end by the win rule.
TEST_F(MatchTest, ATeamRoundEndsByTheWinRuleAndEveryDeviceAgrees) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("team", "team-round", Script("hunt", HUNT), 4, 4));
  ASSERT_TRUE(AllDone(380.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Pointers(games, 4), true);
  int teams[3] = {0, 0, 0};
  for (const json* r : outcome.results) ++teams[std::clamp(Int(*r, "team"), 0, 2)];
  EXPECT_EQ(teams[1], 2);
  EXPECT_EQ(teams[2], 2);
  ASSERT_NE(outcome.master, nullptr);
  const json& m = *outcome.master;
  // The kill target (60) ended it: the winner is the team that reached it.
  if (outcome.winner == "1") {
    EXPECT_GE(Int(m, "tavorsKills"), 60) << m.dump();
  }
  if (outcome.winner == "2") {
    EXPECT_GE(Int(m, "skellsKills"), 60) << m.dump();
  }
}

// A Flag round ends with a capture: the winner is a team, whatever the kills.
TEST_F(MatchTest, AFlagRoundEndsWithACapture) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("flag", "flag-round", Script("flag", FLAG), 4, 4));
  ASSERT_TRUE(AllDone(380.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Pointers(games, 4), true);
  EXPECT_TRUE(outcome.winner == "1" || outcome.winner == "2") << "no capture decided the round";
}

// A Knife round is played with knives only, on every device, to the knife kill target.
TEST_F(MatchTest, AKnifeRoundIsPlayedWithKnivesOnly) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("knife", "knife-round", Script("hunt", HUNT), 4, 4));
  ASSERT_TRUE(AllDone(380.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Pointers(games, 4), true);
  for (const json* r : outcome.results) {
    for (const json& id : (*r)["weaponsHeld"]) EXPECT_GE(id.get<int>(), 9000) << "held a gun: " << r->dump();
    for (const json& id : (*r)["weaponsSeen"]) EXPECT_GE(id.get<int>(), 9000) << "saw a gun: " << r->dump();
    EXPECT_FALSE((*r)["weaponsHeld"].empty()) << r->dump();
  }
}

// The master's process is killed during the round: the service names a new master among the others, who
// take over the win test on their copy of the round and finish the match.
TEST_F(MatchTest, TheOthersFinishTheRoundWhenTheMastersProcessIsKilled) {
  ASSERT_NO_FATAL_FAILURE(StartRoom("team", "master-killed", Script("hunt", HUNT), 4, 4));
  // Well into the round (a fair share of the kill target reached, as the master reports it), so that
  // the three left finish it in a few minutes.
  GameProcess& master = *games[0];
  Until(
      [&] {
        for (auto at = master.lines.rbegin(); at != master.lines.rend(); ++at) {
          int t = 0, s = 0;
          const size_t where = at->find("team kills ");
          if (where != std::string::npos && std::sscanf(at->c_str() + where, "team kills %d:%d", &t, &s) == 2)
            return t + s >= 60;
        }
        return false;
      },
      200.0);
  ASSERT_FALSE(master.done()) << "the round ended before the master could be killed";
  master.Kill(SIGKILL);
  ASSERT_TRUE(AllDone(300.0)) << "the round did not end without its first master";
  std::vector<GameProcess*> rest = {games[1].get(), games[2].get(), games[3].get()};
  const Outcome outcome = ExpectOneOutcome(rest, false);
  ASSERT_NE(outcome.master, nullptr);
  EXPECT_NE((*outcome.master)["identify"], games[0]->result ? (*games[0]->result)["identify"] : json());
}

// A fifth device sends forged hits, forged master calls and far-future actions all match long: the
// others ignore them, and the round ends as the real master decides.
TEST_F(MatchTest, AForgingDeviceIsIgnoredAndTheRoundEndsNormally) {
  const std::string bot = Script("hunt", HUNT);
  GameProcess& master = Launch("p1", Room("team", "forged", 5, bot));
  ASSERT_TRUE(Until([&] { return master.Saw("in the hall as master") || master.done(); }, 90.0));
  for (int i = 2; i <= 4; ++i) Launch("p" + std::to_string(i), {"--join", "forged", "--bot", bot});
  Launch("forger", {"--join", "forged", "--bot", bot, "--forger"});
  ASSERT_TRUE(AllDone(380.0)) << "the round did not end";
  const Outcome outcome = ExpectOneOutcome(Pointers(games, 5), true);
  ASSERT_TRUE(games[4]->result.has_value());
  EXPECT_GT(Int(*games[4]->result, "forgeries"), 10) << "the forger hardly forged";
  ASSERT_NE(outcome.master, nullptr);
  // The forged snapshot claimed 59 kills each: the real counts never jumped to it.
  const json& m = *outcome.master;
  if (outcome.winner == "1") {
    EXPECT_GE(Int(m, "tavorsKills"), 60);
  }
  if (outcome.winner == "2") {
    EXPECT_GE(Int(m, "skellsKills"), 60);
  }
}
