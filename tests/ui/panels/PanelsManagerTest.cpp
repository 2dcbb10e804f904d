/*
 * Checks how panels are registered on layers, shown, faded, hidden and reopened, and how overlays
 * affect the screen beneath them. Small panel classes stand for real screens, and one of them
 * counts its hooks so that the tests can see when the manager calls them. Time moves only when a
 * test steps it, in frames of 0.05 s, so a fade can be inspected before it starts, halfway and
 * after its end. The loading screen exists as soon as the manager is set up; the other panels need
 * InitOthers first.
 */
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelProgress.h"
#include "ui/panels/PanelsManager.h"

using paneltest::PanelsFixture;

namespace {

// A screen that counts its hooks and keeps a preview whose visibility the overlays switch.
class PanelProfile : public PanelBase {
 public:
  // Plain counters, never reset: a test compares running totals, which include the calls made
  // during registration.
  int inits = 0, beforeShown = 0, afterShown = 0, enables = 0, disables = 0;
  bool previewVisible = true;
  void DoInitPanel() override {
    PanelBase::DoInitPanel();
    ++inits;
  }
  void DoBeforeShown() override { ++beforeShown; }
  void DoAfterShown() override { ++afterShown; }
  void DoWhenEnable() override { ++enables; }
  void DoWhenDisable() override { ++disables; }
  void SetPreviewModelVisibility(bool visible) override { previewVisible = visible; }
};

// These add nothing to the base panel; they exist because panels are registered and looked up by
// class name.
class PanelLobby : public PanelBase {};
class PanelSignIn : public PanelBase {};

class Panels : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    root->sceneObject()->SetActive(false);  // the fixture's own layer is not used here
    persistent = engine::SceneObject::Create("Persistent");
    PanelsManager::InitPanelsManager(&persistent->transform());
  }
  // Kept out of SetUp so that a test can look at the manager while only the loading screen is
  // registered. The callback is handed a layer number and must pick its panels by it. The two
  // pointers stay null until this has run.
  void InitOthers() {
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer == PanelsManager::PANELS_LAYER_1) {
        PanelsManager::RegisterPanel<PanelLobby>(layer);
        PanelsManager::RegisterPanel<PanelProfile>(layer);
      }
      if (layer == PanelsManager::PANELS_LAYER_2) PanelsManager::RegisterPanel<PanelSignIn>(layer);
    });
    profile = PanelsManager::GetUIPanel<PanelProfile>();
    lobby = PanelsManager::GetUIPanel<PanelLobby>();
  }
  engine::SceneObject* persistent = nullptr;
  PanelProfile* profile = nullptr;
  PanelLobby* lobby = nullptr;
};

}  // namespace

TEST_F(Panels, LayersAndRegistrationOrder) {
  engine::SceneObject* uiPanels = persistent->FindChild("UIPanels");
  ASSERT_NE(uiPanels, nullptr);
  ASSERT_EQ(uiPanels->childCount(), 5);
  // For i = 2 this expects the name "Panels_Layer2", object layer 22 and root depth 3, so a higher
  // layer also has the higher depth.
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject* layer = uiPanels->GetChild(i);
    EXPECT_EQ(layer->name(), "Panels_Layer" + std::to_string(i));
    EXPECT_EQ(layer->layer(), 20 + i);
    EXPECT_EQ(layer->GetComponent<engine::UIRoot>()->depth(), i + 1);
    EXPECT_EQ(PanelsManager::GetContainer(20 + i), &layer->transform());
  }
  EXPECT_EQ(PanelsManager::PanelNames(), std::vector<std::string>{"PanelProgress"});
  EXPECT_EQ(PanelsManager::GetUIPanel("PanelPopupOk"), nullptr) << "only the loading screen before the rest";
  EXPECT_NE(PanelsManager::GetUIPanel<PanelProgress>(), nullptr);

  InitOthers();
  // Names come in order of registration: the loading screen, then this test's panels layer by
  // layer, then the built-in popups and covers.
  EXPECT_EQ(PanelsManager::PanelNames(),
            (std::vector<std::string>{"PanelProgress", "PanelLobby", "PanelProfile", "PanelSignIn",
                                      "PanelPopupOk", "PanelPopupYesNo", "PanelBlocking", "PanelFadeInOut"}));
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->inits, 1);
  EXPECT_EQ(profile->disables, 1) << "the registration's own deactivation";
  EXPECT_FALSE(profile->isShown());
  EXPECT_EQ(profile->sceneObject()->layer(), 20);
  EXPECT_EQ(PanelsManager::GetUIPanel<PanelPopupOk>()->sceneObject()->layer(), 22);
  EXPECT_EQ(PanelsManager::GetUIPanel<PanelFadeInOut>()->sceneObject()->layer(), 24);

  // The base build: a drawing panel of depth 1 and a touchable full-screen root "W"; own widgets from 2.
  EXPECT_EQ(profile->panel()->depth(), 1);
  EXPECT_EQ(profile->rootWidget()->sceneObject()->name(), "W");
  EXPECT_EQ(glm::ivec2(profile->rootWidget()->width(), profile->rootWidget()->height()),
            glm::ivec2(1024, 768));
  EXPECT_NE(profile->rootWidget()->sceneObject()->GetComponent<engine::UIBoxCollider>(), nullptr);
  EXPECT_EQ(profile->depth(), 2);

  // Unknown names and wrong types answer null; registering twice or on a missing layer does nothing.
  EXPECT_EQ(PanelsManager::ShowUIPanel("PanelNobody"), nullptr);
  PanelsManager::HideUIPanel("PanelNobody");
  EXPECT_EQ(PanelsManager::GetUIPanel<PanelPopupOk>()
                ? dynamic_cast<PanelPopupYesNo*>(PanelsManager::GetUIPanel("PanelPopupOk"))
                : nullptr,
            nullptr);
  // The first call repeats a registered panel; the second names layer 30, outside the five that
  // run from 20 to 24.
  EXPECT_EQ(PanelsManager::RegisterPanel<PanelProfile>(20), nullptr);
  EXPECT_EQ(PanelsManager::RegisterPanel<PanelSignIn>(30), nullptr);
}

TEST_F(Panels, ShowFadesInOverThreeTenthsAndKeepsPrevsAndParameters) {
  InitOthers();
  EXPECT_EQ(PanelsManager::ShowUIPanel<PanelProfile>({lobby}, {"a"}), profile);
  EXPECT_TRUE(profile->isShown());
  EXPECT_EQ(profile->alpha(), 0.f);
  EXPECT_EQ(profile->beforeShown, 1);
  // Registration had already enabled the panel once before deactivating it, so the first real show
  // brings the total to 2.
  EXPECT_EQ(profile->enables, 2);
  // Three frames reach the middle of the 0.3 s fade, where alpha must lie strictly between 0 and
  // 1. The four frames after that pass its end, and only then may the after-shown hook have run.
  StepSeconds(0.15f);
  EXPECT_GT(profile->alpha(), 0.f);
  EXPECT_LT(profile->alpha(), 1.f);
  EXPECT_EQ(profile->afterShown, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(profile->alpha(), 1.f);
  EXPECT_EQ(profile->afterShown, 1);

  // Shown again while up: nothing on screen, but non-empty lists replace the stored ones.
  PanelsManager::ShowUIPanel("PanelProfile", {"b"});
  EXPECT_EQ(profile->beforeShown, 1);
  EXPECT_EQ(profile->parameters, std::vector<std::string>{"b"});
  EXPECT_EQ(profile->prevs, std::vector<PanelBase*>{lobby});
  PanelsManager::ShowUIPanel("PanelProfile", std::vector<PanelBase*>{}, std::vector<std::string>{});
  EXPECT_EQ(profile->parameters, std::vector<std::string>{"b"}) << "empty lists keep the old ones";

  // Back: hides at once and fades the opener in.
  profile->ShowPrevPanels();
  // No frame is stepped between going back and these checks, so the swap is immediate and only the
  // opener's alpha still has to rise.
  EXPECT_FALSE(profile->isShown());
  EXPECT_TRUE(lobby->isShown());
  EXPECT_EQ(lobby->alpha(), 0.f);
  PanelsManager::ShowUIPanel("PanelProfile");
  profile->ShowPrevPanels();
  EXPECT_TRUE(lobby->isShown()) << "shown later without prevs, it still goes back to the lobby";
  // The lobby's own list is emptied to test the end of the chain, where there is no panel to bring
  // back.
  lobby->prevs.clear();
  lobby->ShowPrevPanels();
  EXPECT_FALSE(lobby->isShown()) << "without prevs back only hides";
}

TEST_F(Panels, AHideDuringTheFadeStillEndsItAndAReshowStartsOver) {
  InitOthers();
  PanelsManager::ShowUIPanel("PanelProfile");
  StepSeconds(0.1f);
  // Hidden after two of the fade's six frames. The fade keeps running on the hidden panel, so
  // alpha still reaches 1 and the after-shown hook still fires once; the next show must therefore
  // set alpha back to 0 itself.
  PanelsManager::HideUIPanel<PanelProfile>();
  EXPECT_FALSE(profile->isShown());
  StepSeconds(0.3f);
  EXPECT_EQ(profile->alpha(), 1.f);
  EXPECT_EQ(profile->afterShown, 1);
  PanelsManager::ShowUIPanel("PanelProfile");
  EXPECT_EQ(profile->alpha(), 0.f);
  EXPECT_EQ(profile->beforeShown, 2);
}

TEST_F(Panels, HideAllLeavesTheCoverAndUpperLayersCountAsOverlays) {
  InitOthers();
  auto* cover = PanelsManager::GetUIPanel<PanelFadeInOut>();
  PanelsManager::ShowUIPanel("PanelProfile");
  // The profile is on the lowest layer and does not count as an overlay; the blocking panel sits
  // higher and does.
  EXPECT_FALSE(PanelsManager::HasUpLayerPanelVisible());
  PanelsManager::ShowUIPanel("PanelBlocking");
  EXPECT_TRUE(PanelsManager::HasUpLayerPanelVisible());
  Run(cover->DoFadeOut());
  StepSeconds(0.4f);
  EXPECT_EQ(cover->alpha(), 1.f);
  // Hiding everything spares the opaque cover, so the screen stays covered while the panels
  // beneath it go away.
  PanelsManager::HideAllUIPanels();
  EXPECT_FALSE(profile->isShown());
  EXPECT_FALSE(PanelsManager::GetUIPanel("PanelBlocking")->isShown());
  EXPECT_TRUE(cover->isShown());
  EXPECT_TRUE(PanelsManager::HasUpLayerPanelVisible()) << "the cover is an upper layer";
}

TEST_F(Panels, OverlaysHideThePreviewAndTheLastOneGivesItBack) {
  InitOthers();
  PanelsManager::ShowUIPanel("PanelProfile");
  PanelsManager::ShowUIPanel("PanelBlocking");
  EXPECT_FALSE(profile->previewVisible);
  PanelsManager::HideUIPanel("PanelBlocking");
  EXPECT_TRUE(profile->previewVisible);

  // A yes/no whose Yes opens the sign-in popup: closing the yes/no keeps the preview hidden.
  auto* ask = PanelsManager::ShowUIPanel<PanelPopupYesNo>({"Sign in?"});
  ask->OnButtonYes = [] { PanelsManager::ShowUIPanel("PanelSignIn"); };
  EXPECT_FALSE(profile->previewVisible);
  // The action is called directly instead of through a tap, so the popup has to be closed by hand
  // afterwards. Overlays up at each step: the question 1, sign-in opened 2, question closed 1,
  // message popup 2, sign-in closed 1, message closed 0. The preview may return only at 0.
  ask->OnButtonYes();
  ask->HidePanel();
  EXPECT_FALSE(profile->previewVisible);
  PanelsManager::ShowUIPanel("PanelPopupOk", {"x"});
  PanelsManager::HideUIPanel("PanelSignIn");
  EXPECT_FALSE(profile->previewVisible) << "a popup is still up";
  PanelsManager::HideUIPanel("PanelPopupOk");
  EXPECT_TRUE(profile->previewVisible);
}

TEST_F(Panels, FadeCoverSerialisesRequests) {
  InitOthers();
  auto* cover = PanelsManager::GetUIPanel<PanelFadeInOut>();
  EXPECT_FALSE(cover->isShown());
  EXPECT_EQ(cover->alpha(), 0.f);

  // Two fade-outs in a row: the second waits for the first and finds the cover opaque.
  int done = 0;
  // The coroutine reaches its captures through the lambda object, not through a copy in its own
  // frame, so `twice` must stay alive until both routines have finished.
  auto twice = [&]() -> engine::Routine {
    co_await cover->DoFadeOut();
    ++done;
  };
  Run(twice());
  Run(twice());
  EXPECT_TRUE(cover->isShown());
  EXPECT_TRUE(cover->isFading());
  // After 0.2 s the first fade is still running, so neither routine is done. By 0.4 s both are,
  // which is possible only if the second does not fade again: two full fades would take 0.6 s.
  StepSeconds(0.2f);
  EXPECT_EQ(done, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(cover->alpha(), 1.f);
  EXPECT_TRUE(cover->isShown());

  // One fade-in uncovers and hides it; a second finds nothing to uncover.
  Run(cover->DoFadeIn());
  StepSeconds(0.15f);
  EXPECT_GT(cover->alpha(), 0.f);
  StepSeconds(0.2f);
  EXPECT_EQ(cover->alpha(), 0.f);
  EXPECT_FALSE(cover->isShown());
  Run(cover->DoFadeIn());
  Step();
  EXPECT_FALSE(cover->isShown()) << "an invisible cover is not left up as an overlay";
  EXPECT_FALSE(PanelsManager::HasUpLayerPanelVisible());
}

TEST_F(Panels, AFadeWhoseCallerStopsStillReleasesTheCover) {
  InitOthers();
  auto* cover = PanelsManager::GetUIPanel<PanelFadeInOut>();
  // The handle is kept so that the routine can be stopped one frame into the fade, while the cover
  // is busy. The cover has to finish and free itself without its caller; otherwise the fade-in
  // below would go on waiting and `uncovered` would stay false.
  engine::RoutineHandle first = runner->StartRoutine(cover->DoFadeOut());
  Step(0.05f);
  runner->StopRoutine(first);
  StepSeconds(0.4f);
  EXPECT_FALSE(cover->isFading());
  bool uncovered = false;
  auto in = [&]() -> engine::Routine {
    co_await cover->DoFadeIn();
    uncovered = true;
  };
  Run(in());
  StepSeconds(0.4f);
  EXPECT_TRUE(uncovered);
  EXPECT_FALSE(cover->isShown());
}

TEST_F(Panels, FreshLoadingScreenIsEmptyWithItsTitle) {
  auto* progress = PanelsManager::GetUIPanel<PanelProgress>();
  // Set before the show on purpose: showing must clear the old 0.7, so that a new load does not
  // begin with a part-filled bar. A value set while the screen is up, such as the 0.6 below, is
  // kept.
  progress->SetProgress(0.7f);
  PanelsManager::ShowUIPanel("PanelProgress");
  EXPECT_EQ(progress->progress(), 0.f);
  EXPECT_EQ(progress->title()->text(), "Please Waiting...");
  EXPECT_FALSE(progress->backgrounds().empty());
  EXPECT_EQ(progress->background()->height(), 768);
  StepSeconds(0.35f);
  EXPECT_EQ(progress->alpha(), 1.f);
  progress->SetProgress(0.6f);
  EXPECT_FLOAT_EQ(progress->progress(), 0.6f);
}
