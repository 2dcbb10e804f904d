// The frame's input through the real start-up: the pointer is captured for mouse look in a map entered
// as the local player and given back for screens, popups and Esc; the desktop keys walk the player.
#include "engine/core/Input.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlareLayer.h"
#include "engine/render/Light.h"
#include "frame/input/PointerCapture.h"
#include "game/MatchControls.h"
#include "game/ViewMotionRig.h"
#include "players/LocalPlayer.h"
#include "players/view/AnimCamera.h"
#include "players/view/AnimWeaponDelay.h"
#include "tests/game/GameFixture.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelSettings.h"
#include "weapons/MobPlayerAvatar.h"

using engine::Input;
using engine::KeyCode;

namespace {

class MatchInput : public GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    Input::Reset();
    PointerCapture::Reset();
  }
  void EnterTemple() {
    StartUp("Temple");
    ASSERT_TRUE(RunUntil([] { return MatchControls::isShown(); }, 30 * 60)) << "the map was never entered";
    Frame();
    Frame();
  }
  void Press(KeyCode key) {
    Input::QueueKey(key, true);
    Frame();
    Input::QueueKey(key, false);
    Frame();
  }
};

}  // namespace

TEST_F(MatchInput, ThePointerIsCapturedInTheMapAndGivenBackForScreensPopupsAndEscape) {
  StartUp();
  Frame();
  EXPECT_FALSE(GameStartup::MatchViewActive()) << "the lobby is no match view";
  EXPECT_FALSE(Input::pointerCaptured());

  bool entered = false;
  BaseLobby::current()->StartRoutine(GameStartup::DoEnterMap("Temple", &entered));
  ASSERT_TRUE(RunUntil([&] { return entered; }, 30 * 60));
  Frame();
  Frame();
  EXPECT_TRUE(GameStartup::MatchViewActive());
  EXPECT_TRUE(Input::pointerCaptured());

  struct Step {
    const char* name;
    std::function<void()> act;
    bool captured;
  } const steps[] = {
      {"the settings screen shown", [] { PanelsManager::ShowUIPanel<PanelSettings>(); }, false},
      {"and hidden", [] { PanelsManager::HideUIPanel<PanelSettings>(); }, true},
      {"a popup shown", [] { PanelsManager::ShowUIPanel<PanelPopupOk>({std::string("Hello")}); }, false},
      {"and hidden", [] { PanelsManager::HideUIPanel<PanelPopupOk>(); }, true},
      {"escape", [this] { Press(KeyCode::Escape); }, false},
      {"a screen shown and hidden after escape",
       [this] {
         PanelsManager::ShowUIPanel<PanelSettings>();
         RunSeconds(0.5f);
         PanelsManager::HideUIPanel<PanelSettings>();
       },
       true},
      {"the player made inactive", [] { PlayersManager::localPlayer->active(false); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    RunSeconds(0.5f);  // the panels' fades
    EXPECT_EQ(Input::pointerCaptured(), step.captured);
  }
}

// W held on the keyboard walks the real local player through the map's controls, as on a desktop.
TEST_F(MatchInput, TheDesktopKeysWalkTheLocalPlayer) {
  EnterTemple();
  auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  ASSERT_NE(local, nullptr);
  const glm::vec3 start = local->position();
  Input::QueueKey(KeyCode::W, true);
  RunSeconds(1.5f);
  Input::QueueKey(KeyCode::W, false);
  RunSeconds(0.5f);
  const glm::vec3 end = local->position();
  EXPECT_GT(end.z - start.z, 2.0f) << "walked forward (+z at the spawn)";
  EXPECT_NEAR(end.x, start.x, 0.5f);
}

// What the start-up plugs into the real local player is in use once it plays: its avatar under the
// third-person container, the view motion on its rig, the weapon light and the fade blur.
TEST_F(MatchInput, TheLocalPlayerUsesWhatTheStartUpPlugsIn) {
  EnterTemple();
  auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  ASSERT_NE(local, nullptr);
  auto* avatar = dynamic_cast<MobPlayerAvatar*>(local->_mainMob);
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->avatarTransform()->parent(), local->_tpvContainer);
  EXPECT_NE(local->viewMotion(), nullptr);
  EXPECT_NE(
      local->transform()->Find(ViewMotionRig::CAMERA_ANIMATIONS)->sceneObject()->GetComponent<AnimCamera>(),
      nullptr);
  EXPECT_NE(
      local->transform()->Find(ViewMotionRig::PLAYER_WEAPONS)->sceneObject()->GetComponent<AnimWeaponDelay>(),
      nullptr);
  ASSERT_NE(VELights::fpvWeaponLight, nullptr);
  EXPECT_FLOAT_EQ(VELights::fpvWeaponLight->intensity, local->weaponLightIntensity());
  EXPECT_EQ(engine::Camera::main(), local->_mc);
  EXPECT_NE(local->mcTransform()->sceneObject()->GetComponent<engine::LensFlareLayer>(), nullptr);
  EXPECT_EQ(ParticlesManager::mainCamera(), local->mcTransform());
  if (auto* blur = local->mcTransform()->sceneObject()->GetComponent<engine::BlurEffect>()) {
    EXPECT_FALSE(blur->enabled());
    local->fadeOut(true);
    EXPECT_TRUE(blur->enabled());
    local->fadeOut(false);
    EXPECT_FALSE(blur->enabled());
  }
}
