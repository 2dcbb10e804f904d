/*
 * Drives the profile page through PanelsManager, with preferences kept in memory and a plain
 * string as the cloud session. Two pieces of static state steer it: the page's stored values such
 * as nickName, and VECloud::sessionToken, which moves the page between its no-network and
 * not-linked groups. The tests fill these before ShowUIPanel, since showing copies the stored name
 * into the input, and then check what is stored or shown after a submit, a hide or a refresh.
 */
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "frame/cloud/VECloud.h"
#include "frame/settings/VEStorage.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelSignIn.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Prefs;
using paneltest::PanelsFixture;

namespace {

class ProfileScreen : public PanelsFixture {
 protected:
  // Preferences switch to memory before the page is registered, so a test does not depend on
  // values saved earlier. The callback registers just PanelProfile; a test that needs a further
  // panel registers it itself.
  void SetUp() override {
    PanelsFixture::SetUp();
    Prefs::OpenInMemory();
    VEStorage::Reset();
    VECloud::sessionToken.reset();
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer == PanelsManager::PANELS_LAYER_1) PanelsManager::RegisterPanel<PanelProfile>(layer);
    });
    screen = PanelsManager::GetUIPanel<PanelProfile>();
  }
  // The stored values and the token are static and outlive the fixture, so they are dropped here
  // for the next test.
  void TearDown() override {
    PanelsFixture::TearDown();
    PanelProfile::DoDropStore();
    VECloud::sessionToken.reset();
    VEStorage::Reset();
  }
  static bool Active(engine::Widget* widget) { return widget->sceneObject()->activeSelf(); }

  PanelProfile* screen = nullptr;
};

}  // namespace

TEST_F(ProfileScreen, ShowsTheStoreAndOnlyTheNetworkErrorWhileOffline) {
  ASSERT_NE(screen, nullptr);
  PanelProfile::nickName->Value("[FF0000]Ada");
  PanelProfile::kills->Value(12);
  PanelProfile::loses->Value(3);
  PanelsManager::ShowUIPanel<PanelProfile>();
  EXPECT_EQ(screen->inputName()->value(), "[FF0000]Ada");
  EXPECT_EQ(screen->inputName()->characterLimit(), PanelProfile::NICKNAME_LIMIT);
  EXPECT_EQ(screen->labelKills()->text(), "12");
  // This counter is not set by the test, so an unset value must read as zero and not as blank.
  EXPECT_EQ(screen->labelBeKills()->text(), "0");
  EXPECT_EQ(screen->labelLoses()->text(), "3");
  EXPECT_TRUE(Active(screen->widgetNoNetwork()));
  EXPECT_FALSE(Active(screen->widgetLinked()));
  EXPECT_FALSE(Active(screen->widgetNotLinked()));

  // Setting the token is the only change between the two groups of checks; the page follows it
  // once DoRefreshBasic runs.
  VECloud::sessionToken = "ticket";  // a device login answered
  screen->DoRefreshBasic();
  EXPECT_FALSE(Active(screen->widgetNoNetwork()));
  EXPECT_TRUE(Active(screen->widgetNotLinked()));
  EXPECT_FALSE(Active(screen->widgetLinked()));
}

TEST_F(ProfileScreen, LeavingThePageStoresATypedNicknameButNeverAnEmptyOne) {
  PanelProfile::nickName->Value("Ada");
  PanelsManager::ShowUIPanel<PanelProfile>();
  screen->inputName()->SetValue("");
  // Hiding is what saves the input. An empty one is dropped, so Ada stays stored.
  screen->HidePanel();
  EXPECT_EQ(PanelProfile::nickName->Value(), "Ada");

  PanelsManager::ShowUIPanel<PanelProfile>();
  EXPECT_EQ(screen->inputName()->value(), "Ada");  // the stored name again
  screen->inputName()->SetValue("Grace");
  screen->HidePanel();
  EXPECT_EQ(PanelProfile::nickName->Value(), "Grace");
  // Reads the preference by its key, so a name kept only in the field object would fail here.
  EXPECT_EQ(Prefs::GetString("ProfileNickName"), "Grace");

  PanelsManager::ShowUIPanel<PanelProfile>();
  screen->inputName()->SetValue("Linus");
  // Submitting stores at once, while the page is still open.
  screen->inputName()->Submit();
  EXPECT_EQ(PanelProfile::nickName->Value(), "Linus");
}

TEST_F(ProfileScreen, EveryShownWidgetHasASizeAndTheSyncButtonsTakeTouchesOffTheirCentre) {
  VECloud::sessionToken = "ticket";
  PanelsManager::ShowUIPanel<PanelProfile>();
  StepSeconds(0.35f);
  ExpectVisibleWidgetsSized(screen->transform());
  // The import button of the not-linked group: its upper right quarter.
  engine::Transform* group = screen->widgetNotLinked()->transform();
  engine::UIButton* import = nullptr;
  // There is no break, so with several buttons in the group the last one wins, and that is the
  // import button.
  for (int i = 0; i < group->childCount(); ++i)
    if (auto* b = group->GetChild(i)->sceneObject()->GetComponent<engine::UIButton>()) import = b;
  ASSERT_NE(import, nullptr);
  Tap(OffCentre(WidgetEx::ButtonSprite(import)));
  EXPECT_EQ(Played("UIWarning"), 1);
  EXPECT_NE(PanelsManager::GetUIPanel<PanelPopupYesNo>(), nullptr);
  EXPECT_TRUE(PanelsManager::GetUIPanel<PanelPopupYesNo>()->isShown());
}

TEST_F(ProfileScreen, AnImportRefreshesThePageAndTheOldNicknameIsNotStoredOverTheLoadedOne) {
  PanelsManager::InitOtherPanels([](int layer) {
    if (layer == PanelsManager::PANELS_LAYER_2) PanelsManager::RegisterPanel<PanelSignIn>(layer);
  });
  PanelProfile::nickName->Value("Ada");
  VECloud::sessionToken = "ticket";
  PanelsManager::ShowUIPanel<PanelProfile>();
  EXPECT_EQ(screen->inputName()->value(), "Ada");
  // The Yes of the import question opens the sign-in with the page refresh as its success action.
  PanelPopupYesNo* ask = nullptr;
  engine::Transform* group = screen->widgetNotLinked()->transform();
  // Walks back from the last child, where the import button sits, and stops at the first click
  // that brings up the question.
  for (int i = group->childCount() - 1; i >= 0 && !ask; --i)
    if (auto* b = group->GetChild(i)->sceneObject()->GetComponent<engine::UIButton>()) {
      b->onClick();
      ask = PanelsManager::GetUIPanel<PanelPopupYesNo>();
    }
  ASSERT_NE(ask, nullptr);
  ask->OnButtonYes();
  auto* signIn = PanelsManager::GetUIPanel<PanelSignIn>();
  ASSERT_NE(signIn, nullptr);
  ASSERT_TRUE(signIn->onSuccess);
  // No sign-in runs here. The store changes first and the callback fires second, because the
  // refresh reads the store.
  PanelProfile::nickName->Value("FromCloud");  // what a sign-in loads
  signIn->onSuccess();
  EXPECT_EQ(screen->inputName()->value(), "FromCloud");
  // Even without the refresh, closing the page keeps a loaded name over the one shown before.
  PanelProfile::nickName->Value("Later");
  // The input still holds FromCloud while the store says Later. An input nobody edited must not be
  // written back, or hiding would undo the load.
  screen->HidePanel();
  EXPECT_EQ(PanelProfile::nickName->Value(), "Later");
}
