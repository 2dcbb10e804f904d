// The death panel: its five one-second counts with the tab sound and its closing, the banner for each
// way of dying with the killer's name escaped, and the row centred on the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "tests/ui/match/MatchHudFixture.h"
#include "ui/match/PanelDead.h"
#include "weapons/WeaponMeta.h"

using hudtest::MatchHudFixture;

namespace {

class PanelDeadTest : public MatchHudFixture {
 protected:
  PanelDead* Show() {
    PanelsManager::HideAllUIPanels();
    return PanelsManager::ShowUIPanel<PanelDead>();
  }
  static bool Shown(const engine::Widget* w) { return w->sceneObject()->activeSelf(); }
};

TEST_F(PanelDeadTest, CountsFiveSecondsWithTheTabSoundAndClosesItself) {
  PanelDead* dead = Show();
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(PanelsManager::GetUIPanel("PanelDead")->sceneObject()->layer(), PanelsManager::PANELS_LAYER_3);
  EXPECT_EQ(dead->labelCountDown()->text(), "5");
  EXPECT_EQ(Played("UITab"), 1);
  std::vector<std::string> seen{"5"};
  for (int frame = 0; frame < 120 && dead->isShown(); ++frame) {
    Frames(1);
    if (dead->isShown() && dead->labelCountDown()->text() != seen.back())
      seen.push_back(dead->labelCountDown()->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(Played("UITab"), 5);
  EXPECT_FALSE(dead->isShown());
}

TEST_F(PanelDeadTest, ClosesAfterExactlyFiveSecondsAndCountsAfreshOnTheNextDeath) {
  PanelDead* dead = Show();
  Seconds(4.95f);
  EXPECT_TRUE(dead->isShown());
  EXPECT_EQ(dead->labelCountDown()->text(), "1");
  Seconds(0.1f);
  EXPECT_FALSE(dead->isShown());
  Show();
  EXPECT_EQ(dead->labelCountDown()->text(), "5");
  Seconds(2.f);
  EXPECT_EQ(dead->labelCountDown()->text(), "3");
  // Hidden early (all panels hidden by a match end): the routine stops with it.
  PanelsManager::HideAllUIPanels();
  Seconds(5.f);
  EXPECT_EQ(dead->labelCountDown()->text(), "3");
}

TEST_F(PanelDeadTest, TheBannerForEachWayOfDying) {
  auto* bob = AddRemote("p2", "[00FF00]Bob[-] the [b]bold", 2);
  bob->skinName = "AGirl";
  bob->_equipedWeapon = 7004;
  auto* ann = AddRemote("p3", "Ann", 2);
  ann->skinName = "NoSuchSkin";
  ann->_equipedWeapon = WeaponsManager::WEAPONS_START_ID;  // the blank weapon: no icon
  local->skinName = "ABoy";

  struct Case {
    const char* killer;
    bool headShot;
    bool icon, name, weapon, mark;
    const char* self;
  };
  const Case cases[] = {
      {"p2", true, true, true, true, true, PanelDead::SELF_TEXT},
      {"p2", false, true, true, true, false, PanelDead::SELF_TEXT},
      {"p3", false, false, true, false, false, PanelDead::SELF_TEXT},
      {"me", false, true, false, false, false, PanelDead::FALL_TEXT},
      {"gone", false, false, false, false, false, PanelDead::DEAD_TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.killer) + (c.headShot ? " head" : ""));
    local->killedByPlayerId = c.killer;
    local->isKilledByHeadShoot = c.headShot;
    PanelDead* dead = Show();
    EXPECT_EQ(Shown(dead->killerIcon()), c.icon);
    EXPECT_EQ(Shown(dead->killerName()), c.name);
    EXPECT_EQ(Shown(dead->killerWeapons()), c.weapon);
    EXPECT_EQ(Shown(dead->killerHeadShot()), c.mark);
    EXPECT_TRUE(Shown(dead->selfName()));
    EXPECT_EQ(dead->selfName()->text(), c.self);

    // The row: left to right in the fixed order, 12 apart, centred on the banner.
    std::vector<const engine::Widget*> row;
    for (const engine::Widget* w :
         std::vector<const engine::Widget*>{dead->killerIcon(), dead->killerName(), dead->killerWeapons(),
                                            dead->killerHeadShot(), dead->selfName()})
      if (Shown(w)) row.push_back(w);
    float left = 0.f, right = 0.f;
    for (size_t i = 0; i < row.size(); ++i) {
      const float x = row[i]->transform()->localPosition().x;
      const float half = float(row[i]->width()) / 2.f;
      if (i == 0) left = x - half;
      if (i > 0) {
        EXPECT_GE(x - half, right + 2.f * PanelBase::_BORDER_GAP - 1.f) << "overlaps the item before";
      }
      right = x + half;
    }
    const float centre = dead->container()->localPosition().x + (left + right) / 2.f;
    EXPECT_NEAR(centre, 0.f, 1.5f) << "centred";
    EXPECT_FLOAT_EQ(dead->container()->localPosition().y, -2.f);
  }
  Seconds(6.f);
}

TEST_F(PanelDeadTest, TheKillersNameIsShownAsTypedInRedAndClampedTo300) {
  auto* bob = AddRemote("p2", "[00FF00]Bob[-]", 2);
  bob->_equipedWeapon = 7004;
  local->killedByPlayerId = "p2";
  PanelDead* dead = Show();
  const std::string text = dead->killerName()->text();
  EXPECT_EQ(text.rfind("[FF5555]", 0), 0u) << text;
  EXPECT_EQ(HexColors::VisibleText(text), "[00FF00]Bob[-]") << "the brackets show; no colour of its own";
  // The weapon's flat icon, 58 high at its own aspect.
  const WeaponMeta& rifle = *WeaponsManager::Get(7004);
  ASSERT_NE(rifle.iconFlat, nullptr);
  EXPECT_EQ(dead->killerWeapons()->height(), 58);
  EXPECT_NEAR(dead->killerWeapons()->width(),
              58.f * float(rifle.iconFlat->width()) / float(rifle.iconFlat->height()), 1.f);

  bob->nickName = std::string(60, 'W');
  dead->HidePanel();
  Show();
  EXPECT_EQ(dead->killerName()->width(), 300);
  EXPECT_EQ(dead->killerName()->overflow(), engine::UILabel::Overflow::ClampContent);
  EXPECT_LE(dead->killerName()->printedSize().x, 300.f);
  // A short name next time resizes freely again.
  bob->nickName = "Bo";
  dead->HidePanel();
  Show();
  EXPECT_LT(dead->killerName()->width(), 100);
}

}  // namespace

namespace {

using hudtest::MatchHudOnMaps;

// The death banner over the drawn map: killed by a head shot (avatar icon, red name shown as typed,
// weapon, mark, "You!"), and fallen out of the world.
TEST_F(MatchHudOnMaps, TheDeathPanelOverAMatchMap) {
  const MapData* map = ShowMap("Dust");
  ASSERT_NE(map, nullptr);
  LookFromSpawn(*map);
  auto* bob = AddRemote("p2", "[00FF00]Bob[-] the sniper", 2);
  bob->skinName = "AGirl";
  bob->_equipedWeapon = 7003;
  local->skinName = "ABoy";
  local->killedByPlayerId = "p2";
  local->isKilledByHeadShoot = true;
  PanelsManager::ShowUIPanel<PanelDead>();
  Frames(8);
  Picture("hud_dead_head_shot.png");
  Seconds(5.f);
  EXPECT_FALSE(PanelsManager::GetUIPanel("PanelDead")->isShown());

  local->killedByPlayerId = "me";
  local->isKilledByHeadShoot = false;
  PanelsManager::ShowUIPanel<PanelDead>();
  Frames(28);  // into the second count
  Picture("hud_dead_fall.png");
}

}  // namespace
