/*
 * Plays matches by setting the local player's kills, deaths and status, then shows the summary
 * panel and checks the coins, win and loss counts, texts, sounds and countdown it leaves.
 * PlayMatch opens a new record and Show displays the result, so a test calls them in that order.
 * The first parameter of a showing is the winning team as text, measured against the local
 * player's team 1. Coins and win counts add up within a test, which is why some checks compare
 * differences and others running totals.
 */
#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/match/MatchScreensFixture.h"
#include "ui/match/PanelPlayerTeam.h"
#include "ui/match/PanelPlayersTeam.h"
#include "ui/match/PanelSummary.h"

namespace {

using matchscreens::MatchScreensFixture;

class PanelSummaryTest : public MatchScreensFixture {
 protected:
  void SetUp() override {
    MatchScreensFixture::SetUp();
    summary = PanelsManager::GetUIPanel<PanelSummary>();
    // Opens the record by hand, so that the first showing with a result can credit the player.
    PanelSummary::OnMatchStarted();
    local->teamId(1);
  }
  // The match the local player just played: its kills and deaths, then the start of the next one seen.
  void PlayMatch(int kills, int deaths) {
    // The counts are set before the status changes, so they already belong to this match when the
    // steps below let the change to Playing be noticed.
    local->matchKills = kills;
    local->matchBeKills = deaths;
    local->status = PlayerStatus::Playing;
    Step(0.05f);
    local->status = PlayerStatus::Idle;
    Step(0.05f);
  }
  void Show(std::vector<std::string> parameters) {
    // Hidden first, so that each call is a new showing even when the panel is still up.
    summary->HidePanel();
    PanelsManager::ShowUIPanel("PanelSummary", {}, parameters);
    StepSeconds(0.35f);
  }
  static int Wins() { return PanelProfile::wins->Value(); }
  static int Loses() { return PanelProfile::loses->Value(); }
  static int PlayingSound(const char* name) { return engine::AudioSystem::PlayingCount(name); }
  PanelSummary* summary = nullptr;
};

TEST_F(PanelSummaryTest, TheRewardTable) {
  struct Case {
    int kills, deaths;
    const char* result;  // the local player is in team 1
    int coins;
    bool capped;
    const char* banner;
    const char* sprite;
    const char* text;
    int wins, loses;
  };
  // The coins are twice the kills less the deaths, not below 0, plus 6 for a victory or 2 for a
  // defeat, and at most 25. So 5/2 won gives 10 - 2 + 6 = 14, 0/3 lost gives 0 + 2 = 2, and 15/0
  // won would give 36 but is held at 25 and marked (MAX). Result "0" is a tie, and a number that
  // is neither 0 nor the own team counts as a defeat.
  const Case cases[] = {
      {5, 2, "1", 14, false, "IconVictory", "IconS2", "[55FF55]Victory [55FF55]=[-][-]", 1, 0},
      {0, 3, "2", 2, false, "IconDefeat", "IconS3", "[FF5555]Defeat [55FF55]=[-][-]", 0, 1},
      {4, 1, "0", 7, false, "IconTie", "IconS3", "[AAAAAA]Tie [55FF55]=[-][-]", 0, 0},
      {15, 0, "1", 25, true, "IconVictory", "IconS2", "[55FF55]Victory [55FF55]=[-][-]", 1, 0},
      {10, 0, "0", 20, false, "IconTie", "IconS3", "[AAAAAA]Tie [55FF55]=[-][-]", 0, 0},
      {0, 0, "7", 2, false, "IconDefeat", "IconS3", "[FF5555]Defeat [55FF55]=[-][-]", 0, 1},  // not a team
      {0, 40, "0", 0, false, "IconTie", "IconS3", "[AAAAAA]Tie [55FF55]=[-][-]", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kills) + "/" + std::to_string(c.deaths) + " " + c.result);
    PlayMatch(c.kills, c.deaths);
    // Taken before the showing, because the totals carry over from one case to the next.
    const int coins = StoreManager::GetCoins(), wins = Wins(), loses = Loses();
    Show({c.result});
    EXPECT_EQ(StoreManager::GetCoins() - coins, c.coins);
    EXPECT_EQ(Wins() - wins, c.wins);
    EXPECT_EQ(Loses() - loses, c.loses);
    EXPECT_EQ(summary->spriteHeader()->spriteName(), c.banner);
    EXPECT_EQ(summary->spriteWinOrLose()->spriteName(), c.sprite);
    EXPECT_EQ(summary->labelWinOrLose()->text(), c.text);
    EXPECT_EQ(summary->labelCoins()->text(),
              "[FFFF55]+" + std::to_string(c.coins) + (c.capped ? " (MAX)" : "") + "[-]");
    EXPECT_EQ(summary->labelKills()->text(), "[FFFF55]: " + std::to_string(c.kills) + " [55FF55]+[-][-]");
    EXPECT_EQ(summary->labelBeKills()->text(), "[FF5555]: " + std::to_string(c.deaths) + " [55FF55]+[-][-]");
    EXPECT_TRUE(summary->awardsContainer()->sceneObject()->activeSelf());
    EXPECT_TRUE(local->isFadedOut());
  }
  // Counts far outside a match's range neither overflow nor go below 0.
  EXPECT_EQ(PanelSummary::RewardFor(2000000000, 0, PanelSummary::Result::Victory).coins, 25);
  // Both counts push downwards here: negative kills and a huge number of deaths still end at 0.
  EXPECT_EQ(PanelSummary::RewardFor(-5, 2000000000, PanelSummary::Result::Tie).coins, 0);
}

TEST_F(PanelSummaryTest, AMatchIsCreditedOnceWhateverItsShowings) {
  PlayMatch(5, 2);
  Show({"1"});
  EXPECT_EQ(StoreManager::GetCoins(), 14);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(PlayingSound("GameWin"), 1);
  // The same match shown again (a repeated end message, a showing without parameters, the panel shown
  // while up): the same texts, nothing recorded.
  Show({"1"});
  PanelsManager::ShowUIPanel("PanelSummary", {}, {"1"});
  Show({});
  EXPECT_EQ(StoreManager::GetCoins(), 14);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(summary->labelCoins()->text(), "[FFFF55]+14[-]");
  // The last showing added nothing, so this reads 0 although the label still says 14.
  EXPECT_EQ(summary->lastCredited(), 0);
  // A status that still reads Playing when the summary shows does not open the record again.
  local->status = PlayerStatus::Playing;
  Step(0.05f);
  PanelSummary::OnMatchStarted();  // the change into Playing was seen before the summary
  Show({"2"});
  // The counts are still 5/2, so the defeat adds 5 * 2 - 2 + 2 = 10 to the 14 already there.
  EXPECT_EQ(StoreManager::GetCoins(), 14 + 10 - 2 + 2);
  Step(0.05f);
  Show({"2"});
  EXPECT_EQ(StoreManager::GetCoins(), 24);
  local->status = PlayerStatus::Idle;
  Step(0.05f);
  // The next match records again.
  PlayMatch(1, 0);
  Show({"0"});
  EXPECT_EQ(StoreManager::GetCoins(), 26);
}

TEST_F(PanelSummaryTest, WithoutParametersOnlyTheListsAndTheCountdownShow) {
  AddRemote("Ann", 1, 3, 1);
  AddRemote("Bo", 2, 1, 3);
  PlayMatch(2, 1);
  Show({});
  EXPECT_FALSE(summary->awardsContainer()->sceneObject()->activeSelf());
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_EQ(Wins() + Loses(), 0);
  EXPECT_EQ(summary->spriteHeader()->spriteName(), "IconTeamTavors");
  EXPECT_EQ(PlayingSound("GameFinish"), 1);
  // The local player and Ann fill rows 0 and 1 of team 1, and Bo takes row 0 of team 2.
  EXPECT_TRUE(summary->teams()->tavorsPlayers()[1]->active());
  EXPECT_TRUE(summary->teams()->skellsPlayers()[0]->active());
  // A showing without a result leaves the record open, so a later one with a result could still
  // credit this match.
  EXPECT_FALSE(summary->matchRecorded());
}

TEST_F(PanelSummaryTest, TheCountdownReadsTenToZeroAndClosesElevenSecondsAfterOpening) {
  PlayMatch(1, 1);
  PanelsManager::ShowUIPanel("PanelSummary", {}, {"1"});
  EXPECT_EQ(summary->labelCountDown()->text(), "[FFFF55]Will enter lobby in [55FF55]10[-] second(s)...[-]");
  // The extra 0.02 s carries the clock just past the fifth tick. After 10.02 s the text reads 0
  // with the panel still up, and at 11.02 s it has closed.
  StepSeconds(5.02f);
  EXPECT_EQ(summary->labelCountDown()->text(), "[FFFF55]Will enter lobby in [55FF55]5[-] second(s)...[-]");
  StepSeconds(5.f);
  EXPECT_EQ(summary->labelCountDown()->text(), "[FFFF55]Will enter lobby in [55FF55]0[-] second(s)...[-]");
  EXPECT_TRUE(summary->isShown());
  StepSeconds(1.f);
  EXPECT_FALSE(summary->isShown());
  // Hidden early, the countdown stops; the next showing counts from 10 again.
  PanelsManager::ShowUIPanel("PanelSummary", {}, {"1"});
  StepSeconds(3.f);
  summary->HidePanel();
  PanelsManager::ShowUIPanel("PanelSummary");
  StepSeconds(3.02f);
  EXPECT_EQ(summary->labelCountDown()->text(), "[FFFF55]Will enter lobby in [55FF55]7[-] second(s)...[-]");
}

TEST_F(PanelSummaryTest, TheSummaryOverTheHall) {
  local->matchKills = 9;
  local->matchBeKills = 4;
  const char* names[] = {"Ann", "Bo", "Cy", "Dee", "Eve"};
  int i = 0;
  for (const char* name : names) {
    AddRemote(name, 1 + i % 2, 6 - i, i, 60 + 70 * i);
    ++i;
  }
  MatchRound::serverData().tavorsKills = 60;
  MatchRound::serverData().skellsKills = 41;
  PlayMatch(9, 4);
  Show({"1"});
  // Only the first picture may skip the test for want of OpenGL; once it has worked, the others
  // must too. The three show 9/4 won for 20 coins, 15/0 won at the cap of 25, and 1/6 lost, where
  // only the 2 for a defeat remain.
  if (!RenderOverMap("match_PanelSummary_Victory.png")) GTEST_SKIP() << "no OpenGL";
  PlayMatch(15, 0);
  Show({"1"});
  EXPECT_TRUE(RenderOverMap("match_PanelSummary_Max.png"));
  PlayMatch(1, 6);
  Show({"2"});
  EXPECT_TRUE(RenderOverMap("match_PanelSummary_Defeat.png"));
}

}  // namespace
