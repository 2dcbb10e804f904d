// Desktop play through the same virtual axes and buttons as the touch controls: mouse look and the
// mouse buttons while the pointer is captured, the view key, and when the pointer is captured.
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "frame/controls/HUDInputControls.h"
#include "frame/controls/TouchPadRotation.h"
#include "frame/input/PointerCapture.h"
#include "tests/frame/controls/ControlsFixture.h"

using engine::Input;
using engine::KeyCode;
using engine::MouseButton;

namespace {

// Adds a clean pointer capture state to the controls fixture. PointerCapture is used through
// static calls, so it is reset on both sides of a test to keep one test's capture out of the next.
class DesktopControls : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    PointerCapture::Reset();
  }
  void TearDown() override {
    PointerCapture::Reset();
    ControlsFixture::TearDown();
  }
  // Creates the controls display over the whole screen and activates it, since its keys do nothing
  // while it is hidden. The controls manager is initialised before the host component.
  HUDInputControls* MakeHost() {
    ControlsManager::InitControlsManager();
    engine::Widget* widget = Make(top(), "W", {0, 0}, {1024, 768}, 100, false);
    auto* host = widget->sceneObject()->AddComponent<HUDInputControls>();
    host->InitVEComponent();
    host->OnPanelHUDActivated();
    return host;
  }
  // A frame in which the start-up decides the capture from what is shown.
  void Frame(bool matchView = true, bool screen = false) {
    // The engine step comes first and the capture is decided after it, so a change made here is
    // seen by gameplay in the following frame. That is why the tests often call Frame twice.
    Step();
    PointerCapture::Update(matchView, screen);
  }
};

}  // namespace

TEST_F(DesktopControls, PointerIsCapturedInTheMatchViewAndGivenBackForScreensAndEscape) {
  // The rows form one sequence and each starts from the state the previous one left, so their
  // order matters. Escape gives the pointer back and it stays free in the view until a click, or
  // until a screen has been shown and closed again.
  struct Step {
    const char* name;
    bool matchView, screen;
    bool escape, click;
    bool captured;  // in effect after the frame that follows
  } const steps[] = {
      {"front-end screens", false, true, false, false, false},
      {"the match view", true, false, false, false, true},
      {"a popup over it", true, true, false, false, false},
      {"the popup closed", true, false, false, false, true},
      {"escape", true, false, true, false, false},
      {"still in the view", true, false, false, false, false},
      {"a click into the view", true, false, false, true, true},
      {"escape again", true, false, true, false, false},
      {"a screen shown and closed", true, true, false, false, false},
      {"back in the view", true, false, false, false, true},
      {"the match left", false, false, false, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // A press is queued before the first frame and its release before the second, so each row
    // leaves no key or button held for the next one.
    if (s.escape) Input::QueueKey(KeyCode::Escape, true);
    if (s.click) Input::QueueMouseButton(MouseButton::Left, true);
    Frame(s.matchView, s.screen);
    if (s.escape) Input::QueueKey(KeyCode::Escape, false);
    if (s.click) Input::QueueMouseButton(MouseButton::Left, false);
    Frame(s.matchView, s.screen);
    EXPECT_EQ(Input::pointerCaptured(), s.captured);
  }
}

TEST_F(DesktopControls, CapturedMouseTurnsTheViewLikeTheLookPadAndFiresAndAims) {
  HUDInputControls* host = MakeHost();
  auto* probe = host->sceneObject()->AddComponent<LookProbe>();
  int taps = 0;
  TouchPadRotation::instance()->OnButtonClicked.Add([&] { ++taps; });
  Frame();
  Frame();
  // Everything below depends on the capture, so the test stops here if the two frames did not
  // bring it about.
  ASSERT_TRUE(Input::pointerCaptured());
  // Drops the frames recorded so far, so that indices 0 and 1 below mean the two frames after the
  // motion was queued.
  probe->frames.clear();
  Input::QueueMouseMotion({10, -4});
  Frame();
  Frame();
  // The next frame reads it once: 10 counts x 0.44 (default sensitivity) x 0.5 x 0.5.
  ASSERT_EQ(probe->frames.size(), 2u);
  EXPECT_EQ(probe->frames[0], glm::vec2(0));
  EXPECT_NEAR(probe->frames[1].x, 1.1f, 1e-5f);
  // The sign is kept: -4 x 0.44 x 0.5 x 0.5 = -0.44.
  EXPECT_NEAR(probe->frames[1].y, -0.44f, 1e-5f);
  Frame();
  // The motion counts for one frame only; without new motion the axes fall back to zero.
  EXPECT_EQ(probe->frames.back(), glm::vec2(0));

  Input::QueueMouseButton(MouseButton::Left, true);
  Input::QueueMouseButton(MouseButton::Right, true);
  Frame();
  EXPECT_TRUE(InputsManager::GetButtonStatus("AttackButton"));
  EXPECT_EQ(taps, 1);
  Input::QueueMouseButton(MouseButton::Left, false);
  Input::QueueMouseButton(MouseButton::Right, false);
  Frame();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AttackButton"));
  // The release adds no second tap.
  EXPECT_EQ(taps, 1);

  // With the pointer given back the mouse is the interface's again: no look, no fire.
  Input::QueueKey(KeyCode::Escape, true);
  Frame();
  Frame();
  ASSERT_FALSE(Input::pointerCaptured());
  Input::QueueMouseMotion({10, 0});
  Input::QueueMouseButton(MouseButton::Right, true);
  Frame();
  Frame();
  // While captured, the same 10 counts gave 1.1 on this axis.
  EXPECT_EQ(probe->frames.back(), glm::vec2(0));
  EXPECT_EQ(taps, 1);
  host->OnPanelHUDDeActivated();
}

TEST_F(DesktopControls, KeysDriveTheButtonsAndTheViewKeyRaisesOnce) {
  HUDInputControls* host = MakeHost();
  int views = 0;
  // OnViewKey belongs to the class and not to this host, so the handler is kept by its id and
  // removed at the end; it refers to the local counter, which ends with the test.
  const int id = HUDInputControls::OnViewKey.Add([&] { ++views; });
  const struct {
    KeyCode key;
    const char* button;
  } keys[] = {{KeyCode::Space, "JumpButton"},
              {KeyCode::LeftShift, "DashButton"},
              {KeyCode::LeftControl, "SneakButton"},
              {KeyCode::R, "ReloadButton"},
              {KeyCode::E, "AttackButton"}};
  // Each key is pressed and released on its own, one frame apiece, so a button still reported as
  // down cannot be blamed on another key.
  for (const auto& k : keys) {
    SCOPED_TRACE(k.button);
    Input::QueueKey(k.key, true);
    Frame();
    EXPECT_TRUE(InputsManager::GetButtonStatus(k.button));
    Input::QueueKey(k.key, false);
    Frame();
    EXPECT_FALSE(InputsManager::GetButtonStatus(k.button));
  }
  Input::QueueKey(KeyCode::V, true);
  Frame();
  Frame();
  Input::QueueKey(KeyCode::V, false);
  Frame();
  // The key was held over two frames but counts once, because the event follows the press and not
  // the held state.
  EXPECT_EQ(views, 1);
  // Hidden, the display's keys do nothing.
  host->OnPanelHUDDeActivated();
  Input::QueueKey(KeyCode::V, true);
  Frame();
  EXPECT_EQ(views, 1);
  HUDInputControls::OnViewKey.Remove(id);
}
