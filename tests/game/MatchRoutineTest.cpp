// The match routine in the real game scene on a stepped clock: the local player and proxies registered
// in the player registry, the room's mode, and the in-match screens as stand-ins by name (or the real
// ones when they are registered), or none at all.
#include <optional>
#include <string>
#include <vector>

#include "effects/ParticleItem.h"
#include "game/MatchRoundContext.h"
#include "match/ProjectLocalPlayer.h"
#include "players/ServerData.h"
#include "tests/game/GameFixture.h"
#include "tests/game/NamedPanels.h"
#include "ui/panels/PanelProfile.h"
#include "weapons/MobBanner.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"

namespace {

constexpr const char* ROOM_MAP = "Dust";

class MatchTest : public GameTest {
 protected:
  // The game scene of a room of `mode` up to the hall, with the room's answer given (unless the
  // player joins late), the screens registered when `withScreens`.
  void EnterRoom(GameMode mode, bool withScreens = true, bool answered = true) {
    StartUp();
    if (withScreens) named_panels::RegisterMatchPanels();
    EnterGame(ROOM_MAP);
    NetworkRoom::room->mode = mode;
    NetworkRoom::room->time = 15;
    ASSERT_TRUE(RunUntil([] { return PlayersManager::localPlayer->active(); }, 30 * 60)) << "into the hall";
    local = ProjectLocalPlayer::instance();
    ASSERT_NE(local, nullptr);
    local->OnLocalPlayerBecomeActivated();  // as the head-up display does on its show: the identity
    ASSERT_FALSE(local->identify.empty());
    master = local->identify;
    PlayerNetwork::masterClientName = [this]() -> std::optional<std::string> { return master; };
    ProjectGame::serviceConnected = [this] { return connected; };
    ProjectGame::leaveRoom = [this] { ++left; };
    ProjectGame::sendFinished = [this](const std::string& result) {
      results.push_back(result);
      if (summaryOnFinish) ShowSummary(result);
    };
    if (!answered) return;
    local->status = PlayerStatus::Idle;
    ASSERT_TRUE(RunUntil([] { return Game()->isPumping(); }, 30 * 5));
    RunSeconds(0.5f);
  }

  // A proxy of another device, far from both flags.
  PlayerProject* AddProxy(const std::string& identify, int team) {
    NetworkPlayerData data;
    data.nickName = "Nick " + identify;
    PlayersManager::OnPlayerConnected(identify, data);
    PlayerProject* proxy = PlayersManager::GetPlayerByIdentify(identify);
    EXPECT_NE(proxy, nullptr);
    if (proxy == nullptr) return nullptr;
    proxy->teamId(team);
    proxy->position(glm::vec3(-500.f, 40.f, -500.f));
    return proxy;
  }

  // The master's split with the local player in `team` and the proxy "enemy" in the other one.
  void StartMatch(int team = 1) {
    const std::string mine = local->identify + "\t", theirs = "enemy\t";
    game()->SetParameterToStartGame(team == 1 ? mine + "\n" + theirs : theirs + "\n" + mine);
    ASSERT_EQ(local->teamId(), team);
    ASSERT_TRUE(RunUntil([&] { return MapsManager::activated == RoomMap() && Shown("PanelTeams"); }, 30 * 2))
        << "the match map, with the team overview";
    ASSERT_EQ(local->status, PlayerStatus::Playing);
    RunSeconds(0.5f);  // the cover goes
  }

  // As the finished-match message does on every device.
  static void ShowSummary(const std::string& result) {
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel(ProjectGame::PANEL_SUMMARY, {result});
  }
  static void Hide(const char* name) {
    if (PanelBase* panel = PanelsManager::GetUIPanel(name)) panel->HidePanel();
  }
  static bool Shown(const char* name) {
    const PanelBase* panel = PanelsManager::GetUIPanel(name);
    return panel != nullptr && panel->isShown();
  }
  static ProjectGame* game() { return dynamic_cast<ProjectGame*>(Game()); }
  static MapData* RoomMap() { return MapsManager::GetGameMapData(ROOM_MAP); }
  static MapData* Hall() { return MapsManager::GetGameMapData(MapsManager::HALL_MAP); }
  static ServerData& round() { return ProjectGame::serverData(); }
  // The match clock as if `seconds` of it had passed: the win rules apply after 20.
  static void Elapse(int seconds) {
    CountDownTimer& t = round().timer;
    t.ResetCountDownTimer(t.secondsTotal, t.secondsTotal - seconds);
  }
  // Seconds of frames until `done` holds; whether it did.
  bool WithinSeconds(float seconds, const std::function<bool()>& done) {
    return RunUntil(done, int(seconds * 30.f + 0.5f));
  }
  // The player stands at `at` (the test holds it there; the fall rule is horizontal-free).
  void Put(const glm::vec3& at) { local->PlaceAt(at); }

  static int Sparkles() {
    int n = 0;
    for (int i = 0; i < engine::Engine::Current().rootCount(); ++i)
      for (const ParticleItem* p :
           engine::Engine::Current().GetRoot(i)->GetComponentsInChildren<ParticleItem>())
        n += p->_type == ParticleType::happyVillager;
    return n;
  }

  ProjectLocalPlayer* local = nullptr;
  std::optional<std::string> master;
  bool connected = true;
  bool summaryOnFinish = true;
  int left = 0;
  std::vector<std::string> results;
};

// A Team match on the master: a fall and a kill, each with its death screen and revival, the win
// test's result sent once and its tick ending there, the summary, and the way back to the hall.
TEST_F(MatchTest, ATeamMatchOnTheMasterRunsFromTheSplitToTheHall) {
  EnterRoom(GameMode::Team);
  AddProxy("enemy", 2);
  const int lifetimeDeaths = PanelProfile::beKills->Value();
  round().tavorsKills = 7;  // left from an earlier match
  StartMatch(1);
  EXPECT_EQ(round().tavorsKills, 0) << "the round state is reset at the start";
  EXPECT_EQ(round().timer.secondsTotal, 15 * 60);
  EXPECT_EQ(game()->bannerTavors(), nullptr) << "no flags outside a Flag match";
  EXPECT_TRUE(game()->isMatchRunning());

  // Falling below y 0: the player is its own killer, in the next tick.
  const glm::vec3 spawn = RoomMap()->spawnPosition;
  Put(glm::vec3(spawn.x, -0.01f, spawn.z));
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return local->isDead(); }));
  EXPECT_EQ(local->killedByPlayerId, local->identify);
  EXPECT_EQ(local->matchBeKills, 1);
  EXPECT_EQ(PanelProfile::beKills->Value(), lifetimeDeaths + 1);
  EXPECT_EQ(round().skellsKills, 1) << "the master's own fall counts for the other team";
  EXPECT_TRUE(Shown("PanelDead"));
  EXPECT_FALSE(Shown("PanelTeams")) << "every other screen hidden";

  // Not revived while the death screen shows; revived in the first tick after it closed.
  Put(spawn);
  RunSeconds(1.f);
  EXPECT_TRUE(local->isDead());
  Hide("PanelDead");
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return !local->isDead(); }));
  EXPECT_TRUE(Shown("PanelHUD"));
  EXPECT_FALSE(local->killedByPlayerId.has_value() && !local->killedByPlayerId->empty());
  EXPECT_EQ(local->matchBeKills, 1);

  // A kill by an attack (the damage intake records the killer): dead at the next tick.
  local->killedByPlayerId = "enemy";
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return local->isDead(); }));
  EXPECT_EQ(local->matchBeKills, 2);
  EXPECT_EQ(round().skellsKills, 2) << "the local player counts each of its deaths once, however it came";
  Hide("PanelDead");
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return !local->isDead(); }));

  // Nothing is decided before 20 s of the match.
  round().tavorsKills = 60;
  RunSeconds(0.5f);
  EXPECT_TRUE(results.empty());

  // The result: sent once, in a tick that then neither kills nor revives.
  Elapse(25);
  Put(glm::vec3(spawn.x, -0.01f, spawn.z));
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{"1"});
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  RunSeconds(0.3f);
  EXPECT_FALSE(local->isDead()) << "the finishing tick ran no fall or death";
  EXPECT_FALSE(local->killedByPlayerId.has_value() && !local->killedByPlayerId->empty());

  // The summary holds everyone in the match map until it closes.
  RunSeconds(2.f);
  EXPECT_EQ(MapsManager::activated, RoomMap());
  EXPECT_TRUE(Shown(ProjectGame::PANEL_SUMMARY));
  Hide(ProjectGame::PANEL_SUMMARY);
  ASSERT_TRUE(WithinSeconds(2.f, [] { return MapsManager::activated == Hall(); }));
  ASSERT_TRUE(WithinSeconds(1.f, [] { return !game()->isMatchRunning(); }));
  EXPECT_EQ(local->teamId(), 0);
  EXPECT_EQ(round().tavorsKills, 0) << "reset again at the end";
  EXPECT_EQ(round().skellsKills, 0);
  EXPECT_TRUE(Shown("PanelHUD"));
  EXPECT_EQ(results.size(), 1u);

  // The next match starts from the hall again.
  StartMatch(2);
  EXPECT_TRUE(game()->isMatchRunning());
}

// A Flag match: both flags on the solid cells under the team spawns with their skins and the sparkle
// ring, the enemy flag taken (hidden, on the carrier's back) and carried home.
TEST_F(MatchTest, AFlagMatchPlacesTheFlagsRingsThemAndEndsWithACapture) {
  EnterRoom(GameMode::Flag);
  AddProxy("enemy", 2);
  StartMatch(1);
  const auto* meta = dynamic_cast<const GameMapMeta*>(RoomMap()->meta);
  ASSERT_NE(meta, nullptr);
  MobBanner* tavors = game()->bannerTavors();
  MobBanner* skells = game()->bannerSkells();
  ASSERT_NE(tavors, nullptr);
  ASSERT_NE(skells, nullptr);
  for (const auto& [banner, spawnCell] :
       {std::pair{tavors, meta->realTeam1SpawnPos}, std::pair{skells, meta->realTeam2SpawnPos}}) {
    const Vector3i cell = ProjectGame::FindBannerCell(*RoomMap(), spawnCell);
    EXPECT_TRUE(RoomMap()->GetBlock(cell).IsSolid());
    for (int y = cell.y + 1; y <= spawnCell.y; ++y)
      EXPECT_FALSE(RoomMap()->GetBlock(cell.x, y, cell.z).IsSolid()) << "the first solid cell going down";
    EXPECT_EQ(banner->position(), glm::vec3(cell) + glm::vec3(0.5f, 1.75f, 0.5f));
    EXPECT_TRUE(banner->active());
    EXPECT_TRUE(ProjectGame::IsBannerShown(*banner));
  }
  EXPECT_EQ(tavors->skinTexture(), MobSkinsManager::GetSkinFromLocal("Banner", "team")->skin) << "own team";
  EXPECT_EQ(skells->skinTexture(), MobSkinsManager::GetSkinFromLocal("Banner", "enemy")->skin);

  // The ring: centres 0.55 under the banners, a step of the angle every 0.1 s, sparkles spawned.
  EXPECT_TRUE(game()->isFlagEffectsRunning());
  ASSERT_EQ(game()->sparkleRing().centres().size(), 2u);
  EXPECT_EQ(game()->sparkleRing().centres()[0], tavors->position() - glm::vec3(0, 0.55f, 0));
  EXPECT_GT(Sparkles(), 0);
  const float angle = game()->sparkleRing().angle();
  RunSeconds(0.5f);
  const float turned = std::fmod(game()->sparkleRing().angle() - angle + FlagSparkleRing::FULL_TURN,
                                 FlagSparkleRing::FULL_TURN);
  EXPECT_NEAR(turned, 5 * FlagSparkleRing::STEP, 1.5f * FlagSparkleRing::STEP);

  // Taking the enemy flag at its home: hidden there, shown on the carrier's back.
  Elapse(25);
  Put(round()._skellsFlagPos + glm::vec3(0.f, 0.5f, 0.f));
  ASSERT_TRUE(WithinSeconds(0.3f, [&] { return round().isCarrier(local->identify); }));
  RunSeconds(0.1f);
  EXPECT_FALSE(ProjectGame::IsBannerShown(*skells));
  EXPECT_TRUE(skells->active()) << "kept out of the pool while carried";
  EXPECT_TRUE(ProjectGame::IsBannerShown(*tavors));
  EXPECT_EQ(local->_bannerSkinName, std::optional<std::string>("enemy"));
  EXPECT_TRUE(results.empty());

  // Carried home: the capture ends the match; at the end the flags go back to the pool.
  Put(round()._tavorsFlagPos + glm::vec3(0.f, 0.5f, 0.f));
  ASSERT_TRUE(WithinSeconds(0.3f, [&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<std::string>{"1"});
  Hide(ProjectGame::PANEL_SUMMARY);
  ASSERT_TRUE(WithinSeconds(2.f, [] { return MapsManager::activated == Hall(); }));
  EXPECT_FALSE(tavors->active());
  EXPECT_FALSE(skells->active());
  EXPECT_EQ(game()->bannerTavors(), nullptr);
  EXPECT_FALSE(game()->isFlagEffectsRunning());
  EXPECT_FALSE(local->_bannerSkinName.has_value() && !local->_bannerSkinName->empty());
}

// A Knife match on a device that is not the master: it runs no win test; the master's finished
// message ends it. A death screen that does not close is given up after its limit.
TEST_F(MatchTest, AKnifeMatchEndsOnTheMastersMessageAndADeathScreenThatStaysIsGivenUp) {
  EnterRoom(GameMode::Knife);
  AddProxy("enemy", 1);
  master = "enemy";
  StartMatch(2);
  EXPECT_FALSE(local->isMaster());

  local->killedByPlayerId = "enemy";
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return local->isDead(); }));
  RunSeconds(4.5f);
  EXPECT_TRUE(local->isDead()) << "still on the death screen";
  ASSERT_TRUE(WithinSeconds(float(ProjectGame::DEAD_WAIT_LIMIT) - 4.3f, [&] { return !local->isDead(); }));

  Elapse(25);
  round().skellsKills = 40;
  RunSeconds(0.5f);
  EXPECT_TRUE(results.empty()) << "only the master decides";
  EXPECT_EQ(local->status, PlayerStatus::Playing);

  // The finished message: status Idle and the summary, then back to the hall once it closed. A kill
  // recorded just before it is not turned into a death that would hide the summary.
  local->killedByPlayerId = "enemy";
  local->status = PlayerStatus::Idle;
  ShowSummary("2");
  RunSeconds(1.f);
  EXPECT_EQ(MapsManager::activated, RoomMap());
  EXPECT_TRUE(Shown(ProjectGame::PANEL_SUMMARY));
  EXPECT_FALSE(local->isDead());
  Hide(ProjectGame::PANEL_SUMMARY);
  ASSERT_TRUE(WithinSeconds(2.f, [] { return MapsManager::activated == Hall(); }));
  EXPECT_EQ(local->teamId(), 0);
}

// Without any of the in-match screens the match still runs and ends: the revival comes after the
// death screen's countdown, and the end phase gives up waiting for a summary that never shows.
TEST_F(MatchTest, WithoutTheScreensTheMatchRunsAndEveryWaitEnds) {
  EnterRoom(GameMode::Team, /*withScreens=*/false);
  AddProxy("enemy", 2);
  summaryOnFinish = false;
  game()->SetParameterToStartGame(local->identify + "\t\nenemy\t");
  ASSERT_TRUE(WithinSeconds(2.f, [&] { return MapsManager::activated == RoomMap(); }));
  RunSeconds(0.5f);
  ASSERT_EQ(local->status, PlayerStatus::Playing);

  local->killedByPlayerId = "enemy";
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return local->isDead(); }));
  RunSeconds(4.5f);
  EXPECT_TRUE(local->isDead()) << "dead for the death screen's countdown";
  ASSERT_TRUE(WithinSeconds(0.8f, [&] { return !local->isDead(); }));

  Elapse(25);
  round().tavorsKills = 60;
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return !results.empty(); }));
  RunSeconds(float(ProjectGame::SUMMARY_APPEAR_LIMIT) - 0.5f);
  EXPECT_EQ(MapsManager::activated, RoomMap()) << "waiting for the summary";
  ASSERT_TRUE(WithinSeconds(2.f, [] { return MapsManager::activated == Hall(); }));
  EXPECT_EQ(local->teamId(), 0);
}

TEST_F(MatchTest, ASummaryThatNeverClosesIsLeftAfterItsLimit) {
  EnterRoom(GameMode::Team);
  AddProxy("enemy", 2);
  StartMatch(1);
  Elapse(25);
  round().tavorsKills = 60;
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return !results.empty(); }));
  RunSeconds(9.f);
  EXPECT_EQ(MapsManager::activated, RoomMap()) << "the summary's countdown is 10 s";
  ASSERT_TRUE(WithinSeconds(float(ProjectGame::SUMMARY_CLOSE_LIMIT) - 9.f + 1.f,
                            [] { return MapsManager::activated == Hall(); }));
  EXPECT_FALSE(Shown(ProjectGame::PANEL_SUMMARY));
}

// The next match's split while this device still shows the last summary: the summary is cut short,
// the player goes back through the hall (the round-end action) and into the new match.
TEST_F(MatchTest, ASplitDuringTheSummaryStartsTheNextMatchAfterTheReturn) {
  EnterRoom(GameMode::Team);
  AddProxy("enemy", 2);
  StartMatch(1);
  Elapse(25);
  round().tavorsKills = 60;
  ASSERT_TRUE(WithinSeconds(0.2f, [&] { return !results.empty(); }));
  RunSeconds(1.f);
  ASSERT_TRUE(Shown(ProjectGame::PANEL_SUMMARY));
  game()->SetParameterToStartGame("enemy\t\n" + local->identify + "\t");
  EXPECT_EQ(local->teamId(), 1) << "not yet: the last match ends first";
  ASSERT_TRUE(WithinSeconds(2.f, [] { return MapsManager::activated == Hall(); }));
  ASSERT_TRUE(WithinSeconds(2.f, [&] { return MapsManager::activated == RoomMap(); }));
  ASSERT_TRUE(WithinSeconds(1.f, [&] { return local->status == PlayerStatus::Playing; }));
  EXPECT_EQ(local->teamId(), 2);
  EXPECT_EQ(round().tavorsKills, 0);
  EXPECT_TRUE(game()->isMatchRunning());
}

// A lost room ends the routine at the next tick: no end phase, no return; the disconnection handling
// has the player.
class LostRoomTest : public MatchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LostRoomTest, ALostRoomEndsTheRoutineWithoutTheEndPhase) {
  const bool byScreen = GetParam();
  EnterRoom(GameMode::Flag);
  AddProxy("enemy", 2);
  StartMatch(1);
  if (byScreen) {
    PanelsManager::ShowUIPanel(ProjectGame::PANEL_DISCONNECTED);
  } else {
    connected = false;
  }
  ASSERT_TRUE(WithinSeconds(0.2f, [] { return !game()->isMatchRunning(); }));
  RunSeconds(1.f);
  EXPECT_EQ(MapsManager::activated, RoomMap());
  EXPECT_EQ(local->status, PlayerStatus::Playing) << "no end phase";
  EXPECT_EQ(local->teamId(), 1);
}

INSTANTIATE_TEST_SUITE_P(ByServiceOrScreen, LostRoomTest, ::testing::Bool());

// A late joiner's team answer takes it straight into the running match; a second start while its
// match runs changes nothing, and a joiner's answer without a team leaves the room.
TEST_F(MatchTest, ALateJoinerPlaysItsTeamAndASecondStartIsIgnored) {
  EnterRoom(GameMode::Team, true, /*answered=*/false);
  AddProxy("enemy", 1);
  master = "enemy";
  int activations = 0;
  ProjectGame::onLocalPlayerBecomeActivated = [&] {
    ++activations;
    local->OnLocalPlayerBecomeActivated();
  };
  ASSERT_EQ(local->status, PlayerStatus::Invalid);
  game()->SetParameterToStartGameNewPlayer("2");
  EXPECT_EQ(activations, 1);
  ASSERT_TRUE(WithinSeconds(2.f, [&] { return MapsManager::activated == RoomMap(); }));
  ASSERT_TRUE(WithinSeconds(2.f, [] { return Game()->isPumping(); }))
      << "the scene start goes on to the pump";
  EXPECT_EQ(local->status, PlayerStatus::Playing);
  EXPECT_EQ(local->teamId(), 2);

  game()->SetParameterToStartGame(local->identify + "\t\nenemy\t");
  game()->SetParameterToStartGameNewPlayer("1");
  EXPECT_EQ(local->teamId(), 2);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(activations, 1);
}

TEST_F(MatchTest, AJoinerWithoutATeamLeavesTheRoom) {
  EnterRoom(GameMode::Team, true, /*answered=*/false);
  game()->SetParameterToStartGameNewPlayer("3");
  EXPECT_EQ(left, 1);
  EXPECT_EQ(local->teamId(), 0);
  RunSeconds(1.f);
  EXPECT_NE(MapsManager::activated, RoomMap());
  EXPECT_FALSE(game()->isMatchRunning());
}

}  // namespace

namespace {

// A flag stands on the first solid cell from its team's spawn cell down; the search ends at the
// grid's lowest row.
TEST_F(GameTest, AFlagStandsOnTheFirstSolidCellUnderItsSpawn) {
  StartUp();
  const MapData* lobby = MapsManager::GetGameMapData(MapsManager::LOBBY_MAP);
  ASSERT_NE(lobby, nullptr);
  const Vector3i spawn = Vector3i::Floor(lobby->spawnPosition);
  DataBlock solid;
  for (int y = spawn.y; y >= 0 && !solid.IsSolid(); --y) solid = lobby->GetBlock(spawn.x, y, spawn.z);
  ASSERT_TRUE(solid.IsSolid()) << "a floor under the lobby's spawn";

  MapData map(*lobby->meta);
  const int x = 5, z = 7;
  map.SetBlock(x, 10, z, solid);
  map.SetBlock(x, 12, z, solid);
  struct Case {
    int spawnY, foundY;
  };
  const Case cases[] = {
      {12, 12},   // the spawn cell itself is solid
      {14, 12},   // two empty cells, then the floor
      {11, 10},   // one empty cell, then the floor
      {9, 0},     // nothing solid below: the lowest row
      {400, 12},  // above the grid, whose cells read as empty
      {-3, 0},    // below the grid
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProjectGame::FindBannerCell(map, Vector3i(x, c.spawnY, z)), Vector3i(x, c.foundY, z))
        << c.spawnY;
}

}  // namespace
