// The weapon shortcuts: switching slots (and the refusals), slots without a weapon record, the
// ammunition box, the refill against the real coin wallet, and the protection bar.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "tests/ui/match/MatchHudFixture.h"
#include "ui/match/HUDShortcuts.h"
#include "ui/match/HUDShortcutsCell.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponSlot.h"

using hudtest::MatchHudFixture;

namespace {

class HUDShortcutsTest : public MatchHudFixture {
 protected:
  void SetUp() override {
    MatchHudFixture::SetUp();
    shortcuts = HUDShortcuts::instance;
    ASSERT_NE(shortcuts, nullptr);
  }
  void ShowHud() {
    PanelsManager::ShowUIPanel("PanelHUD");
    Frames(8);  // faded in
  }
  WeaponSlot& Slot(int i) { return *WeaponsLoadout::slots()[size_t(i)]; }
  HUDShortcutsCell* Cell(int i) { return shortcuts->cells()[size_t(i)]; }
  std::vector<bool> Highlights() {
    std::vector<bool> on;
    for (HUDShortcutsCell* cell : shortcuts->cells()) on.push_back(cell->isHighlight());
    return on;
  }
  bool Shown(const engine::Widget* w) const { return w->sceneObject()->activeSelf(); }
  bool RefillShown() const { return Shown(WidgetEx::ButtonSprite(shortcuts->buttonReload())); }
  HUDShortcuts* shortcuts = nullptr;
};

TEST_F(HUDShortcutsTest, CellsSwitchSlotsAndRefuseTheCurrentOneAndSwitchesDuringAReload) {
  ShowHud();
  ASSERT_TRUE(shortcuts->isVisible()) << "on a match map in team mode";
  ASSERT_EQ(shortcuts->cells().size(), 6u);
  EXPECT_EQ(Highlights(), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_TRUE(Cell(0)->showsWeapon());
  EXPECT_EQ(Cell(0)->background()->spriteName(), "PanelStyle38");
  EXPECT_FALSE(Cell(3)->showsWeapon()) << "an empty slot";
  EXPECT_EQ(Cell(3)->background()->spriteName(), "PanelStyle37");
  EXPECT_EQ(Cell(3)->iconSprite()->spriteName(), "IconWeaponBlank");

  // The rifle's cell, touched.
  Click(Cell(1)->sceneObject()->GetComponent<engine::Widget>());
  EXPECT_EQ(Played("UITab"), 1);
  EXPECT_EQ(WeaponsLoadout::currentSlot(), 1);
  EXPECT_EQ(Highlights(), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(local->equipped, std::vector<int>{7004});

  // The current cell again: refused.
  Click(Cell(1)->sceneObject()->GetComponent<engine::Widget>());
  EXPECT_EQ(Played("UIError"), 1);
  EXPECT_EQ(local->equipped.size(), 1u);

  // During a reload the weapon cannot be switched: refused, nothing changes.
  controller.allowed = false;
  shortcuts->OnCellClicked(Cell(0));
  EXPECT_EQ(Played("UIError"), 2);
  EXPECT_EQ(WeaponsLoadout::currentSlot(), 1);
  EXPECT_EQ(Highlights(), (std::vector<bool>{false, true, false, false, false, false}));
  controller.allowed = true;

  // The knife's cell, then an empty cell: the empty slot takes the default weapon.
  shortcuts->OnCellClicked(Cell(2));
  shortcuts->OnCellClicked(Cell(3));
  EXPECT_EQ(local->equipped, (std::vector<int>{7004, 9000, WeaponsManager::WEAPONS_START_ID}));
  EXPECT_EQ(WeaponsLoadout::currentSlot(), 3);
}

TEST_F(HUDShortcutsTest, AnUnknownOrUnownedWeaponInASlotShowsAndCountsAsItIs) {
  Slot(4).equipedWeaponId.Value(123456);  // no such weapon (a damaged or foreign store)
  Slot(5).equipedWeaponId.Value(6002);    // priced and not bought
  for (const auto& slot : WeaponsLoadout::slots()) slot->ReloadWeaponMeta();
  ASSERT_NE(WeaponsManager::Get(6002), nullptr);
  ASSERT_FALSE(WeaponsManager::Get(6002)->IsAvailable());
  ShowHud();
  EXPECT_FALSE(Cell(4)->showsWeapon()) << "shown as empty";
  EXPECT_EQ(Cell(4)->iconSprite()->spriteName(), "IconWeaponBlank");
  EXPECT_EQ(Cell(4)->background()->spriteName(), "PanelStyle37");
  EXPECT_TRUE(Cell(5)->showsWeapon());
  // The icon keeps the texture's aspect with its longer side 66.24 (rounded).
  const engine::UITexture* icon = Cell(5)->iconTexture();
  EXPECT_EQ(std::max(icon->width(), icon->height()), 66);

  shortcuts->OnCellClicked(Cell(4));
  shortcuts->OnCellClicked(Cell(5));
  EXPECT_EQ(local->equipped,
            (std::vector<int>{WeaponsManager::WEAPONS_START_ID, WeaponsManager::WEAPONS_START_ID}));
  // The unknown slot counts as empty for the ammunition as well: no box.
  WeaponsLoadout::currentSlot(4);
  shortcuts->UpdateBulletsAndClips();
  EXPECT_FALSE(Shown(shortcuts->ammoWidget()));
}

TEST_F(HUDShortcutsTest, HiddenInKnifeModeOnEveryShow) {
  SetRoom(GameMode::Knife);
  ShowHud();
  EXPECT_FALSE(shortcuts->isVisible());
  PanelsManager::HideUIPanel("PanelHUD");
  SetRoom(GameMode::Flag);
  ShowHud();
  EXPECT_TRUE(shortcuts->isVisible());
}

TEST_F(HUDShortcutsTest, TheAmmunitionBoxAndTheRefillButtonFollowTheCurrentSlot) {
  const WeaponMeta& pistol = *WeaponsManager::Get(6001);
  const std::string clip = std::to_string(pistol.shootSettings.bulletsPerClip);
  struct Case {
    int bullets, clips;
    std::string bulletsText, clipsText;
    bool refill;
  };
  const Case cases[] = {
      {5, 2, "[FFFF55]5[-][55FF55]/" + clip + "[-]", "[FFFF55]2[-]", false},
      {0, 2, "[FF5555]0[-][55FF55]/" + clip + "[-]", "[FFFF55]2[-]", false},
      {3, 0, "[FFFF55]3[-][55FF55]/" + clip + "[-]", "[FF5555]0[-]", false},
      {0, 0, "[FF5555]0[-][55FF55]/" + clip + "[-]", "[FF5555]0[-]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullets * 10 + c.clips);
    Slot(0).bulletsLeft = c.bullets;
    Slot(0).clipsLeft = c.clips;
    shortcuts->UpdateBulletsAndClips();
    EXPECT_TRUE(Shown(shortcuts->ammoWidget()));
    EXPECT_EQ(shortcuts->labelBullets()->text(), c.bulletsText);
    EXPECT_EQ(shortcuts->labelClips()->text(), c.clipsText);
    EXPECT_EQ(RefillShown(), c.refill);
  }
  // The knife has no ammunition: the box goes, and the refill button with it.
  WeaponsLoadout::currentSlot(2);
  shortcuts->UpdateBulletsAndClips();
  EXPECT_FALSE(Shown(shortcuts->ammoWidget()));
  EXPECT_FALSE(shortcuts->buttonReload()->sceneObject()->activeInHierarchy());
}

TEST_F(HUDShortcutsTest, TheRefillIsPaidFromTheWalletOrRefusedAndToldSo) {
  ShowHud();
  Slot(0).bulletsLeft = Slot(0).clipsLeft = 0;
  Slot(1).bulletsLeft = 1;  // another slot, partly spent
  Slot(1).clipsLeft = 0;
  shortcuts->UpdateBulletsAndClips();
  ASSERT_TRUE(RefillShown());
  engine::UISprite* button = WidgetEx::ButtonSprite(shortcuts->buttonReload());

  // 19 coins do not pay 20: nothing paid, nothing refilled, and the player is told.
  ASSERT_TRUE(StoreManager::CreditCoins(19));
  Click(button);
  EXPECT_EQ(StoreManager::GetCoins(), 19);
  EXPECT_EQ(Played("UIError"), 1);
  EXPECT_EQ(systemLines, std::vector<std::string>{HUDShortcuts::NO_COINS_TEXT});
  EXPECT_EQ(Slot(0).bulletsLeft, 0);
  EXPECT_EQ(Slot(1).bulletsLeft, 1);

  // 20 coins pay it: every slot is full again, and the balance is stored.
  ASSERT_TRUE(StoreManager::CreditCoins(1));
  Click(button);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_EQ(Played("UIClick"), 1);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Slot(i).bulletsLeft, Slot(i).meta->shootSettings.bulletsPerClip);
    EXPECT_EQ(Slot(i).clipsLeft, Slot(i).meta->shootSettings.maxClipsNum);
  }
  StoreManager::InitStoreManager();  // read back from the store
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  shortcuts->UpdateBulletsAndClips();
  EXPECT_FALSE(RefillShown());

  // With a bullet or a clip left the refill is refused silently and costs nothing.
  ASSERT_TRUE(StoreManager::CreditCoins(50));
  shortcuts->OnButtonReload();
  EXPECT_EQ(StoreManager::GetCoins(), 50);
  EXPECT_EQ(Played("UIError"), 1);
}

TEST_F(HUDShortcutsTest, TheProtectionBarFollowsTheFractionLeft) {
  shortcuts->UpdateProtectedTime(1.f);
  EXPECT_TRUE(Shown(shortcuts->protectedTime()));
  EXPECT_FLOAT_EQ(shortcuts->protectedProgress()->value(), 1.f);
  shortcuts->UpdateProtectedTime(0.25f);
  EXPECT_FLOAT_EQ(shortcuts->protectedProgress()->value(), 0.25f);
  for (float gone : {0.f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    shortcuts->UpdateProtectedTime(1.f);
    shortcuts->UpdateProtectedTime(gone);
    EXPECT_FALSE(Shown(shortcuts->protectedTime())) << gone;
  }
}

}  // namespace

namespace {

using hudtest::MatchHudOnMaps;

// The shortcuts over a drawn match map: right after a spawn (the protection bar half gone, a rifle in
// hand) and with the pistol run dry (the refill button with its price).
TEST_F(MatchHudOnMaps, TheShortcutsOverAMatchMap) {
  const MapData* map = ShowMap("Dust");
  ASSERT_NE(map, nullptr);
  LookFromSpawn(*map);
  local->status = PlayerStatus::Playing;
  local->teamId(2);
  WeaponsLoadout::slots()[4]->equipedWeaponId.Value(123456);  // an id without a weapon: blank
  WeaponsLoadout::slots()[5]->equipedWeaponId.Value(8001);
  MatchRound::serverData().timer.secondsTotal = 300;
  MatchRound::serverData().timer.secondsLeft = 290;
  PanelsManager::ShowUIPanel("PanelHUD");
  Frames(8);
  HUDShortcuts* shortcuts = HUDShortcuts::instance;
  shortcuts->OnCellClicked(shortcuts->cells()[1]);
  WeaponsLoadout::slot().bulletsLeft = 17;
  shortcuts->UpdateBulletsAndClips();
  shortcuts->UpdateProtectedTime(0.5f);
  HUDGame::instance->UpdateHealth();
  HUDGame::instance->UpdateOtherElements();
  Frames(1);
  Picture("hud_shortcuts_protected.png");

  shortcuts->OnCellClicked(shortcuts->cells()[0]);
  WeaponsLoadout::slot().bulletsLeft = 0;
  WeaponsLoadout::slot().clipsLeft = 0;
  shortcuts->UpdateBulletsAndClips();
  shortcuts->UpdateProtectedTime(0.f);
  Frames(1);
  EXPECT_TRUE(shortcuts->buttonReload()->sceneObject()->activeInHierarchy());
  Picture("hud_shortcuts_refill.png");
}

}  // namespace
