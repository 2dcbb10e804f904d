// The header buttons: the player list and the loadout opened by name with the display as the way back,
// and the view button that follows whether the weapon can be switched.
#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "tests/ui/match/MatchHudFixture.h"
#include "ui/match/HUDHeaderButtons.h"

using hudtest::MatchHudFixture;

namespace {

class HUDHeaderButtonsTest : public MatchHudFixture {
 protected:
  // The base SetUp runs first because the instance is read straight after it. If that is null, the
  // fatal assertion makes gtest skip the test body, so the tests use the pointer unchecked.
  void SetUp() override {
    MatchHudFixture::SetUp();
    buttons = HUDHeaderButtons::instance;
    ASSERT_NE(buttons, nullptr);
    PanelsManager::ShowUIPanel("PanelHUD");
    Frames(8);
  }
  static bool IsShown(const char* name) { return PanelsManager::GetUIPanel(name)->isShown(); }
  HUDHeaderButtons* buttons = nullptr;
};

TEST_F(HUDHeaderButtonsTest, ThePlayersButtonOpensTheMatchListWithTheDisplayAsTheWayBack) {
  EXPECT_FALSE(buttons->buttonWeapons()->sceneObject()->activeSelf()) << "no loadout off the hall";
  // Taken as a baseline, so the check below counts only what the click causes, whatever the setup
  // already added.
  const int deactivations = hud->deactivations;
  Click(WidgetEx::ButtonSprite(buttons->buttonPlayers()));
  EXPECT_EQ(Played("UIClick"), 1);
  EXPECT_FALSE(IsShown("PanelHUD"));
  EXPECT_EQ(hud->deactivations, deactivations + 1) << "the parts heard the display go";
  EXPECT_FALSE(IsShown("PanelPlayersHall"));
  PanelBase* players = PanelsManager::GetUIPanel("PanelPlayersGame");
  ASSERT_TRUE(players->isShown());
  // The way back rests on this list: ShowPrevPanels brings the display back from it.
  ASSERT_EQ(players->prevs, std::vector<PanelBase*>{hud});
  players->ShowPrevPanels();
  EXPECT_TRUE(IsShown("PanelHUD"));
}

TEST_F(HUDHeaderButtonsTest, TheLoadoutButtonOpensTheWeaponsScreen) {
  // The handler is called directly because the button's object is inactive off the hall, as the
  // test above checks.
  buttons->OnButtonWeapons();
  EXPECT_FALSE(IsShown("PanelHUD"));
  PanelBase* weapons = PanelsManager::GetUIPanel("PanelWeapons");
  ASSERT_TRUE(weapons->isShown());
  EXPECT_EQ(weapons->prevs, std::vector<PanelBase*>{hud});
}

TEST_F(HUDHeaderButtonsTest, TheViewButtonIsEnabledExactlyWhileTheWeaponCanBeSwitched) {
  engine::UISprite* view = WidgetEx::ButtonSprite(buttons->buttonAov());
  EXPECT_TRUE(buttons->buttonAov()->isEnabled());
  Click(view);
  EXPECT_EQ(local->viewSwitches, 1);
  EXPECT_EQ(Played("UIClick"), 1);

  controller.allowed = false;  // a reload runs
  // The button picks up the changed permission during a frame, so one must pass before its state
  // is read.
  Frames(1);
  EXPECT_FALSE(buttons->buttonAov()->isEnabled());
  Click(view);
  EXPECT_EQ(local->viewSwitches, 1) << "a greyed button takes no clicks";
  // Calling the handler skips the disabled button, which shows that the handler checks the
  // permission itself: no switch and no click sound.
  buttons->OnButtonAov();
  EXPECT_EQ(local->viewSwitches, 1);
  EXPECT_EQ(Played("UIClick"), 1);

  controller.allowed = true;
  Frames(1);
  EXPECT_TRUE(buttons->buttonAov()->isEnabled());
  Click(view);
  // One switch before the block and one after it make 2; the two refused attempts are not made up
  // for later.
  EXPECT_EQ(local->viewSwitches, 2);
}

}  // namespace
