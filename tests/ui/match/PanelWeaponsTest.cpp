#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/match/MatchScreensFixture.h"
#include "ui/match/PanelCellEquiped.h"
#include "ui/match/PanelCellItemWeapon.h"
#include "ui/match/PanelTabActionWeapon.h"
#include "ui/match/PanelWeapons.h"
#include "ui/match/PanelWeaponsTab.h"
#include "ui/match/PanelWeaponsTabEquiped.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobPlayer.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsLoadout.h"
#include "weapons/WeaponsManager.h"

namespace {

using matchscreens::MatchScreensFixture;

constexpr int PISTOL = 6001, REVOLVER = 6002, SMG = 7001, RIFLE = 7004, LMG = 8001, KNIFE = 9000;

class PanelWeaponsTest : public MatchScreensFixture {
 protected:
  void SetUp() override {
    MatchScreensFixture::SetUp();
    screen = PanelsManager::GetUIPanel<PanelWeapons>();
  }
  static std::vector<int> Ids() {
    std::vector<int> ids;
    for (const auto& s : PanelWeapons::slots()) ids.push_back(s->equipedWeaponId.Value());
    return ids;
  }
  static void Store(const std::vector<int>& ids) {
    for (size_t i = 0; i < ids.size(); ++i) PanelWeapons::slots()[i]->equipedWeaponId.Value(ids[i]);
  }
  static void Own(int id) { const_cast<WeaponMeta*>(WeaponsManager::Get(id))->PurchaseWeapon(); }
  // Opens the loadout on a tab (0 the slots, 1.. the categories).
  void Open(int tab) {
    ShowFully("PanelWeapons", {PanelsManager::GetUIPanel("PanelLobby")});
    screen->tabPages()->ShowTabPageIndex(tab);
    StepSeconds(0.1f);
  }
  PanelCellItem* Cell(int tab, int id) {
    for (PanelCellItem* cell : screen->categoryPage(tab)->cellItems())
      if (cell->meta && cell->meta->id == id) return cell;
    return nullptr;
  }
  void TapCell(engine::Component* cell) {
    Tap(OffCentre(cell->sceneObject()->GetComponent<engine::Widget>()));
  }
  void TapButton(engine::UIButton* button) { Tap(OffCentre(WidgetEx::ButtonSprite(button))); }
  static engine::UIButton* Shown(PanelTabActionItem* bar) {
    engine::UIButton* shown = nullptr;
    for (engine::UIButton* b : {bar->buttonPurchase(), bar->buttonEquip(), bar->buttonUnEquip()})
      if (b->sceneObject()->activeSelf()) {
        EXPECT_EQ(shown, nullptr) << "one button at a time";
        shown = b;
      }
    return shown;
  }
  static PanelPopupOk* ok() { return PanelsManager::GetUIPanel<PanelPopupOk>(); }
  int HeldWeapon() const {
    MobPlayer* avatar = screen->preview->player;
    return avatar ? avatar->equipedWeapon() : -1;
  }
  PanelWeapons* screen = nullptr;
};

TEST_F(PanelWeaponsTest, AFreshInstallOpensOnTheFirstSlotWithItsWeaponInHand) {
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Ids(), (std::vector<int>{PISTOL, RIFLE, KNIFE, 0, 0, 0}));
  Open(0);
  ExpectVisibleWidgetsSized(screen->transform());
  EXPECT_TRUE(local->isFadedOut());
  PanelWeaponsTabEquiped* page = screen->equipedPage();
  EXPECT_EQ(page->highlighted(), PanelWeapons::slots()[0].get());
  EXPECT_TRUE(page->cellItems()[0]->isHighlight());
  EXPECT_FALSE(page->cellItems()[1]->isHighlight());
  ASSERT_TRUE(page->isActionShown());
  EXPECT_EQ(page->panelAction()->labelName()->text(), "[55FF55]Warden 9[-]");
  EXPECT_EQ(Shown(page->panelAction()), page->panelAction()->buttonUnEquip());
  EXPECT_EQ(HeldWeapon(), PISTOL);
  // Empty slots show the empty look.
  PanelCellEquiped* empty = page->cellItems()[3];
  EXPECT_TRUE(empty->iconSprite()->sceneObject()->activeSelf());
  EXPECT_EQ(empty->iconSprite()->spriteName(), "IconWeaponBlank");
  EXPECT_TRUE(empty->objAvailable()->sceneObject()->activeSelf());
  // A click on an empty slot clears the highlight and the hand; a click on a filled one moves it.
  TapCell(page->cellItems()[1]);
  EXPECT_EQ(page->highlighted(), PanelWeapons::slots()[1].get());
  EXPECT_EQ(HeldWeapon(), RIFLE);
  TapCell(empty);
  EXPECT_EQ(page->highlighted(), nullptr);
  EXPECT_FALSE(page->isActionShown());
  EXPECT_EQ(HeldWeapon(), 0);
  EXPECT_EQ(Played("UIChoose"), 2);
  // Back returns to the lobby.
  TapButton(screen->buttonPrev());
  EXPECT_FALSE(screen->isShown());
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelLobby")->isShown());
}

TEST_F(PanelWeaponsTest, TheLobbysWeaponsButtonOpensTheLoadout) {
  auto* lobby = ShowFully<PanelLobby>("PanelLobby");
  TapButton(lobby->button(0));
  StepSeconds(0.35f);
  EXPECT_FALSE(lobby->isShown());
  EXPECT_TRUE(screen->isShown());
  ASSERT_EQ(screen->prevs.size(), 1u);
  EXPECT_EQ(screen->prevs[0], lobby);
}

TEST_F(PanelWeaponsTest, SlotsFromStoredOrCloudDataKeepOnlyOwnedWeaponsOnce) {
  struct Case {
    std::vector<int> stored;
    std::vector<int> kept;
  };
  const Case cases[] = {
      // A repeat is dropped from the higher slot.
      {{PISTOL, PISTOL, RIFLE, 0, PISTOL, 0}, {PISTOL, 0, RIFLE, 0, 0, 0}},
      // Priced weapons never bought are dropped; free ones stay.
      {{REVOLVER, LMG, KNIFE, 0, 0, 0}, {0, 0, KNIFE, 0, 0, 0}},
      // Unknown ids stay stored but count as empty.
      {{4242, PISTOL, 12345, 0, 0, 0}, {4242, PISTOL, 12345, 0, 0, 0}},
      // A negative id is an empty slot.
      {{-7, PISTOL, 0, 0, 0, 0}, {-7, PISTOL, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Store(c.stored);
    PanelWeapons::ReloadAllWeapons();
    EXPECT_EQ(Ids(), c.kept);
    EXPECT_EQ(WeaponsLoadout::currentSlot(), 0);
  }
  // Bought, a priced weapon stays.
  Own(REVOLVER);
  Store({REVOLVER, PISTOL, 0, 0, 0, 0});
  Open(0);
  EXPECT_EQ(Ids(), (std::vector<int>{REVOLVER, PISTOL, 0, 0, 0, 0}));

  // An unknown id shows as an empty slot and counts as one: with five weapons and an unknown id, a
  // sixth weapon still goes in, into the unknown id's slot.
  Own(SMG);
  Store({PISTOL, RIFLE, KNIFE, REVOLVER, 4242, SMG});
  PanelWeapons::ReloadAllWeapons();
  EXPECT_EQ(PanelWeapons::slots()[4]->meta, nullptr);
  Open(0);
  PanelCellEquiped* unknown = screen->equipedPage()->cellItems()[4];
  EXPECT_EQ(unknown->iconSprite()->spriteName(), "IconWeaponBlank");
  EXPECT_FALSE(unknown->stars()[0]->sceneObject()->activeSelf());
  EXPECT_TRUE(unknown->objAvailable()->sceneObject()->activeSelf());
  const WeaponMeta* smgMeta = WeaponsManager::Get(SMG);
  PanelWeapons::UnequipWeapon(smgMeta);
  EXPECT_TRUE(PanelWeapons::CanEquipWeapon(smgMeta));
  PanelWeapons::EquipWeapon(smgMeta);
  EXPECT_EQ(Ids(), (std::vector<int>{PISTOL, RIFLE, KNIFE, REVOLVER, SMG, 0}));
  // Only unknown ids besides one weapon: that weapon cannot be unequipped.
  Store({4242, PISTOL, 4343, 0, 0, 0});
  EXPECT_FALSE(PanelWeapons::CanUnequipWeapon(WeaponsManager::Get(PISTOL)));
}

TEST_F(PanelWeaponsTest, BuyingTakesThePriceAndTheFlagTogetherOrNothing) {
  ASSERT_TRUE(StoreManager::CreditCoins(399));
  Open(1);
  PanelWeaponsTab* pistols = screen->categoryPage(1);
  ExpectVisibleWidgetsSized(pistols->transform());
  // The pistol is equipped: the page opens on it.
  EXPECT_EQ(pistols->highlighted(), WeaponsManager::Get(PISTOL));
  PanelCellItem* revolver = Cell(1, REVOLVER);
  ASSERT_NE(revolver, nullptr);
  EXPECT_EQ(revolver->cellItemStatus(), CellItemStatus::UnAvailable);
  EXPECT_EQ(revolver->labelPrice()->text(), "400");
  TapCell(revolver);
  PanelTabActionItem* bar = pistols->panelAction();
  ASSERT_EQ(Shown(bar), bar->buttonPurchase());
  EXPECT_EQ(bar->labelPrice()->text(), "400");
  EXPECT_EQ(HeldWeapon(), REVOLVER);
  // One coin short: nothing is bought, the refusal is heard.
  TapButton(bar->buttonPurchase());
  EXPECT_EQ(StoreManager::GetCoins(), 399);
  EXPECT_FALSE(WeaponsManager::Get(REVOLVER)->IsAvailable());
  EXPECT_FALSE((engine::Prefs::GetInt(WeaponMeta::PurchaseKey(REVOLVER), 0) != 0));
  EXPECT_EQ(Played("UIError"), 1);
  EXPECT_EQ(Shown(bar), bar->buttonPurchase());
  // Exactly the price: paid to 0, owned, and the bar now offers to equip it.
  ASSERT_TRUE(StoreManager::CreditCoins(1));
  TapButton(bar->buttonPurchase());
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_TRUE(WeaponsManager::Get(REVOLVER)->IsAvailable());
  EXPECT_TRUE((engine::Prefs::GetInt(WeaponMeta::PurchaseKey(REVOLVER), 0) != 0));
  EXPECT_EQ(screen->labelCoins()->text(), "0");
  EXPECT_EQ(pistols->highlighted(), WeaponsManager::Get(REVOLVER));
  EXPECT_EQ(revolver->cellItemStatus(), CellItemStatus::Available);
  ASSERT_EQ(Shown(bar), bar->buttonEquip());
  // Already owned: a second purchase is refused by the record itself.
  ASSERT_TRUE(StoreManager::CreditCoins(500));
  EXPECT_FALSE(const_cast<WeaponMeta*>(WeaponsManager::Get(REVOLVER))->Purchase());
  EXPECT_EQ(StoreManager::GetCoins(), 500);
  // Equip: the lowest empty slot, and the bar turns to unequip.
  TapButton(bar->buttonEquip());
  EXPECT_EQ(Ids(), (std::vector<int>{PISTOL, RIFLE, KNIFE, REVOLVER, 0, 0}));
  EXPECT_EQ(revolver->cellItemStatus(), CellItemStatus::Equiped);
  EXPECT_EQ(Shown(bar), bar->buttonUnEquip());
  // Unequip on the category page keeps the weapon highlighted with the equip offer.
  TapButton(bar->buttonUnEquip());
  EXPECT_EQ(Ids(), (std::vector<int>{PISTOL, RIFLE, KNIFE, 0, 0, 0}));
  EXPECT_EQ(pistols->highlighted(), WeaponsManager::Get(REVOLVER));
  EXPECT_EQ(Shown(bar), bar->buttonEquip());
  // A second click on the highlighted cell clears the highlight and hides the bar.
  TapCell(revolver);
  EXPECT_EQ(pistols->highlighted(), nullptr);
  EXPECT_FALSE(pistols->isActionShown());
  EXPECT_EQ(HeldWeapon(), 0);
}

TEST_F(PanelWeaponsTest, EquipAndUnequipRefusalsLeaveTheLoadoutAsItWas) {
  Own(SMG);
  Own(REVOLVER);
  Own(LMG);
  // All six filled: equipping is refused with its popup.
  Store({PISTOL, RIFLE, KNIFE, REVOLVER, LMG, 7002});
  Own(7002);
  Open(2);
  PanelWeaponsTab* rifles = screen->categoryPage(2);
  TapCell(Cell(2, SMG));
  PanelTabActionItem* bar = rifles->panelAction();
  ASSERT_EQ(Shown(bar), bar->buttonEquip());
  TapButton(bar->buttonEquip());
  EXPECT_EQ(Played("UIError"), 1);
  ASSERT_TRUE(ok()->isShown());
  EXPECT_EQ(ok()->parameters.at(0), PanelTabActionItem::CANNOT_EQUIP);
  EXPECT_EQ(Ids(), (std::vector<int>{PISTOL, RIFLE, KNIFE, REVOLVER, LMG, 7002}));
  ok()->HidePanel();
  // Slots 3 and 5 empty: the equip fills slot 3.
  Store({PISTOL, RIFLE, KNIFE, 0, LMG, 0});
  rifles->RefreshItemsWithHighlighted(WeaponsManager::Get(SMG));
  TapButton(bar->buttonEquip());
  EXPECT_EQ(Ids(), (std::vector<int>{PISTOL, RIFLE, KNIFE, SMG, LMG, 0}));

  // The only weapon cannot be unequipped.
  Store({0, RIFLE, 0, 0, 0, 0});
  screen->HidePanel();
  Open(0);
  PanelWeaponsTabEquiped* page = screen->equipedPage();
  EXPECT_EQ(page->highlighted(), PanelWeapons::slots()[1].get());
  TapButton(page->panelAction()->buttonUnEquip());
  ASSERT_TRUE(ok()->isShown());
  EXPECT_EQ(ok()->parameters.at(0), PanelTabActionItem::CANNOT_UNEQUIP);
  EXPECT_EQ(Ids(), (std::vector<int>{0, RIFLE, 0, 0, 0, 0}));
  ok()->HidePanel();
  // With two, unequipping on the slots page empties the slot, clears the highlight and the hand.
  Store({PISTOL, RIFLE, 0, 0, 0, 0});
  page->RefreshItemsWithHighlighted(PanelWeapons::slots()[0].get());
  TapButton(page->panelAction()->buttonUnEquip());
  EXPECT_EQ(Ids(), (std::vector<int>{0, RIFLE, 0, 0, 0, 0}));
  EXPECT_EQ(page->highlighted(), nullptr);
  EXPECT_FALSE(page->isActionShown());
  EXPECT_EQ(HeldWeapon(), 0);
  // Slot 0 empty: the next reload still makes it the current slot.
  WeaponsLoadout::currentSlot(1);
  PanelWeapons::ReloadAllWeapons();
  EXPECT_EQ(&PanelWeapons::slot(), PanelWeapons::slots()[0].get());
}

TEST_F(PanelWeaponsTest, ACategoryWithNothingEquippedOpensWithoutHighlight) {
  Open(3);
  PanelWeaponsTab* heavies = screen->categoryPage(3);
  EXPECT_EQ(heavies->highlighted(), nullptr);
  EXPECT_FALSE(heavies->isActionShown());
  EXPECT_EQ(HeldWeapon(), 0);
  for (PanelCellItem* cell : heavies->cellItems()) EXPECT_FALSE(cell->isHighlight());
}

TEST_F(PanelWeaponsTest, StarsQualityRowsAndIconFit) {
  // Stars: rating 0 one star, 2 three, negative none.
  std::array<engine::Widget*, 3> stars{};
  auto* holder = engine::SceneObject::Create("Stars");
  for (auto& s : stars)
    s = engine::SceneObject::Create("S", &holder->transform())->AddComponent<engine::Widget>();
  for (auto [rate, count] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {-1, 0}}) {
    PanelCellItem::ShowStars(stars, rate);
    int shown = 0;
    for (auto* s : stars) shown += s->sceneObject()->activeSelf();
    EXPECT_EQ(shown, count) << rate;
  }
  // A wide icon in a 200 x 200 cell is 176 x 88, a tall one 68 x 136.
  auto* icon = engine::SceneObject::Create("Icon")->AddComponent<engine::Widget>();
  PanelCellItem::FitIcon(icon, 100, 50, 200.f, 200.f);
  EXPECT_EQ(icon->width(), 176);
  EXPECT_EQ(icon->height(), 88);
  PanelCellItem::FitIcon(icon, 50, 100, 200.f, 200.f);
  EXPECT_EQ(icon->width(), 68);
  EXPECT_EQ(icon->height(), 136);
  // The bar shows one row per quality of the weapon, in property order, centred.
  Open(2);
  PanelWeaponsTab* rifles = screen->categoryPage(2);
  rifles->RefreshItemsWithHighlighted(WeaponsManager::Get(RIFLE));
  auto* bar = dynamic_cast<PanelTabActionWeapon*>(rifles->panelAction());
  ASSERT_NE(bar, nullptr);
  const WeaponMeta* rifle = WeaponsManager::Get(RIFLE);
  int rows = 0;
  for (int p = 0; p < PanelTabActionWeapon::PROPERTY_COUNT; ++p)
    rows += bar->propertyRow(WeaponProperty(p))->sceneObject()->activeSelf();
  EXPECT_EQ(size_t(rows), rifle->qualities.size());
  ASSERT_FALSE(rifle->qualities.empty());
  const WeaponProperty first = rifle->qualities.front().property;
  EXPECT_FLOAT_EQ(bar->propertyBar(first)->value(), rifle->qualities.front().value);
}

TEST_F(PanelWeaponsTest, TheLoadoutScreenOverTheHall) {
  ASSERT_TRUE(StoreManager::CreditCoins(1250));
  Own(REVOLVER);
  Open(0);
  if (!RenderOverMap("match_PanelWeapons_Equipped.png")) GTEST_SKIP() << "no OpenGL";
  screen->tabPages()->ShowTabPageIndex(2);
  screen->categoryPage(2)->RefreshItemsWithHighlighted(WeaponsManager::Get(7003));
  StepSeconds(0.1f);
  EXPECT_TRUE(RenderOverMap("match_PanelWeapons_Rifles.png"));
  screen->tabPages()->ShowTabPageIndex(1);
  StepSeconds(0.1f);
  EXPECT_TRUE(RenderOverMap("match_PanelWeapons_Pistols.png"));
}

}  // namespace
