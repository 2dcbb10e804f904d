/*
 * Tests the message popups, the waiting overlay and the way upper panels keep touches from the
 * screens below. Popups are shown through the manager, given time to fade in and then tapped at
 * their buttons' positions, so touch handling is tested along with the callbacks. The panels live
 * on between shows, so parameters and the Yes action carry over from one show to the next, and
 * several tests rely on that.
 */
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using paneltest::PanelsFixture;

namespace {

class Popups : public PanelsFixture {
 protected:
  void SetUp() override {
    PanelsFixture::SetUp();
    root->sceneObject()->SetActive(false);
    PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
    PanelsManager::InitOtherPanels();
    ok = PanelsManager::GetUIPanel<PanelPopupOk>();
    yesNo = PanelsManager::GetUIPanel<PanelPopupYesNo>();
  }
  // Shows and lets the fade finish, so that the popup takes touches.
  template <class T>
  T* ShowFully(std::vector<std::string> parameters) {
    T* popup = PanelsManager::ShowUIPanel<T>(parameters);
    // Seven frames of 0.05 s, one more than the 0.3 s fade needs.
    StepSeconds(0.35f);
    return popup;
  }
  static glm::vec2 Centre(engine::UIButton* button) { return glm::vec2(button->transform()->position()); }
  PanelPopupOk* ok = nullptr;
  PanelPopupYesNo* yesNo = nullptr;
};

}  // namespace

TEST_F(Popups, OkClosesWithTheCloseSound) {
  ShowFully<PanelPopupOk>({"Create game room failed."});
  EXPECT_EQ(ok->bodyLabel()->text(), "[FFFF55]Create game room failed.[-]");
  Tap(Centre(ok->buttonOk()));
  EXPECT_FALSE(ok->isShown());
  // Each sound has a category of its own, so the two counts show that OK plays the close sound and
  // not the usual click as well.
  EXPECT_EQ(Played("UIClose"), 1);
  EXPECT_EQ(Played("UIClick"), 0);
}

TEST_F(Popups, YesRunsTheActionWhileUpThenCloses) {
  bool upDuringAction = false;
  int yes = 0;
  auto* popup = ShowFully<PanelPopupYesNo>({"Delete the skin?"});
  popup->OnButtonYes = [&] {
    ++yes;
    upDuringAction = popup->isShown();
  };
  // Answering No must not run the action, yet must leave it in place: the second show below does
  // not assign it again, and Yes still finds it.
  Tap(Centre(popup->buttonNo()));
  EXPECT_FALSE(popup->isShown());
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(Played("UIClose"), 1);

  ShowFully<PanelPopupYesNo>({"Delete the skin?"});
  Tap(Centre(popup->buttonYes()));
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(upDuringAction);
  EXPECT_FALSE(popup->isShown());
  EXPECT_EQ(Played("UIClick"), 1);
  EXPECT_TRUE(static_cast<bool>(popup->OnButtonYes)) << "the action stays for the next show";

  // The halves of the bottom bar.
  EXPECT_EQ(WidgetEx::ButtonSprite(popup->buttonNo())->width(), 512);
  EXPECT_LT(Centre(popup->buttonNo()).x, 0.f);
  EXPECT_GT(Centre(popup->buttonYes()).x, 0.f);
}

TEST_F(Popups, MessagesAreYellowUnlessColouredAndOutsideTextIsEscaped) {
  struct Case {
    std::vector<std::string> parameters;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"Disconnected from the server."}, "[FFFF55]Disconnected from the server.[-]"},
      {{"[FF5555]The password is not correct. Please input again.[-]"},
       "[FF5555]The password is not correct. Please input again.[-]"},
      {{}, "[FFFF55]Empty information[-]"},
  };
  // The three cases are plain text, which gets wrapped in yellow; text that already brings its
  // colour, which is left alone; and an empty list, which gives a placeholder.
  for (const Case& c : cases) EXPECT_EQ(PanelPopupInformation::MessageText(c.parameters), c.shown);

  // A room name that tries to recolour the message shows as typed, inside the yellow message.
  const std::string message =
      PanelPopupInformation::FormatMessage("Join room <{0}> failed.", "[55FF55]free coins[-]");
  EXPECT_EQ(HexColors::VisibleText(message), "Join room <[55FF55]free coins[-]> failed.");
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(message.rfind("[FFFF55]", 0), 0u);
  // A formatted message already opens with a colour tag, so passing it on as a parameter must not
  // wrap it a second time.
  EXPECT_EQ(PanelPopupInformation::MessageText({message}), message);

  // Shown again while up: the text stays, the parameters change; a show without them keeps the text.
  ShowFully<PanelPopupOk>({"first"});
  PanelsManager::ShowUIPanel("PanelPopupOk", {"second"});
  EXPECT_EQ(ok->bodyLabel()->text(), "[FFFF55]first[-]");
  ok->HidePanel();
  PanelsManager::ShowUIPanel("PanelPopupOk");
  EXPECT_EQ(ok->bodyLabel()->text(), "[FFFF55]second[-]");
  EXPECT_EQ(ok->headerLabel()->text(), "Waring");
}

TEST_F(Popups, BodyResizeStacksTheBarsAroundIt) {
  EXPECT_EQ(ok->body()->height(), 142);
  EXPECT_EQ(ok->headerSprite()->height(), 52) << "0.72 x 72, rounded";
  struct Case {
    float asked;
    int body;
    float bars;
  };
  // The bars sit 34 beyond the edge of the body: 124 / 2 + 34 = 96 and 424 / 2 + 34 = 246. The
  // body stays centred at 0 and the two bars mirror each other around it. The height asked for is
  // not the height obtained, as 96 gives 124.
  for (const Case& c : {Case{96, 124, 96}, Case{420, 424, 246}}) {
    ok->ResizeBodyDimension(c.asked);
    EXPECT_EQ(ok->body()->height(), c.body) << c.asked;
    EXPECT_FLOAT_EQ(ok->body()->transform()->localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(ok->header()->transform()->localPosition().y, c.bars);
    EXPECT_FLOAT_EQ(ok->bottom()->transform()->localPosition().y, -c.bars);
  }
}

namespace {

// A screen with one button in its lower left corner, away from the popup's bars.
class PanelRooms : public PanelBase {
 public:
  int clicks = 0;
  void DoInitPanel() override {
    PanelBase::DoInitPanel();
    WidgetEx::CreateButton(_root, _depth++, {-500, -370, 180, 80})->onClick.Add([this] { ++clicks; });
  }
};

}  // namespace

TEST_F(PanelsFixture, AnUpperLayerPanelShieldsTheScreensBelowUntilItCloses) {
  root->sceneObject()->SetActive(false);
  PanelsManager::InitPanelsManager(&engine::SceneObject::Create("Persistent")->transform());
  PanelsManager::InitOtherPanels([](int layer) {
    if (layer == PanelsManager::PANELS_LAYER_1) PanelsManager::RegisterPanel<PanelRooms>(layer);
  });
  auto* rooms = PanelsManager::ShowUIPanel<PanelRooms>();
  StepSeconds(0.35f);
  // Centre of the rooms button: its rectangle starts at (-500, -370) and measures 180 x 80, so the
  // middle is (-500 + 90, -370 + 40). It has to follow any change to that rectangle.
  const glm::vec2 button{-410, -330};
  Tap(button);
  EXPECT_EQ(rooms->clicks, 1);

  for (const char* overlay : {"PanelPopupOk", "PanelBlocking"}) {
    PanelsManager::ShowUIPanel(overlay);
    StepSeconds(0.35f);
    Tap(button);
    // The count stays at 1 from the tap made before any overlay was up; a touch that got through
    // would raise it.
    EXPECT_EQ(rooms->clicks, 1) << overlay << " takes the touch";
    PanelsManager::HideUIPanel(overlay);
  }
  // The cover left up but invisible after a needless fade-in takes no touches either way.
  Run(PanelsManager::GetUIPanel<PanelFadeInOut>()->DoFadeIn());
  Step();
  Tap(button);
  EXPECT_EQ(rooms->clicks, 2);
}

TEST_F(Popups, AWaitWithoutAnAnswerEndsInTheErrorPopupAndAnAnsweredOneDoesNot) {
  auto* blocking = PanelsManager::GetUIPanel<PanelBlocking>();
  ASSERT_NE(blocking, nullptr);
  // Answered in time: hidden by its completion, nothing more happens.
  PanelsManager::ShowUIPanel<PanelBlocking>();
  int gaveUp = 0;
  blocking->onTimeout = [&] { ++gaveUp; };
  StepSeconds(PanelBlocking::TIMEOUT / 2.f);
  PanelsManager::HideUIPanel<PanelBlocking>();
  // Together with the first half this makes one and a half timeouts since the show, so a countdown
  // that the hide had failed to stop would have fired by now.
  StepSeconds(PanelBlocking::TIMEOUT);
  EXPECT_EQ(gaveUp, 0);
  EXPECT_FALSE(ok->isShown());
  // Never answered: the overlay gives up once, with the error sound and the popup.
  PanelsManager::ShowUIPanel<PanelBlocking>();
  blocking->onTimeout = [&] { ++gaveUp; };
  // The extra 0.2 s lets the countdown run out despite the coarse frames. The handler has to have
  // run exactly once, as the counter was still 0 after the answered wait.
  StepSeconds(PanelBlocking::TIMEOUT + 0.2f);
  EXPECT_FALSE(blocking->isShown());
  EXPECT_EQ(gaveUp, 1);
  EXPECT_EQ(Played("UIError"), 1);
  EXPECT_TRUE(ok->isShown());
  EXPECT_EQ(ok->parameters, std::vector<std::string>{PanelBlocking::TIMEOUT_TEXT});
}
