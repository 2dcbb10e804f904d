// The start-up's wiring of the head-up display's status parts: the held weapon's per-frame pushes, the
// touch controls' reload button and the local player's protection bar reach the parts.
#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "frame/VEConfiguration.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "tests/game/GameFixture.h"
#include "ui/match/HUDGame.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponsHooks.h"
#include "weapons/WeaponsLoadout.h"

TEST_F(GameTest, TheWeaponAndPlayerPushesReachTheStatusParts) {
  StartUp();
  // The start-up built the display with its touch controls: the reload button follows the weapon.
  WeaponsHooks::setReloadButtonVisible(false);
  EXPECT_FALSE(WeaponsHooks::reloadButtonVisible());
  WeaponsHooks::setReloadButtonVisible(true);
  EXPECT_TRUE(WeaponsHooks::reloadButtonVisible());

  engine::Transform* at = PanelsManager::GetContainer(PanelsManager::PANELS_LAYER_1);
  ASSERT_NE(at, nullptr);
  auto* game = WidgetEx::CreateWidget<HUDGame>(at, 500, {-300, 284, 600, 90});
  game->InitVEComponent();
  auto* shortcuts = WidgetEx::CreateWidget<HUDShortcuts>(at, 400, VEConfiguration::ScreenRect());
  shortcuts->InitVEComponent();

  MatchRound::serverData().tavorsKills = 3;
  WeaponsHooks::updateOtherElements();
  EXPECT_EQ(game->labelTavorsKills()->text().rfind("3", 0), 0u);
  PlayersManager::localPlayer->_lostHp = 30.f;
  WeaponsHooks::updateHealth();
  EXPECT_FLOAT_EQ(game->hpFore()->fillAmount(), 0.7f);
  WeaponsHooks::updateBulletsAndClips();
  EXPECT_EQ(shortcuts->ammoWidget()->sceneObject()->activeSelf(), WeaponsLoadout::slot().meta != nullptr);
  MatchHud::UpdateProtectedTime(0.5f);
  EXPECT_TRUE(shortcuts->protectedTime()->sceneObject()->activeSelf());
  EXPECT_FLOAT_EQ(shortcuts->protectedProgress()->value(), 0.5f);
  MatchHud::UpdateProtectedTime(0.f);
  EXPECT_FALSE(shortcuts->protectedTime()->sceneObject()->activeSelf());
  MatchRound::serverData().tavorsKills = 0;
  PlayersManager::localPlayer->_lostHp = 0.f;
}
