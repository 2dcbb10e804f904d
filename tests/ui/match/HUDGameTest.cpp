// The match status: the health bar with its trailing bar, the kill counters of each mode, the own-team
// highlight and the round time bar, on the real panel framework with a stepped clock.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/match/MatchHudFixture.h"
#include "ui/match/HUDGame.h"

using hudtest::MatchHudFixture;

namespace {

class HUDGameTest : public MatchHudFixture {
 protected:
  // Frames of 1/20 s with the weapon controller's per-frame push.
  void HealthFrames(int count) {
    for (int i = 0; i < count; ++i) {
      Frames(1);
      HUDGame::instance->UpdateHealth();
    }
  }
  float fore() const { return HUDGame::instance->hpFore()->fillAmount(); }
  float mid() const { return HUDGame::instance->hpMid()->fillAmount(); }
};

TEST_F(HUDGameTest, TheHealthBarShowsLossesAtOnceAndTheTrailingBarFollowsAtItsSpeed) {
  ASSERT_NE(HUDGame::instance, nullptr);
  HealthFrames(1);
  EXPECT_FLOAT_EQ(fore(), 1.f);
  EXPECT_FLOAT_EQ(mid(), 1.f);

  local->_lostHp = 40.f;  // 100 -> 60
  HealthFrames(1);
  EXPECT_FLOAT_EQ(fore(), 0.6f);
  EXPECT_NEAR(mid(), 1.f - 0.3f * 0.05f, 1e-4f) << "one frame of trailing";
  HealthFrames(9);  // half a second in all
  EXPECT_NEAR(mid(), 1.f - 0.3f * 0.5f, 1e-4f);
  HealthFrames(17);  // 1.35 s: past the 0.4 / 0.3 s it takes
  EXPECT_FLOAT_EQ(mid(), 0.6f) << "it stops on the health bar";
  EXPECT_FLOAT_EQ(fore(), 0.6f);

  // A gain (a respawn) fills the bar at once and the trailing bar rises behind it.
  local->_lostHp = 0.f;
  HealthFrames(2);
  EXPECT_FLOAT_EQ(fore(), 1.f);
  EXPECT_NEAR(mid(), 0.6f + 0.3f * 0.1f, 1e-4f);
}

TEST_F(HUDGameTest, AnOverkillEmptiesTheBarsWithoutGoingBelowZero) {
  local->_lostHp = 250.f;  // health -150
  HealthFrames(1);
  EXPECT_FLOAT_EQ(fore(), 0.f);
  HealthFrames(80);  // 4 s: far longer than the trailing bar needs
  EXPECT_FLOAT_EQ(mid(), 0.f);
  EXPECT_FLOAT_EQ(fore(), 0.f);
  // Not a number (a broken hit) reads as empty, not as a bar drawn with garbage.
  local->_lostHp = std::numeric_limits<float>::quiet_NaN();
  HealthFrames(1);
  EXPECT_FLOAT_EQ(fore(), 0.f);
  EXPECT_FLOAT_EQ(mid(), 0.f);
}

TEST_F(HUDGameTest, TheCountersTheOwnTeamAndTheTimeBarInEachMode) {
  struct Case {
    GameMode mode;
    int team;
    const char* tavors;
    const char* skells;
    const char* tavorsSprite;
    const char* skellsSprite;
  };
  const Case cases[] = {
      {GameMode::Team, 1, "12[FFFF55]/60[-]", "7[FFFF55]/60[-]", "PanelStyle46Alpha", "PanelStyle47Alpha2"},
      {GameMode::Team, 2, "12[FFFF55]/60[-]", "7[FFFF55]/60[-]", "PanelStyle46Alpha2", "PanelStyle47Alpha"},
      {GameMode::Knife, 0, "12[FFFF55]/40[-]", "7[FFFF55]/40[-]", "PanelStyle46Alpha2", "PanelStyle47Alpha2"},
      {GameMode::Flag, 1, "12", "7", "PanelStyle46Alpha", "PanelStyle47Alpha2"},
  };
  ServerData& round = MatchRound::serverData();
  round.tavorsKills = 12;
  round.skellsKills = 7;
  round.timer.secondsTotal = 300;
  round.timer.secondsLeft = 150;
  HUDGame* game = HUDGame::instance;
  // Both panels start as the plain sprites.
  EXPECT_EQ(game->iconTavors()->spriteName(), "PanelStyle46Alpha");
  EXPECT_EQ(game->iconSkells()->spriteName(), "PanelStyle47Alpha");
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode) * 10 + c.team);
    SetRoom(c.mode);
    local->teamId(c.team);
    game->UpdateOtherElements();
    EXPECT_EQ(game->labelTavorsKills()->text(), c.tavors);
    EXPECT_EQ(game->labelSkellsKills()->text(), c.skells);
    EXPECT_EQ(game->iconTavors()->spriteName(), c.tavorsSprite);
    EXPECT_EQ(game->iconSkells()->spriteName(), c.skellsSprite);
    EXPECT_FLOAT_EQ(game->progressTime()->value(), 0.5f);
  }
  // Time up (the clock runs below 0) leaves an empty bar; a clock without length too.
  round.timer.secondsLeft = -4;
  game->UpdateOtherElements();
  EXPECT_FLOAT_EQ(game->progressTime()->value(), 0.f);
  round.timer = CountDownTimer{};
  game->UpdateOtherElements();
  EXPECT_FLOAT_EQ(game->progressTime()->value(), 0.f);
  // Without a room (left already) the counters read as in team mode rather than failing.
  NetworkRoom::room.reset();
  game->UpdateOtherElements();
  EXPECT_EQ(game->labelTavorsKills()->text(), "12[FFFF55]/60[-]");
}

TEST_F(HUDGameTest, ThePartsStaticsForgetPartsThatAreGone) {
  ASSERT_NE(HUDGame::instance, nullptr);
  engine::SceneObject::Destroy(hud->sceneObject());
  Frames(1);
  EXPECT_EQ(HUDGame::instance, nullptr);
  EXPECT_EQ(HUDShortcuts::instance, nullptr);
  EXPECT_EQ(HUDHeaderButtons::instance, nullptr);
  EXPECT_EQ(HUDHeaderHallStatus::instance, nullptr);
}

}  // namespace

namespace {

using hudtest::MatchHudOnMaps;

// The top strip on a match map in each mode, over the drawn map: the match status with the header
// buttons; the hall status strip is empty while playing.
TEST_F(MatchHudOnMaps, TheMatchStatusInEachModeOverAMatchMap) {
  const MapData* map = ShowMap("Dust");
  ASSERT_NE(map, nullptr);
  LookFromSpawn(*map);
  local->status = PlayerStatus::Playing;
  local->teamId(1);
  ServerData& round = MatchRound::serverData();
  round.tavorsKills = 12;
  round.skellsKills = 7;
  round.timer.secondsTotal = 300;
  round.timer.secondsLeft = 200;
  local->_lostHp = 35.f;
  struct Case {
    GameMode mode;
    const char* file;
  };
  for (const Case c :
       {Case{GameMode::Team, "hud_status_team.png"}, Case{GameMode::Flag, "hud_status_flag.png"},
        Case{GameMode::Knife, "hud_status_knife.png"}}) {
    SCOPED_TRACE(c.file);
    SetRoom(c.mode);
    PanelsManager::HideAllUIPanels();
    PanelsManager::ShowUIPanel("PanelHUD");
    for (int i = 0; i < 8; ++i) {
      Frames(1);
      HUDGame::instance->UpdateHealth();
      HUDShortcuts::instance->UpdateBulletsAndClips();
      HUDShortcuts::instance->UpdateProtectedTime(0.f);  // no protection left
    }
    HUDGame::instance->UpdateOtherElements();
    EXPECT_TRUE(HUDGame::instance->isVisible()) << "shown on the match map";
    EXPECT_FALSE(HUDHeaderButtons::instance->buttonWeapons()->sceneObject()->activeSelf());
    const HUDHeaderHallStatus* status = HUDHeaderHallStatus::instance;
    EXPECT_FALSE(status->widgetOwner()->sceneObject()->activeSelf() ||
                 status->widgetNonOwner()->sceneObject()->activeSelf() ||
                 status->widgetCounting()->sceneObject()->activeSelf())
        << "the hall status strip is empty";
    Picture(c.file);
  }
}

}  // namespace
