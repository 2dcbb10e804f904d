#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"

using engine::Input;
using engine::MouseButton;
using engine::TouchPhase;

namespace {

class PointerInput : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  static void Capture(bool on) {
    Input::RequestPointerCapture(on);
    Input::Update();
  }
};

}  // namespace

TEST_F(PointerInput, OnlyACapturedPointerReportsMotionSummedOverTheFrame) {
  Input::QueueMouseMotion({5, 1});
  Input::Update();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(0));  // not captured: no look input
  EXPECT_FALSE(Input::pointerCaptured());
  Capture(true);
  EXPECT_TRUE(Input::pointerCaptured());
  Input::QueueMouseMotion({5, 1});
  Input::QueueMouseMotion({-2, 3});
  Input::QueueMouseMotion({std::nanf(""), 1});  // a broken event is dropped whole
  Input::Update();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(3, 4));
  Input::Update();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(0));  // per frame
  Capture(false);
  Input::QueueMouseMotion({5, 1});
  Input::Update();
  EXPECT_EQ(Input::mouseDelta(), glm::vec2(0));
}

TEST_F(PointerInput, ButtonsReportHeldPressedAndReleasedPerFrame) {
  Input::QueueMouseButton(MouseButton::Right, true);
  Input::Update();
  EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
  Input::Update();
  EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
  EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Right));
  Input::QueueMouseButton(MouseButton::Right, false);
  Input::Update();
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Right));
}

TEST_F(PointerInput, CapturingEndsTheMouseTouchAndTheClickThatTookThePointer) {
  // The click into the view: the left button as a touch and as a button.
  Input::QueueTouch(Input::MOUSE_TOUCH_ID, TouchPhase::Began, {100, 100});
  Input::QueueTouch(7, TouchPhase::Began, {300, 300});
  Input::QueueMouseButton(MouseButton::Left, true);
  Input::Update();
  ASSERT_EQ(Input::touches().size(), 2u);
  Capture(true);
  // The mouse's touch is cancelled (no click), the finger stays.
  ASSERT_EQ(Input::touchEvents().size(), 1u);
  EXPECT_EQ(Input::touchEvents()[0].id, Input::MOUSE_TOUCH_ID);
  EXPECT_EQ(Input::touchEvents()[0].phase, TouchPhase::Canceled);
  Input::Update();
  ASSERT_EQ(Input::touches().size(), 1u);
  EXPECT_EQ(Input::touches()[0].id, 7);
  // The button that was down counts as released until it is pressed again.
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
  Input::QueueMouseButton(MouseButton::Left, false);
  Input::Update();
  EXPECT_FALSE(Input::GetMouseButtonUp(MouseButton::Left));
  Input::QueueMouseButton(MouseButton::Left, true);
  Input::Update();
  EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
  // Giving the pointer back lets go of the buttons too.
  Capture(false);
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
}
