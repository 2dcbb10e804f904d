#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "frame/controls/ButtonAttack.h"
#include "frame/controls/ButtonJump.h"
#include "frame/controls/TouchPadDirection.h"
#include "frame/controls/TouchPadRotation.h"
#include "tests/frame/controls/ControlsFixture.h"

using engine::Input;
using engine::KeyCode;

namespace {

float Horizontal() {
  return InputsManager::GetAxisValue("Horizontal");
}
float Vertical() {
  return InputsManager::GetAxisValue("Vertical");
}

}  // namespace

TEST_F(ControlsFixture, MovementPadCases) {
  // The default pad: 332 x 332 (radius 166) with a knob, centred at the origin.
  auto* pad = MakeControl<TouchPadDirection>("DPad", {0, 0}, {332, 332}, 2, true);
  ASSERT_NE(pad->joystickFg, nullptr);
  EXPECT_EQ(pad->joystickFg->width(), 106) << "knob 106.24 wide";
  EXPECT_FLOAT_EQ(pad->fgRadius(), 112.88f);

  struct Case {
    const char* what;
    bool joystick;
    glm::vec2 press, moveTo;  // the finger goes down at press and slides to moveTo
    float horizontal, vertical;
    glm::vec2 knob;
  };
  const Case cases[] = {
      {"inside the dead zone (squared length 0.047)", true, {30, 20}, {30, 20}, 0, 0, {30, 20}},
      {"just inside the dead zone's edge", true, {40, 0}, {40, 0}, 0, 0, {40, 0}},
      {"just outside it", true, {41, 0}, {41, 0}, 41.f / 166.f, 0, {41, 0}},
      {"a third of the way", true, {100, 0}, {100, 0}, 0.60240966f, 0, {100, 0}},
      {"dragged past the rim", true, {10, 0}, {300, 0}, 1, 0, {112.88f, 0}},
      {"diagonal past the rim",
       true,
       {0, -10},
       {-200, -200},
       -0.70710677f,
       -0.70710677f,
       {-79.8173f, -79.8173f}},
      {"direction pad: full strength", false, {30, 20}, {30, 20}, 0.83205029f, 0.55470020f, {0, 0}},
      {"direction pad: within one unit", false, {0.5f, 0}, {0.5f, 0}, 0.5f, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    isJoystick->Value(c.joystick);
    Down(c.press);
    Step();
    if (c.moveTo != c.press) {
      Move(c.moveTo);
      Step();
    }
    EXPECT_NEAR(Horizontal(), c.horizontal, 1e-4f) << c.what;
    EXPECT_NEAR(Vertical(), c.vertical, 1e-4f) << c.what;
    if (c.joystick) {
      const glm::vec3 knob = pad->joystickFg->transform()->localPosition();
      EXPECT_NEAR(knob.x, c.knob.x, 1e-3f) << c.what;
      EXPECT_NEAR(knob.y, c.knob.y, 1e-3f) << c.what;
    }
    Up(c.moveTo);
    Step();
    EXPECT_EQ(Horizontal(), 0.f) << c.what << ": released";
    EXPECT_EQ(Vertical(), 0.f) << c.what << ": released";
  }

  // Stopping puts the axes at rest and the knob back in the middle, even under a finger.
  isJoystick->Value(true);
  Down({100, 50});
  Step();
  pad->OnStopControl();
  Step();
  EXPECT_EQ(Horizontal(), 0.f);
  EXPECT_EQ(pad->joystickFg->transform()->localPosition(), glm::vec3(0.f));
}

TEST_F(ControlsFixture, LookDragDropsTheFirstMoveAndTurnsOnlyInItsFrame) {
  auto* look = MakeControl<TouchPadRotation>("RPad", {0, 0}, {1024, 768}, 1);
  auto* probe = root->sceneObject()->AddComponent<LookProbe>();
  EXPECT_EQ(TouchPadRotation::instance(), look);
  EXPECT_EQ(BaseRotatable::LOOK_FACTOR_MIN, std::nextafter(0.264f, 1.f));

  struct Case {
    float sensitivity;
    glm::vec2 move;  // the second drag's movement in pixels
    glm::vec2 expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.5f, {10, 0}, {2.2f, 0}},
      {0.f, {10, 0}, {10 * 0.26400003f * 0.5f, 0}},
      {1.f, {0, -10}, {0, -10 * 0.616f * 0.5f}},
      {1.5f, {10, 0}, {10 * 0.616f * 0.5f, 0}},  // clamped to 1
      {nan, {10, 0}, {2.2f, 0}},                 // a damaged setting reads as the default
  };
  for (const Case& c : cases) {
    sensitivity->Value(c.sensitivity);
    look->OnStartControl();
    probe->frames.clear();
    Down({0, 0});
    Step();
    Move({12, 0});  // past the drag threshold: the first drag, dropped
    Step();
    Move(glm::vec2(12, 0) + c.move);
    Step();
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_EQ(probe->frames[1], glm::vec2(0.f)) << "first drag of " << c.sensitivity;
    EXPECT_FLOAT_EQ(probe->frames[2].x, c.expected.x) << c.sensitivity;
    EXPECT_FLOAT_EQ(probe->frames[2].y, c.expected.y) << c.sensitivity;
    EXPECT_EQ(InputsManager::GetAxisValue("RotateX"), 0.f) << "after the late step, finger resting";
    Step();
    EXPECT_EQ(probe->frames[3], glm::vec2(0.f)) << "no movement, no turn";
    Up(glm::vec2(12, 0) + c.move);
    Step();
  }

  int clicks = 0;
  look->OnButtonClicked.Add([&] { ++clicks; });
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsFixture, ButtonsPressOnTouchAndReportEachPressOnce) {
  auto* jump = MakeControl<ButtonJump>("Jump", {200, 0}, {110, 110}, 5);
  EXPECT_EQ(ButtonJump::instance(), jump);
  Down({200, 0});
  Step();
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_TRUE(InputsManager::GetButtonDown("JumpButton"));
  EXPECT_FALSE(InputsManager::GetButtonDown("JumpButton")) << "one reader consumes the press";
  Step();
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton")) << "held";
  EXPECT_FALSE(InputsManager::GetButtonDown("JumpButton"));
  Up({200, 0});
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));

  // A press nobody reads is pending in its frame and the next, then stale.
  Down({200, 0});
  Step();
  Up({200, 0});
  Step();
  EXPECT_TRUE(InputsManager::GetButtonDown("JumpButton")) << "the frame after the press";
  Down({200, 0});
  Step();
  Step();
  Step();
  EXPECT_FALSE(InputsManager::GetButtonDown("JumpButton")) << "two frames later";
}

TEST_F(ControlsFixture, FallbackKeyClicksOnReleaseAndLongPressCountsHeldSeconds) {
  auto* attack = MakeControl<ButtonAttack>("Attack", {200, 0}, {160, 160}, 5);
  int clicks = 0;
  attack->OnButtonClicked.Add([&] { ++clicks; });
  std::vector<float> held;
  attack->OnButtonLongPressed.Add([&](float seconds) { held.push_back(seconds); });

  auto frame = [&](float dt = 0.1f) {
    Step(dt);
    attack->OnDummyInputControl();  // as the host's routine does at the end of every frame
  };
  Input::QueueKey(KeyCode::E, true);
  frame();
  EXPECT_TRUE(InputsManager::GetButtonStatus("AttackButton"));
  frame();
  frame();
  EXPECT_EQ(clicks, 0) << "no click while held";
  Input::QueueKey(KeyCode::E, false);
  frame();
  frame();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AttackButton"));
  EXPECT_EQ(clicks, 1) << "one click, on release";
  // Pressed after the first frame: 0 at once, then one frame more at each end until the release.
  ASSERT_EQ(held.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(held[size_t(i)], 0.1f * float(i)) << i;
  EXPECT_EQ(held[4], -1.f);

  // By touch: the routine raises at once and at the end of the press's own frame.
  held.clear();
  Down({200, 0});
  Step(0.25f);
  Step(0.25f);
  Up({200, 0});
  Step();
  EXPECT_EQ(held, (std::vector<float>{0.f, 0.25f, 0.5f, -1.f}));
  EXPECT_EQ(clicks, 2) << "a tap on the button is a click too";
}

TEST_F(ControlsFixture, HiddenButtonsTakeNoTouchesAndLetGoWhenHidden) {
  auto* jump = MakeControl<ButtonJump>("Jump", {200, 0}, {110, 110}, 5);
  std::vector<float> held;
  jump->OnButtonLongPressed.Add([&](float seconds) { held.push_back(seconds); });
  Down({200, 0});
  Step();
  ASSERT_TRUE(InputsManager::GetButtonStatus("JumpButton"));
  // Hidden under the finger: the release would never reach it, so it lets go at once.
  jump->buttonVisible(false);
  EXPECT_FALSE(jump->buttonVisible());
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton"));
  EXPECT_EQ(held, (std::vector<float>{0.f, 0.1f, -1.f}));
  Up({200, 0});
  Step();

  held.clear();
  Down({200, 0});
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("JumpButton")) << "hidden: no touch";
  Up({200, 0});
  Step();
  jump->SetButtonStatus(true);  // pressed by code while hidden: the long-press routine does not run
  Step();
  EXPECT_TRUE(held.empty());
  jump->buttonVisible(true);
  EXPECT_TRUE(jump->buttonVisible());
  jump->OnButtonLongPressed.Clear();  // `held` ends before the engine lets go of the button
}

TEST_F(ControlsFixture, PadAndKeysShareTheAxesAndTouchAndKeyShareTheButtons) {
  auto* pad = MakeControl<TouchPadDirection>("DPad", {0, 0}, {332, 332}, 2, true);
  auto* attack = MakeControl<ButtonAttack>("Attack", {300, 0}, {160, 160}, 5);
  int clicks = 0;
  attack->OnButtonClicked.Add([&] { ++clicks; });
  struct Case {
    const char* what;
    KeyCode key;  // None: no key
    float horizontal, vertical;
  };
  const Case cases[] = {
      {"the pad alone", KeyCode::None, 0.60240966f, 0.60240966f},
      {"W takes the vertical, the pad keeps the horizontal", KeyCode::W, 0.60240966f, 1},
      {"A takes the horizontal, the pad keeps the vertical", KeyCode::A, -1, 0.60240966f},
  };
  Down({100, 100});
  Step();
  for (const Case& c : cases) {
    if (c.key != KeyCode::None) Input::QueueKey(c.key, true);
    // Both orders of the two writers within a frame give the same axes.
    Step();
    pad->OnDummyInputControl();
    EXPECT_NEAR(Horizontal(), c.horizontal, 1e-4f) << c.what << ": keys last";
    EXPECT_NEAR(Vertical(), c.vertical, 1e-4f) << c.what << ": keys last";
    Step();
    EXPECT_NEAR(Horizontal(), c.horizontal, 1e-4f) << c.what << ": pad last";
    EXPECT_NEAR(Vertical(), c.vertical, 1e-4f) << c.what << ": pad last";
    if (c.key != KeyCode::None) Input::QueueKey(c.key, false);
  }
  Up({100, 100});
  Step();
  pad->OnDummyInputControl();
  EXPECT_EQ(Horizontal(), 0.f);

  // A finger holds the button through frames of the fallback with its key up, without clicks.
  Down({300, 0});
  for (int i = 0; i < 3; ++i) {
    Step();
    attack->OnDummyInputControl();
    EXPECT_TRUE(InputsManager::GetButtonStatus("AttackButton")) << i;
  }
  Input::QueueKey(KeyCode::E, true);
  Step();
  attack->OnDummyInputControl();
  Input::QueueKey(KeyCode::E, false);
  Step();
  attack->OnDummyInputControl();
  EXPECT_TRUE(InputsManager::GetButtonStatus("AttackButton")) << "the finger still holds it";
  EXPECT_EQ(clicks, 1) << "the key's release";
  Up({300, 0});
  Step();
  EXPECT_FALSE(InputsManager::GetButtonStatus("AttackButton"));
}

// While a text field is selected (the chat line), the keyboard fallback reads no key: typing W or E
// neither walks nor fires, and the keys work again once the field lets go.
TEST_F(ControlsFixture, TypingInATextFieldHoldsNoFallbackKey) {
  auto* pad = MakeControl<TouchPadDirection>("DPad", {0, 0}, {332, 332}, 2, true);
  auto* attack = MakeControl<ButtonAttack>("Attack", {300, 0}, {160, 160}, 5);
  engine::SceneObject* field = engine::SceneObject::Create("Chat");
  field->AddComponent<engine::UIInput>();
  engine::UIRoot::SetSelectedObject(field);
  Input::QueueKey(KeyCode::W, true);
  Input::QueueKey(KeyCode::E, true);
  Step();
  pad->OnDummyInputControl();
  attack->OnDummyInputControl();
  EXPECT_EQ(Vertical(), 0.f);
  EXPECT_FALSE(InputsManager::GetButtonStatus("AttackButton"));
  engine::UIRoot::SetSelectedObject(nullptr);
  Step();
  pad->OnDummyInputControl();
  attack->OnDummyInputControl();
  EXPECT_EQ(Vertical(), 1.f);
  EXPECT_TRUE(InputsManager::GetButtonStatus("AttackButton"));
  Input::QueueKey(KeyCode::W, false);
  Input::QueueKey(KeyCode::E, false);
  Step();
  engine::SceneObject::Destroy(field);
}
