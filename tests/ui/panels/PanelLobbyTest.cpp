/*
 * Drives the front-end screens end to end: a test shows a panel, sends taps and strokes to its
 * widgets, steps simulated time, then checks which panels are up and what was stored, played or
 * drawn. The fixture builds the managers, pools and in-memory preferences before a test body runs
 * and resets them afterwards, because that state is static and would leak into the next test.
 * Pictures go into a temporary gallery folder that the file picker reads and the skin export
 * writes to. Some steps call a panel's handler directly where the input path is not the point.
 */
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/ObjectsPool.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/ControlsManager.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "network/NetworksManager.h"
#include "tests/TempDir.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/FrontEndScreens.h"
#include "ui/panels/PanelCellSkin.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/PanelEULA.h"
#include "ui/panels/PanelFilePicker.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/PanelPrivacyPolicy.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelProfileTab2.h"
#include "ui/panels/PanelProfileTab3.h"
#include "ui/panels/PanelRooms.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelSkinGallery.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkin.h"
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
  // Order matters here: the folders, preferences and storage are set before the managers start,
  // and the screens are registered last, on top of the pools and skins created before them. Put a
  // new manager after whatever it uses.
  void SetUp() override {
    PanelsFixture::SetUp();
    setenv("VE_DATA_DIR", VE_TEST_DATA_DIR, 1);
    // The temporary directories are fixture members, so they are already constructed when this
    // runs. setenv copies the string, and the final 1 replaces a value inherited from the shell or
    // set by the previous test.
    setenv("VE_USER_DIR", user.path().c_str(), 1);
    // A static override, which TearDown resets. With one folder in it, the picker's list and the
    // place an export lands are both predictable.
    PanelSkinGallery::folders = std::vector<std::filesystem::path>{gallery.path()};
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    StoreManager::InitStoreManager();
    engine::AudioClip clip;
    clip.sampleRate = 8000;
    clip.channels = 1;
    // 80000 samples at 8000 per second on one channel make a ten-second clip.
    clip.samples.assign(80000, 1000);
    for (const char* name : {"UITab", "UIChoose"}) engine::AudioSystem::AddItem(name, name, clip);
    root->sceneObject()->SetActive(false);
    // Common parent of the renderer pool, the mobs and the panels built below; the fixture's own
    // root is switched off just before.
    engine::SceneObject* persistent = engine::SceneObject::Create("Persistent");
    engine::Transform* renderers =
        &engine::SceneObject::Create("Renderers", &persistent->transform())->transform();
    ObjectsPool<RendererInstance>::instance().Create(renderers, 256, 64);
    MobsManager::InitMobsManager(&persistent->transform());
    MobSkinsManager::InitMobSkinsForMob("Player");
    MobSkinsManager::InitMobSkinsForMob("Cape");
    ControlsManager::InitControlsManager();
    PanelsManager::InitPanelsManager(&persistent->transform());
    PanelsManager::InitOtherPanels(&FrontEndScreens::RegisterScreens);
    // Can be looked up only after the screens are registered. The first test asserts that it is
    // not null; the others use it without checking.
    lobby = PanelsManager::GetUIPanel<PanelLobby>();
  }
  // The reset order is deliberate to keep: hooks and panel stores go before the base teardown,
  // while the mob, skin and renderer singletons go after it, so they still exist while the base
  // fixture takes its objects down.
  void TearDown() override {
    PanelSkinGallery::folders.reset();
    ControlsManager::Reset();
    // Tests install hooks that capture locals of the test body by reference. Those locals are gone
    // by now, so a hook left in place would write to dead memory when a later panel called it.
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
  // Shows a panel by name and steps 0.35 s so that it is fully open before input is sent. The
  // panels in prevs are the ones its back button returns to. The result is null when the panel is
  // not a T, so a caller naming a T should be sure of the type or assert it.
  template <class T = PanelBase>
  T* ShowFully(const char* name, std::vector<PanelBase*> prevs = {}) {
    auto* panel = dynamic_cast<T*>(PanelsManager::ShowUIPanel(name, prevs));
    StepSeconds(0.35f);
    return panel;
  }
  // An unregistered name counts as not shown instead of crashing the test.
  static bool Shown(const char* name) {
    PanelBase* panel = PanelsManager::GetUIPanel(name);
    return panel && panel->isShown();
  }
  // A rifle that differs from a default WeaponMeta just in its category and fire rate, the two
  // inputs these tests vary or depend on.
  static WeaponMeta Rifle(float fireRate) {
    WeaponMeta meta;
    meta.category = WeaponCategory::Rifles;
    meta.shootSettings.fireRate = fireRate;
    return meta;
  }
  // A picture of that size in the gallery folder.
  std::filesystem::path Picture(const std::string& name, int width, int height) {
    engine::Texture2D image(width, height, {200, 40, 40, 255});
    const std::filesystem::path file = gallery.path() / name;
    // EXPECT and not ASSERT, because ASSERT macros return without a value and so do not compile in
    // a function that returns a path.
    EXPECT_TRUE(image.SavePNG(file));
    return file;
  }
  // Writes count copies of one byte under a picture's name, giving a file that is not a PNG. The
  // stream is a temporary, so it is flushed and closed at the end of that statement and the file
  // is complete on return.
  std::filesystem::path Bytes(const std::string& name, size_t count, char fill) {
    const std::filesystem::path file = gallery.path() / name;
    std::ofstream(file, std::ios::binary) << std::string(count, fill);
    return file;
  }
  static PanelPopupOk* ok() { return PanelsManager::GetUIPanel<PanelPopupOk>(); }
  PanelLobby* lobby = nullptr;
  // GoogleTest builds a new fixture object for each test, so both directories start out fresh and
  // no picture carries over from one test to another.
  TempDir user;
  TempDir gallery;
};

TEST_F(FrontEnd, TheLobbyBarOpensEachScreenAndBackReturns) {
  ASSERT_NE(lobby, nullptr);
  // Collects each value the hook reports, in order, so the end of the test can check both that the
  // blur came on at some point and that it finished off.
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
  // The agreement comes last, so the last blur value recorded comes from returning out of it to
  // the lobby. A screen added to this list has to derive from PanelWithHeader, since the cast
  // below is used without a null check.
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
  // One closing sound for each of the three back taps; opening a screen from the lobby must not
  // add to the count.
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
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  // Text found further in would give npos.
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
  // No time is stepped after the tap: the shown state changes with the click itself, not when an
  // animation ends.
  EXPECT_TRUE(eula->isShown());

  // A region once connected leads on to the room list and its popups; its back returns to the servers.
  EXPECT_NE(PanelsManager::GetUIPanel("PanelFilter"), nullptr);
  EXPECT_NE(PanelsManager::GetUIPanel("PanelPassword"), nullptr);
  ShowFully("PanelServers", {eula});
  // The network layer's callback for opening the room list. Calling it here takes the path that
  // follows a connection without needing a server.
  ASSERT_TRUE(NetworksManager::frontEnd.showRoomsScreen);
  NetworksManager::frontEnd.showRoomsScreen();
  StepSeconds(0.35f);
  ASSERT_TRUE(Shown("PanelRooms"));
  auto* rooms = PanelsManager::GetUIPanel<PanelRooms>();
  ExpectVisibleWidgetsSized(rooms->transform());
  Tap(OffCentre(WidgetEx::ButtonSprite(rooms->buttonPrev())));
  EXPECT_FALSE(rooms->isShown());
  EXPECT_TRUE(servers->isShown());
}

TEST_F(FrontEnd, ThePrivacyPolicyScrollsFromItsTopAndCloses) {
  auto* policy = ShowFully<PanelPrivacyPolicy>("PanelPrivacyPolicy");
  ASSERT_NE(policy, nullptr);
  const std::string text = PanelPrivacyPolicy::TEXT;
  // A prefix check, as in the agreement test: 0 means that the text starts with this sentence.
  EXPECT_EQ(text.rfind("[CCCCCC]Harbrook takes the privacy of our customers and users seriously.", 0), 0u);
  for (const char* heading :
       {"[b][FFFF55]1. How we protect your information[-][/b]", "[b][FFFF55]2. Information security[-][/b]",
        "[b][FFFF55]3. Compliance with laws and law enforcement[-][/b]",
        "[b][FFFF55]4. Changes to our privacy policy[-][/b]", "[b][FFFF55]5. Contact us[-][/b]"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  // The text is taller than the popup: a drag on it scrolls, and the next showing starts at the top.
  EXPECT_GT(policy->label()->height(), 420);
  // Kept from the first showing, before any drag, as the reference for both the scroll and the
  // return to the top.
  const float top = policy->label()->transform()->position().y;
  // The stroke climbs 240 units, from -100 to 140, and the text must follow it upwards. Just 20
  // units are demanded below, which leaves room for how the scroll view settles after release.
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
  // The step from 5 to 10 shots lies above 2.4 and no higher than 2.5, and a positive rate as low
  // as 0.5 still gives 5. NaN is listed because it compares false with everything: a guard written
  // as "rate <= 0" would let it through.
  for (const Case& c : {Case{2.5f, 10}, Case{10.f, 10}, Case{2.4f, 5}, Case{0.5f, 5}, Case{0.f, 0},
                        Case{-3.f, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    const WeaponMeta rifle = Rifle(c.rate);
    EXPECT_EQ(PanelLobby::BurstShots(&rifle), c.shots) << c.rate;
  }
  // A lobby without a weapon passes null here, so that has to mean no shots.
  EXPECT_EQ(PanelLobby::BurstShots(nullptr), 0);
}

TEST_F(FrontEnd, TheIdleShowRunsWithoutARifleAndFiresThroughTheHookWithOne) {
  // No catalogue: the avatar stands, looks around and sneaks, never fires.
  ShowFully("PanelLobby");
  ASSERT_NE(lobby->preview()->player, nullptr);
  EXPECT_EQ(lobby->weapon(), nullptr);
  StepSeconds(12.f);
  EXPECT_EQ(lobby->shotsFired(), 0);
  // Hidden and shown again around the catalogue's set-up: the first showing found no weapon, and
  // the second has to come up with one.
  lobby->HidePanel();

  std::vector<WeaponMeta> metas;
  metas.push_back(Rifle(2.5f));
  WeaponsManager::InitWeaponsManager(std::move(metas));
  int hooked = 0;
  // The counter is captured by reference and must equal the lobby's own count, so each shot has to
  // pass through the hook exactly once.
  PanelLobby::onShoot = [&](MobPlayer*, const WeaponMeta&) { ++hooked; };
  ShowFully("PanelLobby");
  ASSERT_NE(lobby->weapon(), nullptr);
  StepSeconds(14.f);
  // A rate of 2.5 gives bursts of 10, so one full burst within the 14 seconds is enough. It is a
  // lower bound because a second burst may have begun by then.
  EXPECT_GE(lobby->shotsFired(), 10);
  EXPECT_EQ(hooked, lobby->shotsFired());
  // Hidden in a burst, the show stops.
  lobby->HidePanel();
  // Read after hiding, so a shot fired up to that moment is counted and one fired in the next 3
  // seconds would show as a difference.
  const int stopped = lobby->shotsFired();
  StepSeconds(3.f);
  EXPECT_EQ(lobby->shotsFired(), stopped);
}

TEST_F(FrontEnd, EveryScreenRendersAtTheVirtualScreen) {
  // A function-local static opens the window once, and release() gives up ownership so that
  // nothing destroys it at exit. A null result is kept as well, so repeated runs in one process
  // skip without trying again.
  static engine::Window* window =
      engine::Window::Open("screens", 64, 64, true).release();  // kept for the process
  // GTEST_SKIP returns from the test, so a machine without a display reports a skip and not a
  // failure.
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  ASSERT_TRUE(StoreManager::CreditCoins(1250));
  for (const char* name : {"PanelLobby", "PanelEULA", "PanelServers", "PanelProfile", "PanelSettings",
                           "PanelControls", "PanelSignIn", "PanelSignUp", "PanelPrivacyPolicy"}) {
    // Clears the previous screen so that each picture holds one panel, not a stack of them.
    PanelsManager::HideAllUIPanels();
    ASSERT_NE(ShowFully(name), nullptr) << name;
    const std::string file = std::string("screens_") + name + ".png";
    EXPECT_TRUE(RenderToFile(*device, file)) << name;
  }
  PanelsManager::HideAllUIPanels();
  auto* profile = ShowFully<PanelProfile>("PanelProfile");
  // Pages 1 and 2 are the skins and the capes. They need pictures of their own because the loop
  // above captures the profile just as it opens.
  for (int tab : {1, 2}) {
    profile->tabPages()->ShowTabPageIndex(tab);
    StepSeconds(0.1f);
    EXPECT_TRUE(RenderToFile(*device, "screens_PanelProfile_Tab" + std::to_string(tab) + ".png"));
  }
  // Both pictures have to exist before the picker opens for it to list them in the capture.
  Picture("my skin.png", 64, 64);
  Picture("cape.png", 22, 17);
  EXPECT_NE(PanelFilePicker::Pick(nullptr), nullptr);
  StepSeconds(0.35f);
  EXPECT_TRUE(RenderToFile(*device, "screens_PanelFilePicker.png"));
}

TEST_F(FrontEnd, PicturesThatFailTheCheckedPathOrTheSizeRuleAreRefusedAndNeverListed) {
  auto* profile = PanelsManager::GetUIPanel<PanelProfile>();
  PanelProfileTab2* skins = profile->skinsPage();
  PanelProfileTab3* capes = profile->capesPage();
  ASSERT_NE(skins, nullptr);
  // One import attempt: the page that receives the file, the file, and whether it should be taken.
  // The page is held by the base type that the skin and cape pages share, so one loop serves both.
  struct Case {
    PanelProfileTabTextures* page;
    std::filesystem::path file;
    bool accepted;
  };
  // Building this list writes the files, so they all exist before the first import, except
  // gone.png, which is never created. Skins pass at 64x64 and 64x32. Capes go by multiples of
  // 22x17, with width and height free to differ: 22x34 is 1 by 2 and passes, and 176x136 is 8 by 8
  // and passes, while 23 is no multiple of 22 and 198, which is 9 times 22, is too wide.
  const std::vector<Case> cases{
      {skins, Picture("s64.png", 64, 64), true},
      {skins, Picture("s32.png", 64, 32), true},
      {skins, Picture("s48.png", 64, 48), false},
      {skins, Picture("s128.png", 128, 128), false},
      {skins, Bytes("text.png", 300, 'x'), false},
      {skins, Bytes("huge.png", MobSkin::MAX_FILE_BYTES + 10, 0), false},
      {skins, gallery.path() / "gone.png", false},
      {capes, Picture("c44.png", 44, 34), true},
      {capes, Picture("c22.png", 22, 34), true},
      {capes, Picture("c23.png", 23, 17), false},
      {capes, Picture("c198.png", 198, 17), false},
      {capes, Picture("c176.png", 176, 136), true},
  };
  int errors = 0;
  for (const Case& c : cases) {
    // Measured afresh for each case, since accepted pictures stay on the page and the count keeps
    // growing.
    const size_t before = c.page->cellsCustomized().size();
    // Closes the popup left by an earlier refusal; otherwise the check below could pass on the old
    // one.
    ok()->HidePanel();
    c.page->OnLoadTextureFinished(c.file);
    EXPECT_EQ(c.page->cellsCustomized().size(), before + (c.accepted ? 1 : 0)) << c.file;
    if (!c.accepted) {
      ++errors;
      EXPECT_TRUE(ok()->isShown()) << c.file;
      EXPECT_EQ(ok()->parameters.at(0), c.page->RefusalText()) << c.file;
    } else {
      EXPECT_EQ(c.page->highlighted(), c.page->cellsCustomized().back()) << c.file;
    }
  }
  // One error sound per refusal, seven in this list, and none from the accepted imports.
  EXPECT_EQ(Played("UIError"), errors);
  // A cancelled pick changes nothing and says nothing.
  ok()->HidePanel();
  // nullopt is how a cancelled pick arrives, unlike gone.png, which is a path that fails and is
  // reported.
  skins->OnLoadTextureFinished(std::nullopt);
  EXPECT_FALSE(ok()->isShown());
}

TEST_F(FrontEnd, ASkinIsImportedThroughThePickerChosenExportedAndDeleted) {
  auto* profile = PanelsManager::GetUIPanel<PanelProfile>();
  PanelProfileTab2* skins = profile->skinsPage();
  // Written before the picker opens, and the sole picture in the folder at that point, which is
  // why row 0 is the one to tap.
  Picture("mine.png", 64, 64);
  ShowFully("PanelProfile", {lobby});
  profile->tabPages()->ShowTabPageIndex(1);
  StepSeconds(0.1f);
  ExpectVisibleWidgetsSized(skins->transform());
  ASSERT_FALSE(skins->cellsSystem().empty());
  // The stored skin is highlighted: a built-in one offers only the export.
  EXPECT_EQ(skins->highlighted()->mobSkin->skinName, PanelProfile::skinName->Value());
  EXPECT_TRUE(skins->buttonExportSkin()->sceneObject()->activeSelf());
  EXPECT_FALSE(skins->buttonDeleteSkin()->sceneObject()->activeSelf());
  // The add cell opens the picker; its row imports the picture.
  Tap(OffCentre(skins->buttonCreate()));
  auto* picker = PanelsManager::GetUIPanel<PanelFilePicker>();
  ASSERT_TRUE(picker->isShown());
  StepSeconds(0.35f);
  ASSERT_EQ(picker->files().size(), 1u);
  Tap(OffCentre(picker->row(0)));
  EXPECT_FALSE(picker->isShown());
  ASSERT_EQ(skins->cellsCustomized().size(), 1u);
  PanelCellSkin* mine = skins->cellsCustomized().front();
  // Importing also chooses the skin: the stored name changes, and the preview avatar wears the
  // very same texture object, with no further tap.
  EXPECT_EQ(PanelProfile::skinName->Value(), mine->mobSkin->skinName);
  EXPECT_EQ(profile->preview->player->skinTexture(), mine->mobSkin->skin);
  EXPECT_TRUE(skins->buttonDeleteSkin()->sceneObject()->activeSelf());
  // The add cell moved to the second place of the first row.
  EXPECT_GT(skins->buttonCreate()->transform()->position().x, mine->transform()->position().x);
  // The Basic page's frame shows the chosen skin's icon; a stored name no skin has shows the default's.
  ASSERT_NE(mine->mobSkin->icon, nullptr);
  profile->tabPages()->ShowTabPageIndex(0);
  EXPECT_EQ(profile->iconPlayer()->texture(), mine->mobSkin->icon);
  PanelProfile::skinName->Value("no such skin");
  // The name was written straight to the store, bypassing the skins page, so the Basic page has to
  // be refreshed by hand to notice it.
  profile->DoRefreshBasic();
  EXPECT_EQ(profile->iconPlayer()->texture(), MobSkinsManager::GetDefaultSkin("Player")->icon);
  // Puts the imported skin back, so the steps that follow do not start from a name that matches
  // nothing.
  PanelProfile::skinName->Value(mine->mobSkin->skinName);
  profile->tabPages()->ShowTabPageIndex(1);

  // Choosing a built-in skin and exporting it reports where it went.
  PanelCellSkin* builtIn = skins->cellsSystem().front();
  Tap(OffCentre(builtIn->sceneObject()->GetComponent<engine::Widget>()));
  EXPECT_EQ(skins->highlighted(), builtIn);
  Tap(OffCentre(WidgetEx::ButtonSprite(skins->buttonExportSkin())));
  ASSERT_TRUE(ok()->isShown());
  EXPECT_NE(ok()->parameters.at(0).find("Skin saved to"), std::string::npos);
  // The export is named after the mob and the skin, and lands in the gallery folder beside the
  // imported picture.
  EXPECT_TRUE(std::filesystem::exists(gallery.path() / ("Player_" + builtIn->mobSkin->skinName + ".png")));
  ok()->HidePanel();

  // Deleting the user-made skin removes its file and chooses the first built-in skin.
  Tap(OffCentre(mine->sceneObject()->GetComponent<engine::Widget>()));
  // Copied before the deletion, because the stored name then moves on to a built-in skin and the
  // cell that mine points to leaves the page. Do not use mine after the Yes below.
  const std::string removed = PanelProfile::skinName->Value();
  Tap(OffCentre(WidgetEx::ButtonSprite(skins->buttonDeleteSkin())));
  auto* ask = PanelsManager::GetUIPanel<PanelPopupYesNo>();
  ASSERT_TRUE(ask->isShown());
  // The deletion goes through this question. Its handler is called directly, so the popup needs no
  // time to open before it can be answered.
  ask->OnButtonYes();
  EXPECT_TRUE(skins->cellsCustomized().empty());
  EXPECT_EQ(MobSkinsManager::GetSkinFromLocal("Player", removed), nullptr);
  EXPECT_EQ(PanelProfile::skinName->Value(), skins->cellsSystem().front()->mobSkin->skinName);
  StepSeconds(0.1f);
}

TEST_F(FrontEnd, TheWornCapeComesOffOnASecondClick) {
  auto* profile = PanelsManager::GetUIPanel<PanelProfile>();
  PanelProfileTab3* capes = profile->capesPage();
  ShowFully("PanelProfile", {lobby});
  profile->tabPages()->ShowTabPageIndex(2);
  // With fresh preferences a cape is already worn, so the first tap in this test is the second
  // click of the title.
  ASSERT_NE(capes->highlighted(), nullptr);
  engine::Widget* worn = capes->highlighted()->sceneObject()->GetComponent<engine::Widget>();
  Tap(OffCentre(worn));
  EXPECT_EQ(capes->highlighted(), nullptr);
  EXPECT_EQ(PanelProfile::capeName->Value(), "");
  // Taking the cape off sounds like choosing one, and opening the page plays no such sound.
  EXPECT_EQ(Played("UIChoose"), 1);
}

TEST_F(FrontEnd, ControlsAreDraggedScaledClampedSavedAndReset) {
  // Looked up but not shown: it is passed on as the previous panel, and the back button is what
  // should bring it up.
  auto* settings = PanelsManager::GetUIPanel<PanelSettings>();
  auto* controls = ShowFully<PanelControls>("PanelControls", {settings});
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->control(ControlType::RPad), nullptr);  // the look pad is not edited
  ExpectVisibleWidgetsSized(controls->transform());
  engine::UITexture* jump = controls->control(ControlType::Jump);
  // The default rectangle, since nothing is stored yet. The centre check and the reset at the end
  // both compare against it.
  const engine::Rect start = controls->ControlRect(ControlType::Jump);
  // A tap away from the centre selects; the scale buttons show with the name.
  Tap(OffCentre(jump));
  EXPECT_TRUE(controls->isSelected(ControlType::Jump));
  EXPECT_FLOAT_EQ(jump->alpha(), 1.f);
  EXPECT_EQ(controls->labelName()->text(), "Jump Button");
  Tap(OffCentre(WidgetEx::ButtonSprite(controls->buttonScaleIn())));
  EXPECT_EQ(controls->ControlRect(ControlType::Jump).width, 99.f);
  Tap(OffCentre(WidgetEx::ButtonSprite(controls->buttonScaleOut())));
  // Scaling out enlarges, but does not exactly undo scaling in. With a step of 1.1, 99 would
  // become 108.9, and the expected size is the whole number 108.
  EXPECT_EQ(controls->ControlRect(ControlType::Jump).width, 108.f);
  // Scaled down again and again, it stops at the smallest size, still centred where it was.
  for (int i = 0; i < 40; ++i) controls->DoScale(0.9f);
  // Without a lower limit, 40 steps of 0.9 would take 108 down to about 1.6, so the loop is long
  // enough to run into the minimum.
  const engine::Rect small = controls->ControlRect(ControlType::Jump);
  EXPECT_EQ(small.width, float(PanelControls::MIN_SIZE));
  EXPECT_EQ(small.height, float(PanelControls::MIN_SIZE));
  // Scaling works about the centre, not the corner. The tolerance of 1 covers the rounding
  // gathered over the steps.
  EXPECT_NEAR(small.x + small.width / 2.f, start.x + start.width / 2.f, 1.f);
  // A drag moves it by the virtual-screen delta (the display is 1024 x 768 for a 768-high screen, so
  // pixels and units agree here); dragged far off the screen, it stays on it.
  const glm::vec2 from(controls->ControlRect(ControlType::Jump).x + 20.f,
                       controls->ControlRect(ControlType::Jump).y + 20.f);
  // The press lands 20 units in from the control's corner, so the smallest size has to stay above
  // 20 for the stroke to take hold of it. It then moves 60 units to the left.
  Stroke({from, from + glm::vec2(-30.f, 0.f), from + glm::vec2(-60.f, 0.f)});
  EXPECT_NEAR(controls->ControlRect(ControlType::Jump).x, small.x - 60.f, 1.f);
  // Called directly with a move far larger than the screen, so the control should end flush with
  // the right and upper edges, not beyond them.
  controls->DoDrag(ControlType::Jump, {5000.f, 5000.f});
  const engine::Rect screen = VEConfiguration::ScreenRect();
  const engine::Rect corner = controls->ControlRect(ControlType::Jump);
  EXPECT_FLOAT_EQ(corner.x + corner.width, screen.x + screen.width);
  EXPECT_FLOAT_EQ(corner.y + corner.height, screen.y + screen.height);
  // A second tap deselects.
  Tap(OffCentre(jump));
  // This also shows that the stroke did not toggle the selection: had it deselected the control,
  // this tap would have selected it again.
  EXPECT_FALSE(controls->isSelected(ControlType::Jump));
  // Back saves every control.
  Tap(OffCentre(WidgetEx::ButtonSprite(controls->buttonPrev())));
  EXPECT_TRUE(settings->isShown());
  engine::Rect stored;
  // ParseBoundary reports failure through its result, so the rectangle is read only after the
  // assertion has passed.
  ASSERT_TRUE(ControlSetting::ParseBoundary(engine::Prefs::GetString("Control_Jump"), stored));
  EXPECT_EQ(stored.x, corner.x);
  EXPECT_EQ(stored.width, corner.width);
  EXPECT_EQ(engine::Prefs::GetString("Control_RPad"), "");
  // Reset brings the defaults back on screen; back stores them.
  ShowFully("PanelControls", {settings});
  EXPECT_EQ(controls->ControlRect(ControlType::Jump).x, corner.x);
  // On this panel the header's next button is the reset. It changes the controls on screen, and
  // the back button then writes them to the preferences.
  controls->buttonNext()->onClick();
  EXPECT_EQ(controls->ControlRect(ControlType::Jump).width, start.width);
  controls->buttonPrev()->onClick();
  ASSERT_TRUE(ControlSetting::ParseBoundary(engine::Prefs::GetString("Control_Jump"), stored));
  EXPECT_EQ(stored.width, start.width);
}

TEST_F(FrontEnd, AStoredControlOffTheScreenOrOfNoSizeComesBackOnIt) {
  const engine::Rect screen = VEConfiguration::ScreenRect();
  struct Case {
    engine::Rect stored;
  };
  // In turn: far off to the lower left with no size, off to the right at a normal size, larger
  // than the screen so that it has to shrink, and a position that is not a number.
  for (const Case& c : {Case{{-5000.f, -5000.f, 0.f, 0.f}}, Case{{3000.f, 10.f, 110.f, 110.f}},
                        Case{{0.f, 0.f, 1e6f, 1e6f}}, Case{{std::nanf(""), 0.f, 50.f, 50.f}}}) {
    const engine::Rect r = PanelControls::Clamped(c.stored);
    EXPECT_GE(r.width, float(PanelControls::MIN_SIZE));
    EXPECT_GE(r.height, float(PanelControls::MIN_SIZE));
    // Since NaN fails any comparison, this also proves that the NaN position was replaced by a
    // real one.
    EXPECT_GE(r.x, screen.x);
    EXPECT_GE(r.y, screen.y);
    // The small allowance is for float rounding when a position and a size are added.
    EXPECT_LE(r.x + r.width, screen.x + screen.width + 1e-3f);
    EXPECT_LE(r.y + r.height, screen.y + screen.height + 1e-3f);
  }
}

TEST_F(FrontEnd, TheProfilePreviewShowsTheStoredSkinInItsViewportAndADragTurnsIt) {
  auto* profile = PanelsManager::GetUIPanel<PanelProfile>();
  ShowFully("PanelProfile", {lobby});
  PanelPreview* preview = profile->preview;
  ASSERT_NE(preview->player, nullptr);
  const engine::Rect viewport = preview->camera()->rect;
  // Fractions of the screen: the preview takes the left 30 percent, from 10 to 74 percent of the
  // height.
  EXPECT_FLOAT_EQ(viewport.x, 0.f);
  EXPECT_FLOAT_EQ(viewport.y, 0.1f);
  EXPECT_FLOAT_EQ(viewport.width, 0.3f);
  EXPECT_FLOAT_EQ(viewport.height, 0.64f);
  // The mask has exactly one bit set and the avatar is on that layer, so this camera draws the
  // avatar and none of the interface. Moving the avatar to another layer would empty the preview.
  EXPECT_EQ(preview->camera()->cullingMask, 1u << VEConfiguration::LayerPreview);
  EXPECT_EQ(preview->player->sceneObject()->layer(), VEConfiguration::LayerPreview);
  EXPECT_EQ(preview->player->skinTexture(),
            MobSkinsManager::GetSkinFromLocal("Player", PanelProfile::skinName->Value())->skin);
  // The left of the screen has no control: a drag there turns the avatar by minus its horizontal delta.
  const glm::vec3 forward = preview->mobsContainer()->forward();
  Stroke({{-420.f, 0.f}, {-390.f, 0.f}, {-360.f, 0.f}, {-330.f, 0.f}});
  const glm::vec3 turned = preview->mobsContainer()->forward();
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp. The stroke covers 90 units, from -420 to -330, and the expected 90 degrees make
  // that one degree per unit.
  const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(forward, turned), -1.f, 1.f)));
  EXPECT_NEAR(degrees, 90.f, 2.f);
  // A popup hides the preview; closing it gives it back.
  PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{"Hello"});
  // The preview object itself is switched off while the popup is up, so code that runs then should
  // not count on it being active.
  EXPECT_FALSE(preview->sceneObject()->activeSelf());
  ok()->HidePanel();
  EXPECT_TRUE(preview->sceneObject()->activeSelf());
}

}  // namespace
