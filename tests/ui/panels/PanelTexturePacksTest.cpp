/*
 * Drives the texture pack screen through buying a pack, choosing one and leaving, then checks
 * coins, saved ownership, sounds, icons and block materials. Each test starts from reset stores,
 * with the settings panel registered as the place to go back to. Rows are picked by price rather
 * than by name, so the tests depend on no particular pack but the default one.
 */
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelTexturePack.h"
#include "ui/panels/PanelTexturePacks.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/BlocksTexturePack.h"

using paneltest::PanelsFixture;

namespace {

class TexturePacks : public PanelsFixture {
 protected:
  // The order matters: the base fixture brings up the audio system and the root used below, and
  // the stores are in memory and reset before their managers start, so no coins or owned packs
  // carry over from another test. The panels are fetched only after their registration.
  void SetUp() override {
    PanelsFixture::SetUp();
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    BlocksManager::Reset();
    StoreManager::InitStoreManager();
    BlocksManager::InitBlocksManager();
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    for (const char* name : {"UITab", "UIChoose"}) engine::AudioSystem::AddItem(name, name, clip);
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer != PanelsManager::PANELS_LAYER_1) return;
      PanelsManager::RegisterPanel<PanelSettings>(layer);
      PanelsManager::RegisterPanel<PanelTexturePacks>(layer);
    });
    screen = PanelsManager::GetUIPanel<PanelTexturePacks>();
    settings = PanelsManager::GetUIPanel<PanelSettings>();
  }
  void TearDown() override {
    PanelSettings::DoDropStore();
    PanelsFixture::TearDown();
    BlocksManager::Reset();
    StoreManager::Reset();
    VEStorage::Reset();
  }
  // Finds the first row whose pack is free or priced, as asked; a price of zero or less counts as
  // free. The default pack is skipped because it is in use from the start, so tapping it would
  // change nothing. Null means there is no such row, which callers must check.
  PanelTexturePack* Row(bool free) {
    for (PanelTexturePack* row : screen->rows())
      if ((row->pack()->price <= 0) == free && row->pack()->name != BlocksManager::DEFAULT_TEXTURE_PACK)
        return row;
    return nullptr;
  }
  // A row counts only when its widget for owned packs is active and its icon is the enabled one,
  // since an icon under an inactive widget is not seen.
  static int InUse(const PanelTexturePacks* s) {
    int count = 0;
    for (PanelTexturePack* row : s->rows())
      count += row->widgetAvailable()->sceneObject()->activeSelf() &&
               row->spriteStatus()->spriteName() == "IconEnabled";
    return count;
  }
  void OpenFromSettings() {
    // Settings is passed as the previous panel so that the back button has somewhere to return to.
    // The wait is seven frames of 0.05 s, just past the 0.3 s fade.
    PanelsManager::ShowUIPanel<PanelTexturePacks>({settings});
    StepSeconds(0.35f);
  }
  // A touch on the row's name, away from its centre and from the price button.
  static glm::vec2 OnRow(PanelTexturePack* row) {
    auto* w = row->sceneObject()->GetComponent<engine::Widget>();
    return glm::vec2(w->transform()->position()) + glm::vec2(-float(w->width()) / 4.f, 20.f);
  }
  PanelTexturePacks* screen = nullptr;
  PanelSettings* settings = nullptr;
};

TEST_F(TexturePacks, OneRowPerPackAndOnlyTheDefaultInUseAtFirst) {
  ASSERT_EQ(screen->rows().size(), BlocksManager::tps.size());
  OpenFromSettings();
  ExpectVisibleWidgetsSized(screen->transform());
  EXPECT_EQ(InUse(screen), 1);
  for (PanelTexturePack* row : screen->rows()) {
    const bool free = row->pack()->price <= 0;
    if (free) {
      EXPECT_TRUE(row->widgetAvailable()->sceneObject()->activeSelf()) << row->pack()->name;
    }
    EXPECT_NE(row->buttonUnavailable()->sceneObject()->activeSelf(), row->pack()->isAvailable())
        << row->pack()->name;
  }
}

TEST_F(TexturePacks, BuyingNeedsTheWholePriceAndLeavesTheChoiceWhereItWas) {
  PanelTexturePack* row = Row(false);
  ASSERT_NE(row, nullptr);
  const int price = row->pack()->price;
  // One coin short: with a price of 500 the balance is 499, the first press must leave it there,
  // and the coin credited later makes the 500 that the purchase takes down to 0.
  ASSERT_TRUE(StoreManager::CreditCoins(price - 1));
  OpenFromSettings();
  row->buttonUnavailable()->onClick();
  EXPECT_FALSE(row->pack()->isAvailable());
  EXPECT_EQ(StoreManager::GetCoins(), price - 1);
  EXPECT_EQ(Played("UIError"), 1);
  ASSERT_TRUE(StoreManager::CreditCoins(1));
  row->buttonUnavailable()->onClick();
  EXPECT_TRUE(row->pack()->isAvailable());
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_EQ(screen->labelCoins()->text(), "0");
  EXPECT_EQ(engine::Prefs::GetInt("TP_" + row->pack()->id, 0), 1);
  EXPECT_TRUE(row->widgetAvailable()->sceneObject()->activeSelf());
  // Buying does not select: the pack is owned, but the default one stays the chosen value.
  EXPECT_EQ(row->spriteStatus()->spriteName(), "IconDisabled");
  EXPECT_EQ(BlocksManager::texture->Value(), BlocksManager::DEFAULT_TEXTURE_PACK);
}

TEST_F(TexturePacks, ChoosingAnOwnedPackAndLeavingPutsItOnTheBlockMaterials) {
  PanelTexturePack* locked = Row(false);
  PanelTexturePack* free = Row(true);
  ASSERT_NE(free, nullptr);
  OpenFromSettings();
  // A pack not owned does nothing and plays nothing.
  if (locked) {
    Tap(OnRow(locked));
    EXPECT_EQ(Played("UIChoose"), 0);
  }
  Tap(OnRow(free));
  EXPECT_EQ(Played("UIChoose"), 1);
  EXPECT_EQ(BlocksManager::texture->Value(), free->pack()->name);
  EXPECT_EQ(free->spriteStatus()->spriteName(), "IconEnabled");
  EXPECT_EQ(InUse(screen), 1);
  Tap(OnRow(free));  // already in use
  // The first clip is still playing, so a second choice sound would make this 2.
  EXPECT_EQ(Played("UIChoose"), 1);
  Tap(OffCentre(WidgetEx::ButtonSprite(screen->buttonPrev())));
  EXPECT_TRUE(settings->isShown());
  for (const auto& material : BlocksManager::materials)
    EXPECT_EQ(material->mainTexture, free->pack()->texture);
}

TEST_F(TexturePacks, TheScreenRenders) {
  // Opened once per process; release() gives up the unique_ptr's ownership, so nothing destroys
  // the window. A null window skips the test instead of failing it.
  static engine::Window* window = engine::Window::Open("packs", 64, 64, true).release();
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  ASSERT_TRUE(StoreManager::CreditCoins(980));
  OpenFromSettings();
  EXPECT_TRUE(RenderToFile(*device, "screens_PanelTexturePacks.png"));
}

}  // namespace
