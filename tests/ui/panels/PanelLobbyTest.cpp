#include <stdlib.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "frame/ObjectsPool.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/FrontEndScreens.h"
#include "ui/panels/PanelEULA.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelPrivacyPolicy.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"
#include "world/RendererInstance.h"

using paneltest::PanelsFixture;

namespace {

// Every front-end screen registered as at start-up, with the avatar pools and built-in skins.
class FrontEnd : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    StoreManager::InitStoreManager();
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 1;
    clip.samples.assign(80000, 1000);
    for (const char* name : {"UITab", "UIChoose"}) engine::AudioSystem::AddItem(name, name, clip);
    root->sceneObject()->SetActive(false);
    engine::SceneObject* persistent = engine::SceneObject::Create("Persistent");
    engine::Transform* renderers =
        &engine::SceneObject::Create("Renderers", &persistent->transform())->transform();
    ObjectsPool<RendererInstance>::instance().Create(renderers, 256, 64);
    MobsManager::InitMobsManager(&persistent->transform());
    PanelsManager::InitPanelsManager(&persistent->transform());
    PanelsManager::InitOtherPanels(&FrontEndScreens::RegisterScreens);
    lobby = PanelsManager::GetUIPanel<PanelLobby>();
  }
  void TearDown() override {
    PanelLobby::ResetHooks();
    PanelSettings::DoDropStore();
    PanelProfile::DoDropStore();
    WeaponsManager::Reset();
    PanelsFixture::TearDown();
    MobsManager::Reset();
    MobSkinsManager::Reset();
    ObjectsPool<RendererInstance>::ResetInstance();
    StoreManager::Reset();
    VEStorage::Reset();
  }
  template <class T = PanelBase>
  T* ShowFully(const char* name, std::vector<PanelBase*> prevs = {}) {
    auto* panel = dynamic_cast<T*>(PanelsManager::ShowUIPanel(name, prevs));
    StepSeconds(0.35f);
    return panel;
  }
  static bool Shown(const char* name) {
    PanelBase* panel = PanelsManager::GetUIPanel(name);
    return panel && panel->isShown();
  }
  static WeaponMeta Rifle(float fireRate) {
    WeaponMeta meta;
    meta.category = WeaponCategory::Rifles;
    meta.shootSettings.fireRate = fireRate;
    return meta;
  }
  PanelLobby* lobby = nullptr;
};

TEST_F(FrontEnd, TheLobbyBarOpensEachScreenAndBackReturns) {
  ASSERT_NE(lobby, nullptr);
  std::vector<bool> blur;
  PanelLobby::onBlurChanged = [&](bool on) { blur.push_back(on); };
  ShowFully("PanelLobby");
  ExpectVisibleWidgetsSized(lobby->transform());
  // "Start" stands 12 higher than its neighbours.
  EXPECT_EQ(WidgetEx::ButtonSprite(lobby->button(1))->height(),
            WidgetEx::ButtonSprite(lobby->button(0))->height() + 12);
  struct Case {
    int button;
    const char* screen;
  };
  for (const Case& c : {Case{2, "PanelProfile"}, Case{3, "PanelSettings"}, Case{1, "PanelEULA"}}) {
    Tap(OffCentre(WidgetEx::ButtonSprite(lobby->button(c.button))));
    StepSeconds(0.35f);
    EXPECT_FALSE(lobby->isShown()) << c.screen;
    ASSERT_TRUE(Shown(c.screen)) << c.screen;
    auto* screen = dynamic_cast<PanelWithHeader*>(PanelsManager::GetUIPanel(c.screen));
    ExpectVisibleWidgetsSized(screen->transform());
    Tap(OffCentre(WidgetEx::ButtonSprite(screen->buttonPrev())));
    StepSeconds(0.35f);
    EXPECT_FALSE(Shown(c.screen)) << c.screen;
    EXPECT_TRUE(lobby->isShown()) << c.screen;
  }
  EXPECT_EQ(Played("UIClose"), 3);
  // The agreement blurs the lobby camera; the lobby clears it whenever it shows.
  ASSERT_FALSE(blur.empty());
  EXPECT_FALSE(blur.back());
  EXPECT_NE(std::find(blur.begin(), blur.end(), true), blur.end());
  // No loadout screen yet: the lobby stays.
  Tap(OffCentre(WidgetEx::ButtonSprite(lobby->button(0))));
  EXPECT_TRUE(lobby->isShown());
}

TEST_F(FrontEnd, TheAgreementLeadsToTheServersAndTheirBackReturnsToIt) {
  auto* eula = ShowFully<PanelEULA>("PanelEULA", {lobby});
  EXPECT_EQ(eula->labelHeader()->text(), "EULA");
  EXPECT_EQ(std::string(PanelEULA::TEXT)
                .rfind("You understand that by playing the game, you may encounter dialogue or "
                       "nickname from other players",
                       0),
            0u);
  Tap(OffCentre(WidgetEx::ButtonSprite(eula->buttonNext())));
  StepSeconds(0.35f);
  EXPECT_FALSE(eula->isShown());
  ASSERT_TRUE(Shown("PanelServers"));
  auto* servers = PanelsManager::GetUIPanel<PanelServers>();
  ExpectVisibleWidgetsSized(servers->transform());
  Tap(OffCentre(WidgetEx::ButtonSprite(servers->backButton())));
  EXPECT_TRUE(eula->isShown());
}

TEST_F(FrontEnd, ThePrivacyPolicyScrollsFromItsTopAndCloses) {
  auto* policy = ShowFully<PanelPrivacyPolicy>("PanelPrivacyPolicy");
  ASSERT_NE(policy, nullptr);
  const std::string text = PanelPrivacyPolicy::TEXT;
  EXPECT_EQ(text.rfind("[CCCCCC]Harbrook takes the privacy of our customers and users seriously.", 0), 0u);
  for (const char* heading :
       {"[b][FFFF55]1. How we protect your information[-][/b]", "[b][FFFF55]2. Information security[-][/b]",
        "[b][FFFF55]3. Compliance with laws and law enforcement[-][/b]",
        "[b][FFFF55]4. Changes to our privacy policy[-][/b]", "[b][FFFF55]5. Contact us[-][/b]"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  // The text is taller than the popup: a drag on it scrolls, and the next showing starts at the top.
  EXPECT_GT(policy->label()->height(), 420);
  const float top = policy->label()->transform()->position().y;
  Stroke({{0.f, -100.f}, {0.f, -20.f}, {0.f, 60.f}, {0.f, 140.f}});
  StepSeconds(3.f);  // the fling has come to rest
  EXPECT_GT(policy->label()->transform()->position().y, top + 20.f);
  Tap(OffCentre(WidgetEx::ButtonSprite(policy->buttonOk())));
  EXPECT_FALSE(policy->isShown());
  ShowFully("PanelPrivacyPolicy");
  EXPECT_FLOAT_EQ(policy->label()->transform()->position().y, top);
}

TEST_F(FrontEnd, BurstsFollowTheFireRateAndAWeaponThatCannotFireGivesNone) {
  struct Case {
    float rate;
    int shots;
  };
  for (const Case& c : {Case{2.5f, 10}, Case{10.f, 10}, Case{2.4f, 5}, Case{0.5f, 5}, Case{0.f, 0},
                        Case{-3.f, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    const WeaponMeta rifle = Rifle(c.rate);
    EXPECT_EQ(PanelLobby::BurstShots(&rifle), c.shots) << c.rate;
  }
  EXPECT_EQ(PanelLobby::BurstShots(nullptr), 0);
}

TEST_F(FrontEnd, TheIdleShowRunsWithoutARifleAndFiresThroughTheHookWithOne) {
  // No catalogue: the avatar stands, looks around and sneaks, never fires.
  ShowFully("PanelLobby");
  ASSERT_NE(lobby->preview()->player, nullptr);
  EXPECT_EQ(lobby->weapon(), nullptr);
  StepSeconds(12.f);
  EXPECT_EQ(lobby->shotsFired(), 0);
  lobby->HidePanel();

  std::vector<WeaponMeta> metas;
  metas.push_back(Rifle(2.5f));
  WeaponsManager::InitWeaponsManager(std::move(metas));
  int hooked = 0;
  PanelLobby::onShoot = [&](MobPlayer*, const WeaponMeta&) { ++hooked; };
  ShowFully("PanelLobby");
  ASSERT_NE(lobby->weapon(), nullptr);
  StepSeconds(14.f);
  EXPECT_GE(lobby->shotsFired(), 10);
  EXPECT_EQ(hooked, lobby->shotsFired());
  // Hidden in a burst, the show stops.
  lobby->HidePanel();
  const int stopped = lobby->shotsFired();
  StepSeconds(3.f);
  EXPECT_EQ(lobby->shotsFired(), stopped);
}

TEST_F(FrontEnd, EveryScreenRendersAtTheVirtualScreen) {
  static engine::Window* window =
      engine::Window::Open("screens", 64, 64, true).release();  // kept for the process
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  ASSERT_TRUE(StoreManager::CreditCoins(1250));
  for (const char* name : {"PanelLobby", "PanelEULA", "PanelServers", "PanelProfile", "PanelSettings",
                           "PanelSignIn", "PanelSignUp", "PanelPrivacyPolicy"}) {
    PanelsManager::HideAllUIPanels();
    ASSERT_NE(ShowFully(name), nullptr) << name;
    const std::string file = std::string("screens_") + name + ".png";
    EXPECT_TRUE(RenderToFile(*device, file)) << name;
  }
}

}  // namespace
