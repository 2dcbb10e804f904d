/*
 * Drives the two player lists of a match, one by team and one for the hall, through the real
 * panels. Tests fill the static player registry, the round state and the profile's stored values,
 * open a list with ShowFully, then read its rows or tap its buttons. The rows are a fixed set that
 * is switched on and off, so a test has to check whether a row is active before its text means
 * anything.
 */
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "network/NetworkLobby.h"
#include "tests/ui/match/MatchScreensFixture.h"
#include "ui/match/PanelPlayerHall.h"
#include "ui/match/PanelPlayerTeam.h"
#include "ui/match/PanelPlayersGame.h"
#include "ui/match/PanelPlayersHall.h"
#include "ui/match/PanelPlayersTeam.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/WidgetEx.h"

namespace {

using matchscreens::MatchScreensFixture;

class PanelPlayersTest : public MatchScreensFixture {
 protected:
  void SetUp() override {
    MatchScreensFixture::SetUp();
    // The panels exist once the base SetUp has registered them, so they are looked up after it.
    game = PanelsManager::GetUIPanel<PanelPlayersGame>();
    hall = PanelsManager::GetUIPanel<PanelPlayersHall>();
  }
  void TearDown() override {
    // The lobby's state is static, and confirming the exit question sets its disconnect flag;
    // without the reset the flag would carry over into the next test.
    NetworkLobby::Reset();
    MatchScreensFixture::TearDown();
  }
  static std::string Visible(engine::UILabel* label) { return HexColors::VisibleText(label->text()); }
  // Skips inactive rows, which may still hold the text of an earlier filling, and keeps the order
  // on screen.
  static std::vector<std::string> ShownNames(const std::vector<PanelPlayerTeam*>& rows) {
    std::vector<std::string> names;
    for (PanelPlayerTeam* row : rows)
      if (row->active()) names.push_back(Visible(row->labelName()));
    return names;
  }
  PanelPlayersGame* game = nullptr;
  PanelPlayersHall* hall = nullptr;
};

// Bo and Me both have 5 kills, and Bo's 1 death against 3 puts him first; Cy follows with 2 kills
// and Ann with 0.
TEST_F(PanelPlayersTest, TeamsSortByKillsThenFewestDeathsAndTheBestThreeShowTheirRank) {
  local->teamId(1);
  local->matchKills = 5;
  local->matchBeKills = 3;
  AddRemote("Ann", 1, 0, 1, 50);
  AddRemote("Bo", 1, 5, 1, 150);
  AddRemote("Cy", 1, 2, 0, 250);
  AddRemote("Zed", 2, 0, 4, 999);
  AddRemote("Nobody", 0, 9, 0);  // no team: in neither list
  // The Tavors' 12 equals the sum of their players, 5 + 5 + 2 + 0, while the Skells' 3 differs
  // from Zed's 0. That difference shows which source a refresh has used.
  MatchRound::serverData().tavorsKills = 12;
  MatchRound::serverData().skellsKills = 3;
  ShowFully("PanelPlayersGame", {});
  ExpectVisibleWidgetsSized(game->transform());
  EXPECT_TRUE(local->isFadedOut());
  PanelPlayersTeam* teams = game->teams();
  EXPECT_EQ(ShownNames(teams->tavorsPlayers()), (std::vector<std::string>{"Bo", "Me", "Cy", "Ann"}));
  EXPECT_EQ(ShownNames(teams->skellsPlayers()), (std::vector<std::string>{"Zed"}));
  const auto& rows = teams->tavorsPlayers();
  EXPECT_EQ(rows[0]->spriteSignal()->spriteName(), "IconRank1");
  EXPECT_EQ(rows[1]->spriteSignal()->spriteName(), "IconRank2");
  EXPECT_EQ(rows[2]->spriteSignal()->spriteName(), "IconRank3");
  // Ann is fourth, past the three ranks, so her row shows the signal for her ping.
  EXPECT_EQ(rows[3]->spriteSignal()->spriteName(), "IconSign5");  // 50 ms
  // A best player with 0 kills shows no rank: the ping sprite of 999 ms.
  EXPECT_EQ(teams->skellsPlayers()[0]->spriteSignal()->spriteName(), "IconSign0");
  // Only the local player's row is framed; its values are the match's.
  EXPECT_TRUE(rows[1]->highlight()->sceneObject()->activeSelf());
  EXPECT_FALSE(rows[0]->highlight()->sceneObject()->activeSelf());
  EXPECT_EQ(rows[1]->labelKills()->text(), "5");
  EXPECT_EQ(rows[1]->labelBeKills()->text(), "3");
  EXPECT_EQ(teams->labelTavors()->text(), "[55FF55]4 TAVOR(S)[-]");
  EXPECT_EQ(teams->labelSkells()->text(), "[FF5555]1 SKELL(S)[-]");
  // The full refresh shows the round state's kills, the light refresh the listed players' sum; the
  // order stays.
  EXPECT_EQ(teams->labelTavorsKills()->text(), "[FFFF55]Kills: [55FF55]12[-][-]");
  teams->UpdatePlayers();
  EXPECT_EQ(teams->labelTavorsKills()->text(), "[FFFF55]Kills: [55FF55]12[-][-]");
  // The light refresh adds up the listed players, here just Zed with 0, and so replaces the round
  // state's 3.
  EXPECT_EQ(teams->labelSkellsKills()->text(), "[FFFF55]Kills: [FF5555]0[-][-]");
  EXPECT_EQ(ShownNames(teams->tavorsPlayers()), (std::vector<std::string>{"Bo", "Me", "Cy", "Ann"}));
  // A scorer leaves: the two counts differ.
  PlayersManager::remotePlayers.erase(PlayersManager::remotePlayers.begin() + 1);
  // Bo, second in the registry, has been erased, so the sum falls to 5 + 2 + 0 = 7. The full
  // refresh further down goes back to the round state's 12.
  teams->UpdatePlayers();
  EXPECT_EQ(teams->labelTavorsKills()->text(), "[FFFF55]Kills: [55FF55]7[-][-]");
  EXPECT_EQ(ShownNames(teams->tavorsPlayers()), (std::vector<std::string>{"Me", "Cy", "Ann"}));
  teams->RefreshPlayers();
  EXPECT_EQ(teams->labelTavorsKills()->text(), "[FFFF55]Kills: [55FF55]12[-][-]");
}

// Together with the local player there are 36 on the first team, more than it has rows, and 20 on
// the second, which all fit.
TEST_F(PanelPlayersTest, MorePlayersThanRowsFillEveryRowAndNoMore) {
  local->teamId(1);
  for (int i = 0; i < 35; ++i) AddRemote("P" + std::to_string(i), 1, i);
  for (int i = 0; i < 20; ++i) AddRemote("Q" + std::to_string(i), 2, i);
  ShowFully("PanelPlayersGame");
  PanelPlayersTeam* teams = game->teams();
  ASSERT_EQ(teams->tavorsPlayers().size(), size_t(PanelPlayersTeam::ROW_COUNT));
  EXPECT_EQ(ShownNames(teams->tavorsPlayers()).size(), size_t(PanelPlayersTeam::ROW_COUNT));
  EXPECT_EQ(ShownNames(teams->skellsPlayers()).size(), 20u);
  // The heading counts the players of the team, not the rows that could be filled.
  EXPECT_EQ(teams->labelTavors()->text(), "[55FF55]36 TAVOR(S)[-]");
  teams->UpdatePlayers();
  EXPECT_EQ(ShownNames(teams->tavorsPlayers()).size(), size_t(PanelPlayersTeam::ROW_COUNT));

  ShowFully("PanelPlayersHall");
  int shown = 0;
  // An active row adds 1 and an inactive one 0. The hall ignores teams, so 56 players compete for
  // its rows.
  for (PanelPlayerHall* row : hall->cells()) shown += row->active();
  EXPECT_EQ(shown, PanelPlayersHall::ROW_COUNT);
  EXPECT_EQ(hall->cells().size(), size_t(PanelPlayersHall::ROW_COUNT));
}

TEST_F(PanelPlayersTest, TheHallListsTheLocalPlayerFirstWithTheProfilesLifetimeValues) {
  // The local player's row reads these stored profile values, while a proxy's row reads the
  // lifetime fields set on the proxy, not its match kills.
  PanelProfile::kills->Value(31);
  PanelProfile::beKills->Value(7);
  PanelProfile::wins->Value(4);
  PanelProfile::loses->Value(2);
  ProjectRemotePlayer* zoe = AddRemote("[FF0000]Zoe[-] [b]x", 0, 0, 0, 120);
  zoe->kills = 10;
  zoe->beKills = 11;
  zoe->wins = 12;
  zoe->loses = 13;
  AddRemote("Al", 0, 0, 0, 450);
  ShowFully("PanelPlayersHall");
  ExpectVisibleWidgetsSized(hall->transform());
  const auto& cells = hall->cells();
  ASSERT_TRUE(cells[2]->active());
  EXPECT_FALSE(cells[3]->active());
  EXPECT_EQ(Visible(cells[0]->labelName()), "Me");
  EXPECT_EQ(cells[0]->labelKills()->text(), "31");
  EXPECT_EQ(cells[0]->labelBeKills()->text(), "7");
  EXPECT_EQ(cells[0]->labelWins()->text(), "4");
  EXPECT_EQ(cells[0]->labelLoses()->text(), "2");
  // A peer's name shows as typed: its brackets are text, not colours.
  EXPECT_EQ(Visible(cells[1]->labelName()), "[FF0000]Zoe[-] [b]x");
  // A search limited to position 0 tests for a prefix: the name's own colour comes first, before
  // the escaped brackets.
  EXPECT_EQ(cells[1]->labelName()->text().rfind("[FFFF55]", 0), 0u);
  EXPECT_EQ(cells[1]->labelLoses()->text(), "13");
  EXPECT_EQ(cells[1]->spriteSignal()->spriteName(), "IconSign4");
  EXPECT_EQ(cells[2]->spriteSignal()->spriteName(), "IconSign1");
  EXPECT_EQ(Visible(cells[2]->labelName()), "Al");
  // Nothing refreshes an open list but the header's refresh button.
  AddRemote("Late", 0);
  // Adding to the registry alone leaves the open list as it was; the tap below makes it read the
  // registry again.
  EXPECT_FALSE(cells[3]->active());
  Tap(OffCentre(WidgetEx::ButtonSprite(hall->buttonNext())));
  ASSERT_TRUE(cells[3]->active());
  EXPECT_EQ(Visible(cells[3]->labelName()), "Late");
}

// Walks through the three buttons of the bar: 0 opens the profile, 1 the settings and 2 the exit
// question. The steps of 0.35 seconds let a change of panels finish before the next tap.
TEST_F(PanelPlayersTest, TheBottomBarOpensProfileAndSettingsAndExitAsksFirst) {
  ShowFully("PanelPlayersHall");
  Tap(OffCentre(WidgetEx::ButtonSprite(hall->bottomButton(0))));
  StepSeconds(0.35f);
  EXPECT_FALSE(hall->isShown());
  PanelBase* profile = PanelsManager::GetUIPanel("PanelProfile");
  ASSERT_TRUE(profile->isShown());
  // The hall is handed over as the previous panel, which is how ShowPrevPanels can bring it back
  // for the next tap.
  ASSERT_EQ(profile->prevs.size(), 1u);
  EXPECT_EQ(profile->prevs[0], hall);
  profile->ShowPrevPanels();
  StepSeconds(0.35f);
  Tap(OffCentre(WidgetEx::ButtonSprite(hall->bottomButton(1))));
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelSettings")->isShown());
  PanelsManager::GetUIPanel("PanelSettings")->ShowPrevPanels();
  StepSeconds(0.35f);

  // Exit, then No: nothing changes.
  auto* ask = PanelsManager::GetUIPanel<PanelPopupYesNo>();
  Tap(OffCentre(WidgetEx::ButtonSprite(hall->bottomButton(2))));
  StepSeconds(0.35f);
  ASSERT_TRUE(ask->isShown());
  EXPECT_EQ(ask->parameters.at(0), PanelPlayers::EXIT_QUESTION);
  Tap(OffCentre(WidgetEx::ButtonSprite(ask->buttonNo())));
  EXPECT_FALSE(ask->isShown());
  // Answering No closes the question and must leave the flag alone; the same flag turns true after
  // Yes below.
  EXPECT_FALSE(NetworkLobby::disconnectByPlayer());
  EXPECT_TRUE(hall->isShown());
  // Exit, then Yes: the player leaves the room as asked.
  Tap(OffCentre(WidgetEx::ButtonSprite(hall->bottomButton(2))));
  StepSeconds(0.35f);
  Tap(OffCentre(WidgetEx::ButtonSprite(ask->buttonYes())));
  EXPECT_TRUE(NetworkLobby::disconnectByPlayer());
  EXPECT_EQ(Played("UIClick"), 5);
}

TEST_F(PanelPlayersTest, ThePlayerListsOverTheHall) {
  local->teamId(1);
  local->matchKills = 7;
  local->matchBeKills = 2;
  PanelProfile::kills->Value(123);
  const char* names[] = {"Ann", "Bo [FF0000]red", "Cy", "Dee", "Eve", "Finn", "Gus"};
  int i = 0;
  for (const char* name : names) {
    // The values vary with the index. For i = 3, Dee, this gives team 2, 9 % 8 = 1 kill, 3 deaths
    // and a ping of 310. Even indices join the local player's team, so the sides are 5 and 3.
    ProjectRemotePlayer* p = AddRemote(name, 1 + i % 2, (i * 3) % 8, i % 4, 40 + 90 * i);
    p->kills = 10 * i;
    p->wins = i;
    ++i;
  }
  MatchRound::serverData().tavorsKills = 17;
  MatchRound::serverData().skellsKills = 9;
  ShowFully("PanelPlayersHall");
  // Skipping returns from the test, so the team list is not opened either. Once the first picture
  // has worked, the second is expected to work too.
  if (!RenderOverMap("match_PanelPlayersHall.png")) GTEST_SKIP() << "no OpenGL";
  // Hidden first, so that the hall's list is not drawn in the second picture.
  hall->HidePanel();
  ShowFully("PanelPlayersGame");
  EXPECT_TRUE(RenderOverMap("match_PanelPlayersGame.png"));
}

}  // namespace
