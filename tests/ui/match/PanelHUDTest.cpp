// The head-up display host: its nine parts, the three events it forwards, and the disconnection notice.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/UISprite.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/HUDInputControls.h"
#include "tests/ui/match/HudFixture.h"
#include "ui/match/HUDCrosshair.h"
#include "ui/match/HUDDamage.h"
#include "ui/match/HUDGame.h"
#include "ui/match/HUDHeaderButtons.h"
#include "ui/match/HUDHeaderHallStatus.h"
#include "ui/match/HUDIndicator.h"
#include "ui/match/HUDMessages.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/match/PanelDisconnected.h"

using hudtest::HudFixture;

namespace {

using PanelHUDHost = HudFixture;

TEST_F(PanelHUDHost, NinePartsInOrderOnTheirDepthsAndStrips) {
  const std::vector<HUDBase*>& parts = hud->parts();
  ASSERT_EQ(parts.size(), 9u);
  const std::vector<HUDBase*> expected = {hud->_hudInputs,    hud->_hudHeaderStatus, hud->_hudHeaderButtons,
                                          hud->_hudShortcuts, hud->_hudGame,         hud->_hudMessages,
                                          hud->_hudCrosshair, hud->_hudDamage,       hud->_hudIndicator};
  EXPECT_EQ(parts, expected);
  // The depths run from 100 for the first part to 900 for the ninth, so a reordered list fails
  // here as well.
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->root()->depth(), int(100 * (i + 1))) << i;
  // The static instances must point at the parts of this very display, not at ones left from an
  // earlier test.
  EXPECT_EQ(HUDInputControls::instance(), hud->_hudInputs);
  EXPECT_EQ(HUDHeaderHallStatus::instance, hud->_hudHeaderStatus);
  EXPECT_EQ(HUDGame::instance, hud->_hudGame);
  EXPECT_EQ(HUDShortcuts::instance, hud->_hudShortcuts);
  EXPECT_EQ(HUDMessages::instance, hud->_hudMessages);
  EXPECT_EQ(HUDCrosshair::instance, hud->_hudCrosshair);
  EXPECT_EQ(HUDDamage::instance, hud->_hudDamage);
  EXPECT_EQ(HUDIndicator::instance, hud->_hudIndicator);
  EXPECT_FALSE(hud->_hudInputs->controls().empty()) << "the player's layout";

  const int W = VEConfiguration::ScreenWidth();
  // Turns a centred widget into its lower left corner and size, in units with the origin at the
  // middle of the screen. A part W wide and 768 high at the origin gives (-W / 2, -384, W, 768).
  auto rect = [](const HUDBase* part) {
    const engine::Widget* w = part->root();
    const glm::vec3 at = w->transform()->localPosition();
    return glm::ivec4(int(at.x - w->width() / 2.f), int(at.y - w->height() / 2.f), w->width(), w->height());
  };
  EXPECT_EQ(rect(hud->_hudInputs), glm::ivec4(-W / 2, -384, W, 768));
  // The strips end at 284 + 90 = 374, ten below the top edge at 384. This one starts 10 from the
  // left edge and stops 510 short of the right; the buttons' strip leaves 10 on both sides, and
  // the game's stops 410 short.
  EXPECT_EQ(rect(hud->_hudHeaderStatus), glm::ivec4(-W / 2 + 10, 284, W - 520, 90));
  EXPECT_EQ(rect(hud->_hudHeaderButtons), glm::ivec4(-W / 2 + 10, 284, W - 20, 90));
  EXPECT_EQ(rect(hud->_hudGame), glm::ivec4(-W / 2 + 10, 284, W - 420, 90));

  // Registered on the screens' layer after the disconnection notice.
  const std::vector<std::string> names = PanelsManager::PanelNames();
  const auto disconnected = std::find(names.begin(), names.end(), "PanelDisconnected");
  const auto display = std::find(names.begin(), names.end(), "PanelHUD");
  // Checked with an assertion because the next line steps past this iterator, which is not allowed
  // at the end of the list.
  ASSERT_NE(disconnected, names.end());
  EXPECT_EQ(display, disconnected + 1);
}

// Hiding a part must not cut it off from the host's events. Three parts are hidden first, and each
// then shows the effect of one event: the crosshair of the showing, the damage part of a frame,
// the indicator of the hiding.
TEST_F(PanelHUDHost, ForwardsShowFrameAndHideToHiddenPartsToo) {
  ProjectLocalPlayer* local = MakeLocalPlayer();
  // Faded beforehand, so that the showing has something to undo.
  local->fadeOut(true);
  HUDCrosshair* crosshair = hud->_hudCrosshair;
  HUDDamage* damage = hud->_hudDamage;
  HUDIndicator* indicator = hud->_hudIndicator;
  for (HUDBase* part :
       {static_cast<HUDBase*>(crosshair), static_cast<HUDBase*>(damage), static_cast<HUDBase*>(indicator)})
    part->isVisible(false);

  // Shown: the hidden crosshair is reset to no style.
  crosshair->category(CrosshairCategory::Simple);
  ShowHud();
  EXPECT_EQ(crosshair->category(), CrosshairCategory::None);
  EXPECT_FALSE(local->isFadedOut()) << "the view behind the display is sharp";

  // Every frame: the hidden damage part fades its splash.
  damage->ShowDamage({0, 0, 5}, true, false);
  // The splash starts at full alpha, so one frame of 0.1 seconds takes off 0.2.
  Step(0.1f);
  EXPECT_NEAR(damage->damageSplash()->alpha(), 0.8f, 1e-4f);

  // A show while active changes nothing: no second reset.
  crosshair->category(CrosshairCategory::Simple);
  // The call returns the display that is already open; the style set just before survives because
  // no second show event is sent.
  EXPECT_EQ(PanelsManager::ShowUIPanel("PanelHUD"), hud);
  EXPECT_EQ(crosshair->category(), CrosshairCategory::Simple);
  EXPECT_FLOAT_EQ(hud->alpha(), 1.f);

  // Hidden: the hidden indicator stops its icons at once.
  indicator->ShowIndicators({"IconHeadShot"});
  PanelsManager::HideAllUIPanels();
  for (engine::UISprite* s : indicator->sprites()) EXPECT_FALSE(s->sceneObject()->activeSelf());
  // No frames reach the parts while the display is hidden.
  damage->ShowDamage({0, 0, 5}, true, false);
  // The same step that took 0.2 off the splash above must leave it at 1 now.
  Step(0.1f);
  EXPECT_FLOAT_EQ(damage->damageSplash()->alpha(), 1.f);
  // Pushes while hidden stay on the hidden widgets until the next showing resets what it resets.
  crosshair->spread(30.f);
  EXPECT_FLOAT_EQ(crosshair->storedSpread(), 30.f);
  ShowHud();
  // The splash pushed while the display was hidden is cleared by the new showing, unlike the
  // crosshair's spread.
  EXPECT_FALSE(damage->damageSplash()->sceneObject()->activeSelf());
  EXPECT_FLOAT_EQ(crosshair->storedSpread(), 30.f) << "the spread survives a showing";
}

// Follows the notice through a whole countdown, one line past its limit, and a second showing.
TEST_F(PanelHUDHost, TheDisconnectionNoticeCountsDownNewestOnTop) {
  PanelsManager::HideAllUIPanels();
  auto* notice = PanelsManager::ShowUIPanel<PanelDisconnected>();
  ASSERT_NE(notice, nullptr);
  // Each new line has to appear in row 0 and push the earlier ones down, so after the loop row 0
  // reads 1 second and row 4 reads 5.
  for (int n = PanelDisconnected::DISCONNECT_TIME; n >= 1; --n) {
    notice->AddMessage(n);
    EXPECT_EQ(RowText(notice->area(), 0), "System: Disconnected. Exit in " + std::to_string(n) + " seconds.");
  }
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(RowText(notice->area(), row),
              "System: Disconnected. Exit in " + std::to_string(row + 1) + " seconds.");
  // RowText compares the text without its colours; this looks at the label itself, markup
  // included.
  EXPECT_EQ(notice->area()->msgs()[0]->labels().front()->text(),
            "[55FF55]System[-]: [FFFF55]Disconnected. Exit in 1 seconds.[-]");
  EXPECT_EQ(notice->msgs().count(), 5);
  // A sixth line keeps the five newest.
  notice->AddLine(PanelDisconnected::MessageText(0));
  // The line for 5 seconds has dropped out, so rows 0 to 4 now read 0 to 4 seconds.
  EXPECT_EQ(RowText(notice->area(), 0), "System: Disconnected. Exit in 0 seconds.");
  EXPECT_EQ(RowText(notice->area(), 4), "System: Disconnected. Exit in 4 seconds.");
  // Touches reach nothing behind it; shown again it starts empty.
  StepSeconds(0.35f);
  // The hit must be the notice's own root widget, which shows that it takes the touch before
  // anything behind it can.
  engine::UIBoxCollider* hit = engine::UIRoot::Raycast(Pixel({0.f, 0.f}));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->sceneObject(), notice->rootWidget()->sceneObject());
  notice->HidePanel();
  // The player is faded before the second showing, so the last check proves that the notice clears
  // the fade as it opens.
  MakeLocalPlayer()->fadeOut(true);
  PanelsManager::ShowUIPanel<PanelDisconnected>();
  EXPECT_EQ(notice->msgs().count(), 0);
  EXPECT_EQ(RowText(notice->area(), 0), "");
  EXPECT_FALSE(dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)->isFadedOut());
}

}  // namespace
