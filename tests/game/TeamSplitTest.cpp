// The team split of a match start, the late joiner's team and the round state's context in the game,
// on a bare engine with players registered by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/MatchRoundContext.h"
#include "game/ProjectGame.h"
#include "match/MatchRound.h"
#include "network/NetworkRoom.h"
#include "players/PlayersManager.h"
#include "players/ServerData.h"

namespace {

class BarePlayer : public PlayerProject {};

std::vector<std::string> Pieces(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The identities of one line of a split: each must be followed by a tab.
std::vector<std::string> Listed(const std::string& line) {
  std::vector<std::string> ids = Pieces(line, '\t');
  EXPECT_EQ(ids.back(), "") << "every identity is followed by a tab: " << line;
  ids.pop_back();
  return ids;
}

class TeamSplitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(20);
    game = engine::SceneObject::Create("Game")->AddComponent<ProjectGame>();
    ProjectGame::leaveRoom = [this] { ++left; };
    ProjectGame::onLocalPlayerBecomeActivated = [this] { ++activated; };
    local = Add("me");
    PlayersManager::localPlayer = local;
  }
  void TearDown() override {
    PlayersManager::localPlayer = nullptr;
    PlayersManager::remotePlayers.clear();
    PlayersManager::addSystemMessage = {};
    ProjectGame::leaveRoom = {};
    ProjectGame::onLocalPlayerBecomeActivated = {};
    NetworkRoom::room.reset();
    MatchRound::serverData().context = nullptr;
    MatchRoundContext::instance().Reset();
    engine::Time::SetRealtimeClock({});
  }

  BarePlayer* Add(const std::string& identify, int team = 0) {
    auto* p = engine::SceneObject::Create("P " + identify)->AddComponent<BarePlayer>();
    p->InitVEComponent();
    p->identify = identify;
    p->teamId(team);
    return p;
  }
  BarePlayer* AddRemote(const std::string& identify, int team = 0) {
    BarePlayer* p = Add(identify, team);
    PlayersManager::remotePlayers.emplace_back(identify, p);
    return p;
  }

  engine::Engine engine;
  ProjectGame* game = nullptr;
  BarePlayer* local = nullptr;
  int left = 0;
  int activated = 0;
};

TEST_F(TeamSplitTest, FivePlayersGiveThreeAndTwoTabEndedIdentitiesEachOnce) {
  for (const char* id : {"b", "c", "d", "e"}) AddRemote(id);
  const std::string split = game->GetParameterToStartGame();
  const std::vector<std::string> lines = Pieces(split, '\n');
  ASSERT_EQ(lines.size(), 2u) << split;
  std::vector<std::string> team1 = Listed(lines[0]), team2 = Listed(lines[1]);
  EXPECT_EQ(team1.size(), 3u);
  EXPECT_EQ(team2.size(), 2u);
  std::vector<std::string> all = team1;
  all.insert(all.end(), team2.begin(), team2.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"b", "c", "d", "e", "me"}));
}

// Every order of the players is equally likely: a shuffle that misses orders or favours some would
// put the same players together match after match.
TEST_F(TeamSplitTest, TheShuffleMakesEveryOrderEquallyLikely) {
  AddRemote("b");
  AddRemote("c");
  std::map<std::string, int> orders;
  constexpr int RUNS = 60000;
  for (int i = 0; i < RUNS; ++i) {
    const std::vector<std::string> lines = Pieces(game->GetParameterToStartGame(), '\n');
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> team1 = Listed(lines[0]), team2 = Listed(lines[1]);
    ASSERT_EQ(team1.size(), 2u);
    ASSERT_EQ(team2.size(), 1u);
    ++orders[team1[0] + team2[0] + team1[1]];  // dealt by position: 0 and 2 to team 1, 1 to team 2
  }
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& entry : orders) EXPECT_NEAR(entry.second, RUNS / 6, 400) << entry.first;
}

// An identity a separator would cut could make every receiver misread the split: it is left out.
TEST_F(TeamSplitTest, AnIdentityHoldingASeparatorIsLeftOutOfTheSplit) {
  AddRemote("b");
  AddRemote("bad\nline");
  AddRemote("bad\ttab");
  AddRemote("");
  const std::vector<std::string> lines = Pieces(game->GetParameterToStartGame(), '\n');
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> all = Listed(lines[0]);
  const std::vector<std::string> team2 = Listed(lines[1]);
  all.insert(all.end(), team2.begin(), team2.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"b", "me"}));
}

TEST_F(TeamSplitTest, ASplitGivesATeamOnlyWhenItIsTwoLinesNamingThePlayer) {
  struct Case {
    const char* text;
    const char* identify;
    int team;
  };
  const Case cases[] = {
      {"A\tC\t\nB\t", "A", 1},
      {"A\tC\t\nB\t", "C", 1},
      {"A\tC\t\nB\t", "B", 2},
      {"A\tB\t\nC\t", "C", 2},
      {"A\tB\t\nC\t", "D", 0},    // not named: leaves
      {"A\t\nB\t\nC\t", "A", 0},  // three lines is no split
      {"A\t\nB\t\n", "B", 0},     // nor is a trailing line feed after the second list
      {"A\tB\t", "A", 0},         // one line
      {"", "A", 0},
      {"\n", "A", 0},         // two empty lists
      {"A\t\nA\t", "A", 1},   // in both: the first list wins
      {"AB\t\nC\t", "A", 0},  // a name is a whole piece, not a prefix
      {"A\nB", "B", 2},       // the last identity without its tab still counts
      {"\t\n\t", "", 0},      // an empty identity never matches an empty piece
      {"A\t\n\t", "", 0},
      {"a\tb\t\nc\t", "A", 0},  // letter case counts
      {"A\t\r\nB\t", "A", 1},
      {"A\tB\tC\t\n", "C", 1},  // an empty second list
      {"x\ty\t\nA\tB\t", "B", 2},
      {"bad\nline\t\nother\t", "bad\nline", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectGame::TeamInSplit(c.text, c.identify), c.team) << "[" << c.text << "] " << c.identify;
    local->identify = c.identify;
    local->teamId(2);  // a team left over from an earlier match never counts
    const int leftBefore = left;
    game->SetParameterToStartGame(c.text);
    EXPECT_EQ(local->teamId(), c.team) << "[" << c.text << "] " << c.identify;
    EXPECT_EQ(left - leftBefore, c.team == 0 ? 1 : 0) << "[" << c.text << "] leaves the room when not named";
  }
}

TEST_F(TeamSplitTest, ALateJoinersTeamIsExactlyOneOrTwo) {
  struct Case {
    std::string text;
    int team;
  };
  const Case cases[] = {
      {"1", 1},
      {"2", 2},
      {"0", 0},
      {"3", 0},
      {"", 0},
      {" 1", 0},
      {"1 ", 0},
      {"01", 0},
      {"1\n", 0},
      {"+1", 0},
      {"-1", 0},
      {"12", 0},
      {"2.0", 0},
      {"\xEF\xBC\x91", 0},
      {std::string("1\0", 2), 0},
      {"one", 0},
      {std::string(100000, '1'), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectGame::TeamOfText(c.text), c.team) << "[" << c.text.substr(0, 10) << "]";
    local->teamId(1);
    const int leftBefore = left, activatedBefore = activated;
    game->SetParameterToStartGameNewPlayer(c.text);
    EXPECT_EQ(local->teamId(), c.team) << "[" << c.text.substr(0, 10) << "]";
    EXPECT_EQ(left - leftBefore, c.team == 0 ? 1 : 0) << "any other text leaves the room";
    EXPECT_EQ(activated - activatedBefore, c.team == 0 ? 0 : 1) << "and nothing else happens";
  }
}

TEST_F(TeamSplitTest, ALateJoinerGoesToTheSmallerTeamOrByACoinTossWhenEven) {
  struct Case {
    int team1, team2, noTeam;
    const char* answer;  // "" for a toss
  };
  const Case cases[] = {{3, 4, 0, "1"}, {4, 3, 0, "2"}, {0, 1, 2, "1"}, {1, 0, 0, "2"},
                        {4, 4, 0, ""},  {0, 0, 3, ""},  {2, 2, 5, ""}};
  int n = 0;
  for (const Case& c : cases) {
    PlayersManager::remotePlayers.clear();
    local->teamId(c.team1 > 0 ? 1 : 0);  // the master counts like everyone else
    for (int i = local->teamId() == 1 ? 1 : 0; i < c.team1; ++i) AddRemote("t1-" + std::to_string(n++), 1);
    for (int i = 0; i < c.team2; ++i) AddRemote("t2-" + std::to_string(n++), 2);
    for (int i = 0; i < c.noTeam; ++i) AddRemote("t0-" + std::to_string(n++), 0);
    if (*c.answer != '\0') {
      EXPECT_EQ(game->GetParameterToStartGameNewPlayer("joiner"), c.answer) << c.team1 << ":" << c.team2;
      continue;
    }
    int twos = 0;
    for (int i = 0; i < 1000; ++i) {
      const std::string answer = game->GetParameterToStartGameNewPlayer("joiner");
      ASSERT_TRUE(answer == "1" || answer == "2");
      twos += answer == "2";
    }
    EXPECT_NEAR(twos, 500, 80) << c.team1 << ":" << c.team2;
  }
}

// The round state's surroundings in the game: the room's minutes within 15 to 30 whatever the room's
// creator wrote, so the clock's seconds never overflow.
TEST_F(TeamSplitTest, TheRoomsMinutesAreClampedBeforeTheyBecomeSeconds) {
  const std::pair<int, int> cases[] = {
      {INT_MIN, 15},          {-1, 15},     {0, 15}, {14, 15}, {15, 15}, {22, 22}, {30, 30}, {31, 30},
      {INT_MAX / 60 + 1, 30}, {INT_MAX, 30}};
  ServerData& data = MatchRound::serverData();
  data.context = &MatchRoundContext::instance();
  for (const auto& [minutes, played] : cases) {
    EXPECT_EQ(MatchRoundContext::ClampRoundMinutes(minutes), played) << minutes;
    NetworkRoomData room;
    room.time = minutes;
    NetworkRoom::room = room;
    EXPECT_EQ(MatchRoundContext::instance().roomTime(), played) << minutes;
    data.ResetServerData();
    EXPECT_EQ(data.timer.secondsTotal, played * 60) << minutes;
    EXPECT_FLOAT_EQ(data.timer.percentLeft(), 1.0f) << minutes;
  }
  NetworkRoom::room.reset();
  EXPECT_EQ(MatchRoundContext::instance().roomTime(), 15) << "the shortest without a room";
}

// The records handed to the round rules stay the same objects while their players are registered,
// and are refreshed at every look-up: the rules compare them by address.
TEST_F(TeamSplitTest, TheContextsPlayerRecordsAreStableAndFresh) {
  MatchRoundContext& context = MatchRoundContext::instance();
  BarePlayer* b = AddRemote("b", 2);
  AddRemote("c", 1);
  local->teamId(1);
  local->nickName = "Me";
  const RoundPlayer* me = context.localPlayer();
  std::vector<const RoundPlayer*> remotes = context.remotePlayers();
  ASSERT_EQ(remotes.size(), 2u);
  EXPECT_EQ(remotes[0]->identify, "b");
  EXPECT_EQ(remotes[1]->identify, "c");
  EXPECT_EQ(me->nickName, "Me");

  b->matchBeKills = 3;
  b->isDead(true);
  b->position(glm::vec3(4, 5, 6));
  local->matchKills = 2;
  EXPECT_EQ(context.localPlayer(), me);
  EXPECT_EQ(me->matchKills, 2);
  const std::vector<const RoundPlayer*> again = context.remotePlayers();
  EXPECT_EQ(again, remotes) << "the same records";
  EXPECT_EQ(again[0]->matchBeKills, 3);
  EXPECT_TRUE(again[0]->isDead);
  EXPECT_EQ(again[0]->position, glm::vec3(4, 5, 6));

  PlayersManager::remotePlayers.erase(PlayersManager::remotePlayers.begin());
  const std::vector<const RoundPlayer*> after = context.remotePlayers();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0], remotes[1]) << "the others keep theirs";
  EXPECT_EQ(after[0]->identify, "c");
  PlayersManager::localPlayer = nullptr;
  EXPECT_EQ(context.localPlayer(), nullptr);
}

// Through the game's context the master's flag rules find the local player as itself: its own take
// of the enemy flag is announced as its own.
TEST_F(TeamSplitTest, TheMastersFlagTakeIsAnnouncedAsItsOwnThroughTheContext) {
  double now = 100.0;
  engine::Time::SetRealtimeClock([&now] { return now; });
  std::vector<std::string> feed;
  PlayersManager::addSystemMessage = [&feed](const std::string& line) { feed.push_back(line); };
  NetworkRoomData room;
  room.time = 15;
  room.mode = GameMode::Flag;
  NetworkRoom::room = room;
  ServerData& data = MatchRound::serverData();
  data.context = &MatchRoundContext::instance();
  data.ResetServerData();
  data._tavorsFlagPos = glm::vec3(0, 0, 0);
  data._skellsFlagPos = glm::vec3(50, 0, 50);
  local->teamId(1);
  local->position(glm::vec3(50.5f, 12, 49.5f));
  AddRemote("b", 2)->position(glm::vec3(20, 0, 20));
  now += 21;
  EXPECT_EQ(data.UpdateServerLogic(), std::nullopt);
  EXPECT_EQ(data._skellsFlagCarrier, "me");
  EXPECT_EQ(feed, (std::vector<std::string>{"[55FF55]You take enemy's flag![-]"}));
  local->position(glm::vec3(1, 0, 1));
  EXPECT_EQ(data.UpdateServerLogic(), "1") << "carried home";
}

}  // namespace
