#include <string>
#include <vector>

#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "players/LocalPlayer.h"
#include "tests/game/GameFixture.h"
#include "tests/game/NamedPanels.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelProgress.h"
#include "world/MapData.h"

namespace {

bool PopupSays(const std::string& text) {
  auto* popup = PanelsManager::GetUIPanel<PanelPopupOk>();
  return popup && popup->isShown() && !popup->parameters.empty() && popup->parameters[0] == text;
}

}  // namespace

TEST_F(GameTest, BlurSwitchWhileTheGameSceneIsLoadedChangesNothing) {
  StartUp();
  EnterGame("Dust");
  EXPECT_EQ(BaseLobby::current(), nullptr) << "the lobby went with its scene";
  BaseLobby::blurEffectEnabled(false);  // would reach a destroyed lobby if one were still known
  BaseLobby::blurEffectEnabled(true);
  // Only the local player's own blur, for its fade, is left, and the switch did not turn it on.
  const auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  ASSERT_NE(local, nullptr);
  int blurs = 0;
  for (int i = 0; i < engine_->rootCount(); ++i)
    for (engine::BlurEffect* blur : engine_->GetRoot(i)->GetComponentsInChildren<engine::BlurEffect>(true)) {
      if (blur->sceneObject() == local->mcTransform()->sceneObject()) {
        EXPECT_FALSE(blur->enabled());
        continue;
      }
      ++blurs;
    }
  EXPECT_EQ(blurs, 0);
}

// A room that cannot be played is left through the disconnection handling (its notice, then the
// lobby), never entered: no room known, a map that is not a team map, a map that does not exist.
TEST_F(GameTest, ARoomThatCannotBePlayedIsLeft) {
  StartUp();
  for (const std::optional<std::string>& map :
       std::vector<std::optional<std::string>>{std::nullopt, std::string("Hall"), std::string("Nowhere")}) {
    SCOPED_TRACE(map.value_or("(no room)"));
    EnterGame(map);
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(RunUntil([] { return PopupSays("[FFFF55]Disconnected. Exit in 5 seconds.[-]"); }, 30 * 5));
    EXPECT_FALSE(PlayersManager::localPlayer->active()) << "never put into the hall";
    ASSERT_TRUE(RunUntil([] { return BaseLobby::current() != nullptr; }, 30 * 10)) << "back in the lobby";
    RunSeconds(0.5f);
  }
}

TEST_F(GameTest, AMasterThatNeverAnswersEndsInTheDisconnectionHandling) {
  StartUp();
  int ready = 0, pumped = 0;
  BaseGame::roomMessages.triggerReady = [&] { ++ready; };
  BaseGame::roomMessages.triggerUpdatePlayer = [&] { ++pumped; };
  EnterGame("Dust");
  ASSERT_TRUE(RunUntil([] { return PlayersManager::localPlayer->active(); }, 30 * 60)) << "into the hall";
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(MapsManager::activated, MapsManager::GetGameMapData(MapsManager::HALL_MAP));
  EXPECT_EQ(PlayersManager::localPlayer->status, PlayerStatus::Invalid);
  EXPECT_EQ(engine::Camera::main(),
            PlayersManager::localPlayer->sceneObject()->GetComponentInChildren<engine::Camera>());

  RunSeconds(float(BaseGame::STATUS_WAIT_TIMEOUT) - 1.f);
  EXPECT_FALSE(PopupSays("[FFFF55]Disconnected. Exit in 5 seconds.[-]")) << "still waiting";
  ASSERT_TRUE(RunUntil([] { return PopupSays("[FFFF55]Disconnected. Exit in 5 seconds.[-]"); }, 30 * 2));
  EXPECT_EQ(pumped, 0) << "the state pump never ran";
  ASSERT_TRUE(RunUntil([] { return BaseLobby::current() != nullptr; }, 30 * 10));
  EXPECT_FALSE(PlayersManager::localPlayer->active());
}

TEST_F(GameTest, AnAnswerStartsTheStatePumpAndTheFadeToTheMapKeepsARaisedCover) {
  StartUp();
  int pumped = 0, relayed = 0;
  BaseGame::roomMessages.triggerUpdatePlayer = [&] { ++pumped; };
  BaseGame::roomMessages.checkAndTriggerUpdatePlayers = [&] { ++relayed; };
  EnterGame("Dust");
  ASSERT_TRUE(RunUntil([] { return PlayersManager::localPlayer->active(); }, 30 * 60));
  PanelsManager::RegisterPanel<named_panels::PanelHUD>(PanelsManager::PANELS_LAYER_1);
  PlayersManager::localPlayer->status = PlayerStatus::Idle;
  ASSERT_TRUE(RunUntil([] { return Game()->isPumping(); }, 30 * 2));
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelHUD")->isShown()) << "the head-up display, by name";
  RunSeconds(0.5f);
  const int pumpedBefore = pumped;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(pumped, pumpedBefore + 5) << "once per frame";
  EXPECT_EQ(relayed, pumped);

  // With the cover already up the switch goes on in the same frame, without another fade out.
  PanelFadeInOut* cover = PanelsManager::GetUIPanel<PanelFadeInOut>();
  ASSERT_NE(cover, nullptr);
  Game()->StartRoutine(cover->DoFadeOut());
  RunSeconds(0.5f);
  ASSERT_TRUE(cover->sceneObject()->activeSelf());
  PlayerProject* local = PlayersManager::localPlayer;
  local->_isFalling = true;
  local->_highestHeight = 1000.f;
  bool acted = false;
  Game()->StartRoutine(Game()->DoFadeToGameScene(false, [&] { acted = true; }));
  EXPECT_TRUE(acted) << "no fade out before the switch";
  MapData* dust = MapsManager::GetGameMapData("Dust");
  EXPECT_EQ(MapsManager::activated, dust);
  EXPECT_EQ(local->position(), dust->spawnPosition);
  EXPECT_FALSE(local->_isFalling) << "the placement starts a new fall state";

  // Back to the hall always fades out first.
  acted = false;
  Game()->StartRoutine(Game()->DoFadeToHallScene([&] { acted = true; }));
  EXPECT_FALSE(acted);
  ASSERT_TRUE(RunUntil([&] { return acted; }, 30 * 2));
  EXPECT_EQ(MapsManager::activated, MapsManager::GetGameMapData(MapsManager::HALL_MAP));
}

// A late joiner's team answer switches it into the match before the wait ends: the pump runs, and the
// scene start shows nothing and leaves the cover to the match.
TEST_F(GameTest, ALateJoinerGoesStraightToThePumpUnderTheCover) {
  StartUp();
  PanelsManager::RegisterPanel<named_panels::PanelHUD>(PanelsManager::PANELS_LAYER_1);
  EnterGame("Dust");
  ASSERT_TRUE(RunUntil([] { return PlayersManager::localPlayer->active(); }, 30 * 60));
  PlayersManager::localPlayer->status = PlayerStatus::Playing;
  ASSERT_TRUE(RunUntil([] { return Game()->isPumping(); }, 30 * 2));
  RunSeconds(0.5f);
  EXPECT_FALSE(PanelsManager::GetUIPanel("PanelHUD")->isShown());
  EXPECT_TRUE(PanelsManager::GetUIPanel<PanelFadeInOut>()->sceneObject()->activeSelf()) << "still covered";
}
