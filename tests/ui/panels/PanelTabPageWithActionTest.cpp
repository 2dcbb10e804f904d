#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelCellItem.h"
#include "ui/panels/PanelTabActionItem.h"
#include "ui/panels/PanelTabPageWithAction.h"
#include "ui/panels/PanelTabPages.h"
#include "ui/panels/PanelWithCoins.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

using paneltest::PanelsFixture;

namespace {

// Owned or not: the cell's status is ownership alone.
class ItemCell : public PanelCellItem {
 public:
  void RefreshCellItemStatus() override {
    if (meta)
      SetCellItemStatus(meta->IsAvailable() ? CellItemStatus::Available : CellItemStatus::UnAvailable);
  }
};

class ItemsPage : public PanelTabPageWithAction {
 public:
  void OnTabPageInited() override {
    PanelTabPageWithScrollview::OnTabPageInited();
    CreatePanelAction<PanelTabActionItem>(200.f);
    CreateCellDimension(1.f);
  }
  void OnBecomeActive() override {
    PanelTabPageWithScrollview::OnBecomeActive();
    RefreshItemsWithHighlighted(nullptr);
  }
  void RefreshItemsWithHighlighted(const WeaponMeta* item) override {
    PanelTabPageWithAction::RefreshItemsWithHighlighted(item);
    if (item && !item->IsAvailable()) _panelAction->SetItemAsUnAvailable(item);
  }
};

class ItemShop : public PanelWithCoins {
 public:
  void DoInitPanel() override {
    PanelWithCoins::DoInitPanel();
    SetHeaderPanel("Items", nullptr);
    tabs = TransformEx::CreateChild(_root, "T")->sceneObject()->AddComponent<PanelTabPages>();
    tabs->InitPanelTabPages(WidgetEx::ShrinkRect(_rootWidget, 0, 0, 0, _HEADER_HEIGHT),
                            TabButtonsAlignment::Left, 120.f);
    page = tabs->CreateTabPage<ItemsPage>(0, 1, "PanelStyle30", "PanelStyle29", "PanelStyle28Alpha", "",
                                          "Items", 1.f);
    for (const WeaponMeta* meta : WeaponsManager::GetAll([](const WeaponMeta&) { return true; }))
      page->CreateCell<ItemCell>(meta);
  }
  void DoBeforeShown() override {
    PanelWithCoins::DoBeforeShown();
    tabs->ShowFirstTabPage();
  }
  PanelTabPages* tabs = nullptr;
  ItemsPage* page = nullptr;
};

class TabPageWithAction : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    StoreManager::InitStoreManager();
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    for (const char* name : {"UITab", "UIChoose"}) engine::AudioSystem::AddItem(name, name, clip);
    root->sceneObject()->SetActive(false);
    std::vector<WeaponMeta> metas(5);
    for (int i = 0; i < 5; ++i) {
      metas[size_t(i)].name = "Item " + std::to_string(i);
      metas[size_t(i)].category = WeaponCategory::Rifles;
      metas[size_t(i)].subIndex = i;
      metas[size_t(i)].price = i == 0 ? 0 : 100 * i;
    }
    WeaponsManager::InitWeaponsManager(std::move(metas));
  }
  void TearDown() override {
    WeaponsManager::Reset();
    StoreManager::Reset();
    PanelsFixture::TearDown();
    VEStorage::Reset();
  }
  ItemShop* Build() {
    VEConfiguration::ForgetScreenValues();
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer == PanelsManager::PANELS_LAYER_1) PanelsManager::RegisterPanel<ItemShop>(layer);
    });
    auto* shop = PanelsManager::ShowUIPanel<ItemShop>();
    StepSeconds(0.35f);
    return shop;
  }
  static glm::vec3 At(PanelCellItem* cell) { return cell->transform()->position(); }
};

TEST_F(TabPageWithAction, ColumnsFollowTheScreensShape) {
  struct Case {
    int width;
    int columns;
  };
  for (const Case& c : {Case{1024, 3}, Case{1194, 3}, Case{1196, 4}, Case{1366, 4}}) {
    engine::Screen::SetSize(c.width, 768);
    VEConfiguration::ForgetScreenValues();
    EXPECT_EQ(PanelTabPageWithAction::GridColumns(), c.columns) << c.width;
  }
  // Five items in four columns: a row of four, then one at the left under the first.
  engine::Screen::SetSize(1366, 768);
  ItemShop* shop = Build();
  const auto& cells = shop->page->cellItems();
  ASSERT_EQ(cells.size(), 5u);
  for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(At(cells[size_t(i)]).y, At(cells[0]).y) << i;
  EXPECT_GT(At(cells[1]).x, At(cells[0]).x);
  EXPECT_FLOAT_EQ(At(cells[4]).x, At(cells[0]).x);
  EXPECT_LT(At(cells[4]).y, At(cells[0]).y);
  EXPECT_EQ(cells[0]->sceneObject()->GetComponent<engine::Widget>()->width(),
            cells[0]->sceneObject()->GetComponent<engine::Widget>()->height());
}

TEST_F(TabPageWithAction, ACellClickHighlightsOrClearsAndTheBarTakesItsRoomAndGivesItBack) {
  ItemShop* shop = Build();
  ItemsPage* page = shop->page;
  ExpectVisibleWidgetsSized(shop->transform());
  const auto* clip = page->scrollContent()->sceneObject()->GetComponent<engine::UIPanel>();
  const glm::vec2 size = clip->clipSize(), centre = clip->clipCenter();
  auto widget = [](PanelCellItem* cell) { return cell->sceneObject()->GetComponent<engine::Widget>(); };
  const auto& cells = page->cellItems();
  EXPECT_EQ(page->highlighted(), nullptr);
  for (PanelCellItem* cell : cells) EXPECT_FALSE(cell->isHighlight());
  Tap(OffCentre(widget(cells[1])));
  EXPECT_EQ(page->highlighted(), cells[1]->meta);
  EXPECT_TRUE(cells[1]->isHighlight());
  ASSERT_TRUE(page->isActionShown());
  EXPECT_FLOAT_EQ(clip->clipSize().y, size.y - 200.f);
  EXPECT_EQ(page->panelAction()->labelName()->text(), "[55FF55]Item 1[-]");
  // Another cell moves the highlight and keeps the bar.
  Tap(OffCentre(widget(cells[2])));
  EXPECT_FALSE(cells[1]->isHighlight());
  EXPECT_TRUE(page->isActionShown());
  EXPECT_FLOAT_EQ(clip->clipSize().y, size.y - 200.f);
  EXPECT_EQ(page->panelAction()->labelPrice()->text(), "200");
  // The highlighted one clears it and gives the room back.
  Tap(OffCentre(widget(cells[2])));
  EXPECT_EQ(page->highlighted(), nullptr);
  EXPECT_FALSE(page->isActionShown());
  EXPECT_FLOAT_EQ(clip->clipSize().y, size.y);
  EXPECT_FLOAT_EQ(clip->clipCenter().y, centre.y);
  EXPECT_EQ(Played("UIChoose"), 3);
}

TEST_F(TabPageWithAction, ThePriceButtonBuysInOneStoredChangeOrNotAtAll) {
  ItemShop* shop = Build();
  ItemsPage* page = shop->page;
  PanelCellItem* cell = page->cellItems()[3];
  const WeaponMeta* item = cell->meta;
  EXPECT_EQ(cell->cellItemStatus(), CellItemStatus::UnAvailable);
  EXPECT_EQ(page->cellItems()[0]->cellItemStatus(), CellItemStatus::Available);
  page->RefreshItemsWithHighlighted(item);
  engine::UIButton* buy = page->panelAction()->buttonPurchase();
  ASSERT_TRUE(buy->sceneObject()->activeSelf());
  ASSERT_TRUE(StoreManager::CreditCoins(299));
  Tap(OffCentre(WidgetEx::ButtonSprite(buy)));
  EXPECT_EQ(StoreManager::GetCoins(), 299);
  EXPECT_FALSE(item->IsAvailable());
  EXPECT_EQ(Played("UIError"), 1);
  ASSERT_TRUE(StoreManager::CreditCoins(1));
  Tap(OffCentre(WidgetEx::ButtonSprite(buy)));
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_TRUE(item->IsAvailable());
  EXPECT_EQ(shop->labelCoins()->text(), "0");
  EXPECT_EQ(cell->cellItemStatus(), CellItemStatus::Available);
  EXPECT_EQ(page->highlighted(), item);
}

}  // namespace
