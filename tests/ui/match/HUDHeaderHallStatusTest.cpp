// The hall status header: the widget for each status and role, the master's start button (refused
// alone), the countdown text and bar it is given, and the 15 s watchdog on real time.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "tests/ui/match/MatchHudFixture.h"
#include "ui/match/HUDHeaderHallStatus.h"

using hudtest::MatchHudFixture;

namespace {

class HUDHeaderHallStatusTest : public MatchHudFixture {
 protected:
  void SetUp() override {
    MatchHudFixture::SetUp();
    HUDHeaderHallStatus::triggerCountingStart = [this] { ++starts; };
    HUDHeaderHallStatus::setIsCountingDown = [this](bool on) { flags.push_back(on); };
    status = HUDHeaderHallStatus::instance;
    ASSERT_NE(status, nullptr);
  }
  // Which of owner / non-owner / counting is shown, as "ONC" letters.
  std::string Shown() const {
    std::string shown;
    if (status->widgetOwner()->sceneObject()->activeSelf()) shown += 'O';
    if (status->widgetNonOwner()->sceneObject()->activeSelf()) shown += 'N';
    if (status->widgetCounting()->sceneObject()->activeSelf()) shown += 'C';
    return shown;
  }
  HUDHeaderHallStatus* status = nullptr;
  int starts = 0;
  std::vector<bool> flags;
};

TEST_F(HUDHeaderHallStatusTest, EachStatusAndRoleShowsItsOwnWidget) {
  struct Case {
    PlayerStatus status;
    bool master;
    const char* shown;
  };
  const Case cases[] = {
      {PlayerStatus::Idle, true, "O"},     {PlayerStatus::Idle, false, "N"},
      {PlayerStatus::Counting, true, "C"}, {PlayerStatus::Counting, false, "C"},
      {PlayerStatus::Playing, true, ""},   {PlayerStatus::Playing, false, ""},
      {PlayerStatus::Invalid, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.status) * 10 + c.master);
    local->status = c.status;
    master = c.master ? std::optional<std::string>("me") : std::optional<std::string>("p2");
    status->RefreshHallStatus();
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(HUDHeaderHallStatusTest, StartingAloneIsRefusedWithTheErrorSoundAndTheSystemLine) {
  master = "me";
  PanelsManager::ShowUIPanel("PanelHUD");
  Frames(8);
  ASSERT_EQ(Shown(), "O");
  engine::UISprite* button = WidgetEx::ButtonSprite(status->buttonStart());
  Click(button);
  EXPECT_EQ(Played("UIError"), 1);
  EXPECT_EQ(systemLines, std::vector<std::string>{"At least 2 players to start the game."});
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  EXPECT_EQ(Shown(), "O");

  // Not the master, or not idle: the button does nothing at all.
  master = "p2";
  status->OnButtonStart();
  master = "me";
  local->status = PlayerStatus::Counting;
  status->OnButtonStart();
  EXPECT_EQ(Played("UIError"), 1);
  EXPECT_EQ(systemLines.size(), 1u);

  // With another player in the room the master asks for the countdown, once a click.
  local->status = PlayerStatus::Idle;
  AddRemote("p2", "Bob", 2);
  Frames(4);
  Click(button);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(systemLines.size(), 1u);
  EXPECT_EQ(Played("UIError"), 1);
}

TEST_F(HUDHeaderHallStatusTest, TheCountdownShowsOnlyTheCountsItIsGiven) {
  PanelsManager::ShowUIPanel("PanelHUD");
  Frames(2);
  // Nothing arrives: the header never starts counting by itself, whatever the time.
  Seconds(20.f);
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  EXPECT_EQ(Shown(), "N");
  EXPECT_EQ(status->labelCounting()->text(), "");

  struct Count {
    int seconds;
    float fraction;
    const char* text;
  };
  const Count counts[] = {
      {10, 1.f, "[55FF55]GAME WILL START IN [FFFF55]10s[-].[-]"},
      {5, 0.5f, "[55FF55]GAME WILL START IN [FFFF55]5s[-].[-]"},
      {0, 0.f, "[55FF55]GAME WILL START IN [FFFF55]0s[-].[-]"},
  };
  local->status = PlayerStatus::Counting;  // the message set sets it before it raises the count
  for (const Count& c : counts) {
    SCOPED_TRACE(c.seconds);
    status->OnCountingDown(c.seconds, c.fraction);
    EXPECT_EQ(status->labelCounting()->text(), c.text);
    EXPECT_FLOAT_EQ(status->progressCounting()->value(), c.fraction);
    EXPECT_EQ(Shown(), "C");
  }
  // Through the static the message set's event is wired to.
  HUDHeaderHallStatus::CountingDown(4, 0.4f);
  EXPECT_EQ(status->labelCounting()->text(), HUDHeaderHallStatus::CountingText(4));
  // A fraction out of range or not a number fills the bar at most, or not at all.
  status->OnCountingDown(3, 7.f);
  EXPECT_FLOAT_EQ(status->progressCounting()->value(), 1.f);
  status->OnCountingDown(3, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(status->progressCounting()->value(), 0.f);
}

TEST_F(HUDHeaderHallStatusTest, TheWatchdogDropsACountdownWhoseCountsStoppedAfterFifteenSeconds) {
  master = "me";
  PanelsManager::ShowUIPanel("PanelHUD");
  Frames(2);
  local->status = PlayerStatus::Counting;
  status->OnCountingDown(9, 0.9f);
  Seconds(14.8f);
  EXPECT_EQ(local->status, PlayerStatus::Counting) << "still within the 15 s";
  EXPECT_TRUE(flags.empty());
  status->OnCountingDown(8, 0.8f);  // a late count restarts the watch
  Seconds(14.8f);
  EXPECT_EQ(local->status, PlayerStatus::Counting);
  Seconds(0.4f);  // past 15 s, and the next 0.2 s check
  EXPECT_EQ(local->status, PlayerStatus::Idle);
  EXPECT_EQ(flags, std::vector<bool>{false}) << "the device's countdown flag is cleared once";
  Seconds(0.25f);
  EXPECT_EQ(Shown(), "O") << "the master sees the start button again";
  // The master may start again.
  AddRemote("p2", "Bob", 2);
  status->OnButtonStart();
  EXPECT_EQ(starts, 1);
}

TEST_F(HUDHeaderHallStatusTest, TheWatchdogRunsWhileTheDisplayIsShownOnly) {
  // Hidden, the part gets no frames: its check waits for the next show.
  local->status = PlayerStatus::Counting;
  status->OnCountingDown(9, 0.9f);
  Seconds(16.f);
  EXPECT_EQ(local->status, PlayerStatus::Counting);
  PanelsManager::ShowUIPanel("PanelHUD");
  Frames(2);
  EXPECT_EQ(local->status, PlayerStatus::Idle);
}

}  // namespace

namespace {

using hudtest::MatchHudOnMaps;

// The top strip in the hall, over the drawn hall: the master's start button, another player's waiting
// text and the countdown, with the header buttons (the loadout button only here) and no match status.
TEST_F(MatchHudOnMaps, TheHallStatusOverTheHall) {
  const MapData* map = ShowMap("Hall");
  ASSERT_NE(map, nullptr);
  LookFromSpawn(*map);
  struct Case {
    bool master;
    PlayerStatus status;
    const char* file;
  };
  const Case cases[] = {
      {true, PlayerStatus::Idle, "hud_hall_master.png"},
      {false, PlayerStatus::Idle, "hud_hall_waiting.png"},
      {false, PlayerStatus::Counting, "hud_hall_counting.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    master = c.master ? std::optional<std::string>("me") : std::optional<std::string>("p2");
    local->status = c.status;
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel("PanelHUD");
    if (c.status == PlayerStatus::Counting) HUDHeaderHallStatus::instance->OnCountingDown(7, 0.7f);
    Frames(8);
    EXPECT_FALSE(HUDGame::instance->isVisible()) << "no match status in the hall";
    EXPECT_FALSE(HUDShortcuts::instance->isVisible()) << "no shortcuts in the hall";
    EXPECT_TRUE(HUDHeaderButtons::instance->buttonWeapons()->sceneObject()->activeSelf());
    Picture(c.file);
  }
  // In the hall the players button opens the hall's list.
  HUDHeaderButtons::instance->OnButtonPlayers();
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelPlayersHall")->isShown());
  EXPECT_FALSE(PanelsManager::GetUIPanel("PanelPlayersGame")->isShown());
  EXPECT_FALSE(PanelsManager::GetUIPanel("PanelHUD")->isShown());
}

}  // namespace
