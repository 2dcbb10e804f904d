/*
 * Exercises coin screens, tab pages, action bars and configuration rows through small subclasses
 * that record their hooks and callbacks. ScreenBases readies in-memory preferences, storage and
 * the coin store, then registers two panels with PanelsManager before fetching the shop.
 * TabPagesTest builds tab strips inside that shop. Tests tap sprites away from their centres and
 * compare counters, labels and counts of sounds played.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelConfiguration.h"
#include "ui/panels/PanelTabAction.h"
#include "ui/panels/PanelTabPageWithScrollview.h"
#include "ui/panels/PanelTabPages.h"
#include "ui/panels/PanelWithCoins.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using paneltest::PanelsFixture;

namespace {

// A coin screen whose previous button leaves a trace: each run of the header callback appends to
// log.
class ShopScreen : public PanelWithCoins {
 public:
  void DoInitPanel() override {
    PanelWithCoins::DoInitPanel();
    SetHeaderPanel("Shop", [this] { log.push_back("prev"); });
  }
  std::vector<std::string> log;
};

class Opener : public PanelBase {};

// Counts the page hooks. The first two pass on to the base before counting, so the real set-up and
// activation still happen; OnBecomeInactive only counts.
class CountingPage : public PanelTabPageWithScrollview {
 public:
  void OnTabPageInited() override {
    PanelTabPageWithScrollview::OnTabPageInited();
    ++inited;
  }
  void OnBecomeActive() override {
    PanelTabPageWithScrollview::OnBecomeActive();
    ++active;
  }
  void OnBecomeInactive() override { ++inactive; }
  int inited = 0, active = 0, inactive = 0;
};

class Bar : public PanelTabAction {};

class ScreenBases : public PanelsFixture {
 protected:
  // Storage is emptied before the coin store starts, so no test begins with coins left by another.
  void SetUp() override {
    PanelsFixture::SetUp();
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    StoreManager::InitStoreManager();
    engine::AudioClip clip;
    // 80000 samples at 8000 per second on one channel make a 10 second clip, far longer than the
    // 0.35 seconds a test steps.
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    engine::AudioSystem::AddItem("UITab", "UITab", clip);
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer != PanelsManager::PANELS_LAYER_1) return;
      PanelsManager::RegisterPanel<ShopScreen>(layer);
      PanelsManager::RegisterPanel<Opener>(layer);
    });
    shop = PanelsManager::GetUIPanel<ShopScreen>();
  }
  void TearDown() override {
    StoreManager::Reset();
    PanelsFixture::TearDown();
    VEStorage::Reset();
  }
  ShopScreen* shop = nullptr;
};

// The list given to ShowUIPanel names the panel that appears when the previous button closes the
// shop. Closing runs the header callback once and plays UIClose.
TEST_F(ScreenBases, TheHeaderBandButtonsAndBackWithItsAction) {
  EXPECT_EQ(shop->widgetHeader()->height(), PanelWithHeader::_HEADER_HEIGHT);
  // 384 - 42 = 342 is the centre of a band 84 high that touches a screen top at 384.
  EXPECT_FLOAT_EQ(shop->widgetHeader()->transform()->position().y, 384.f - 42.f);
  EXPECT_EQ(shop->labelHeader()->text(), "Shop");
  EXPECT_EQ(WidgetEx::ButtonSprite(shop->buttonPrev())->spriteName(), "PanelStyle7");
  auto* opener = PanelsManager::GetUIPanel<Opener>();
  PanelsManager::ShowUIPanel<ShopScreen>({opener});
  StepSeconds(0.35f);
  ExpectVisibleWidgetsSized(shop->transform());
  // The right button of a coin screen shows the balance and does nothing.
  Tap(OffCentre(WidgetEx::ButtonSprite(shop->buttonNext())));
  EXPECT_TRUE(shop->isShown());
  EXPECT_EQ(Played("UIClick"), 0);
  Tap(OffCentre(WidgetEx::ButtonSprite(shop->buttonPrev())));
  EXPECT_EQ(shop->log, std::vector<std::string>{"prev"});
  EXPECT_FALSE(shop->isShown());
  EXPECT_TRUE(opener->isShown());
  EXPECT_EQ(Played("UIClose"), 1);
}

// The cases share one balance, so their order matters: 301 is more than the 300 held, 0 and -5 are
// refused as prices, 300 empties the balance, and after that even 1 is too much.
TEST_F(ScreenBases, PurchasesPayTheWholePriceOrNothing) {
  ASSERT_TRUE(StoreManager::CreditCoins(300));
  PanelsManager::ShowUIPanel<ShopScreen>();
  EXPECT_EQ(shop->labelCoins()->text(), "300");
  int paid = 0;
  struct Case {
    int price;
    bool pays;
    int left;
  };
  for (const Case& c : {Case{301, false, 300}, Case{0, false, 300}, Case{-5, false, 300}, Case{300, true, 0},
                        Case{1, false, 0}}) {
    // paid grows across the cases; the difference isolates this one. The callback must have run by
    // the time TryToPurchase returns, and not at all when it refuses.
    const int before = paid;
    EXPECT_EQ(shop->TryToPurchase(c.price, [&] { ++paid; }), c.pays) << c.price;
    EXPECT_EQ(paid - before, c.pays ? 1 : 0) << c.price;
    EXPECT_EQ(StoreManager::GetCoins(), c.left) << c.price;
    EXPECT_EQ(shop->labelCoins()->text(), std::to_string(c.left)) << c.price;
  }
}

// pages is filled in tab order and not cleared by MakeTabs, so pages[i] matches tab i for one
// MakeTabs call per test.
class TabPagesTest : public ScreenBases {
 protected:
  PanelTabPages* MakeTabs(TabButtonsAlignment alignment, int total) {
    auto* tabs = TransformEx::CreateChild<PanelTabPages>(shop->root(), "Tabs");
    tabs->InitPanelTabPages({-400, -300, 800, 500}, alignment, 120);
    for (int i = 0; i < total; ++i)
      pages.push_back(tabs->CreateTabPage<CountingPage>(i, total, "PanelStyle30", "PanelStyle29",
                                                        "PanelStyle28Alpha", i % 2 ? "IconProfile" : "",
                                                        "Tab", 1.f));
    return tabs;
  }
  std::vector<CountingPage*> pages;
};

TEST_F(TabPagesTest, TabsSplitTheStripAndShowOnePageAtATime) {
  PanelsManager::ShowUIPanel<ShopScreen>();
  StepSeconds(0.35f);
  PanelTabPages* tabs = MakeTabs(TabButtonsAlignment::Left, 3);
  EXPECT_EQ(tabs->widgetButtons()->width(), 120);
  // The 800 wide box less the 120 strip leaves 680.
  EXPECT_EQ(tabs->widgetBody()->width(), 680);
  EXPECT_EQ(tabs->GetTabPagesCount(), 3);
  for (CountingPage* page : pages) EXPECT_EQ(page->inited, 1);
  tabs->ShowFirstTabPage();
  EXPECT_EQ(tabs->GetActivedTabPageIndex(), 0);
  ExpectVisibleWidgetsSized(tabs->transform());
  // Tab 2 is the lowest of the left strip; touching it off its centre shows its page.
  engine::UISprite* third = WidgetEx::ButtonSprite(
      tabs->widgetButtons()->transform()->GetChild(2)->sceneObject()->GetComponent<engine::UIButton>());
  // The strip runs from y -300 to 200, so three equal tabs are about 167 high. The middle one is
  // centred at -50 and the lowest near -217, so -100 tells them apart.
  EXPECT_LT(third->transform()->position().y, -100.f);
  Tap(OffCentre(third));
  EXPECT_EQ(tabs->GetActivedTabPageIndex(), 2);
  // New pages start shown: the first ShowTabPage already hid page 0 once.
  EXPECT_EQ(pages[0]->inactive, 2);
  EXPECT_EQ(pages[2]->active, 1);
  // Two pages have been shown but one sound played: the tap makes it, ShowFirstTabPage does not.
  EXPECT_EQ(Played("UITab"), 1);
  // The tab of the page shown does nothing.
  Tap(OffCentre(third));
  EXPECT_EQ(pages[2]->active, 1);
  EXPECT_EQ(Played("UITab"), 1);
  tabs->ShowTabPage(nullptr);
  EXPECT_EQ(tabs->GetActivedTabPageIndex(), -1);
}

TEST_F(TabPagesTest, NoTabsAtAllAndAnUnknownAlignmentDoNotFail) {
  auto* tabs = TransformEx::CreateChild<PanelTabPages>(shop->root(), "Tabs");
  tabs->InitPanelTabPages({-400, -300, 800, 500}, TabButtonsAlignment::Top, 80);
  // A total of 0 would divide by zero.
  EXPECT_NE(tabs->CreateTabPage<CountingPage>(0, 0, "PanelStyle19", "PanelStyle29", "", "", "One", 1.f),
            nullptr);
  auto* odd = TransformEx::CreateChild<PanelTabPages>(shop->root(), "Odd");
  // For an alignment it does not know, CreateTabPage returns null instead of a page, so callers
  // must allow for that.
  odd->InitPanelTabPages({-400, -300, 800, 500}, TabButtonsAlignment(7), 80);
  EXPECT_EQ(odd->CreateTabPage<CountingPage>(0, 1, "PanelStyle19", "PanelStyle29", "", "", "One", 1.f),
            nullptr);
  EXPECT_EQ(odd->GetActivedTabPageIndex(), -1);
}

TEST_F(TabPagesTest, AnActionBarTakesItsRoomFromTheStoredBaseOnly) {
  PanelTabPages* tabs = MakeTabs(TabButtonsAlignment::Left, 1);
  CountingPage* page = pages[0];
  auto* clip = page->scrollContent()->sceneObject()->GetComponent<engine::UIPanel>();
  // Taken before the bar exists. The last checks compare with these exactly, so hiding must go
  // back to stored values and not add the room again.
  const glm::vec2 centre = clip->clipCenter(), size = clip->clipSize();
  const glm::vec2 background = page->spriteBackground()->size();
  auto* bar = TransformEx::CreateChild<Bar>(page->transform(), "A");
  bar->InitPanelAction(20, WidgetEx::ShrinkBottom(page->spriteBackground(), 0, 0, 0, 100));
  // Shown twice in a row (a double show) still gives the room once; hiding restores the base.
  for (int twice = 0; twice < 2; ++twice) page->ShrinkScrollviewByAction(*bar, true);
  EXPECT_FLOAT_EQ(clip->clipSize().y, size.y - 100.f);
  // The lower edge rises by 100 while the upper edge stays, so the centre moves up by half of
  // that. Shrinking the current size on each call would have taken 200.
  EXPECT_FLOAT_EQ(clip->clipCenter().y, centre.y + 50.f);
  EXPECT_FLOAT_EQ(page->spriteBackground()->size().y, background.y - 100.f);
  for (int twice = 0; twice < 2; ++twice) page->ShrinkScrollviewByAction(*bar, false);
  EXPECT_EQ(clip->clipSize(), size);
  EXPECT_EQ(clip->clipCenter(), centre);
  EXPECT_EQ(page->spriteBackground()->size(), background);
  (void)tabs;
}

TEST_F(ScreenBases, ConfigurationRowsStackAndSpriteTogglesFlip) {
  auto* config = TransformEx::CreateChild<PanelConfiguration>(shop->root(), "Config");
  config->InitPanelConfiguration({-400, -300, 800, 600});
  engine::Widget* first = config->CreateProperty("Name:");
  engine::Widget* second = config->CreateProperty();
  EXPECT_EQ(first->height(), PanelConfiguration::ROW_HEIGHT);
  EXPECT_FLOAT_EQ(first->transform()->position().y - second->transform()->position().y, 86.f);
  // The box reaches up to y 300. The first row is centred 43 below that, at 257, and the second 86
  // lower, at 171.
  EXPECT_FLOAT_EQ(first->transform()->position().y, 300.f - 43.f);
  std::vector<bool> told;
  engine::UISprite* toggle = config->DoCreateSpriteToggle(second, [&](bool on) { told.push_back(on); });
  int refreshed = 0;
  config->RegisterRefreshAction([&] { ++refreshed; });
  PanelsManager::ShowUIPanel<ShopScreen>();
  StepSeconds(0.35f);
  ExpectVisibleWidgetsSized(config->transform());
  Tap(OffCentre(toggle));
  Tap(OffCentre(toggle));
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_EQ(toggle->spriteName(), "RadioOff");
  EXPECT_EQ(Played("UITab"), 2);
  config->DoRefreshConfigurations();
  // One run in total: registering the action, showing the screen and tapping the toggle do not
  // call it.
  EXPECT_EQ(refreshed, 1);
}

}  // namespace
