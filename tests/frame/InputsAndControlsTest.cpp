/*
 * Covers the button and axis state kept by InputsManager and the on-screen control rectangles kept
 * by ControlsManager. A button press is a one-time event tied to the frame it was made in,
 * separate from the button's held status. Control rectangles start from defaults computed for the
 * screen and give way to stored ones that prove usable. Both managers keep static state, so the
 * tests reset it themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/storage/Prefs.h"
#include "frame/VEConfiguration.h"
#include "frame/controls/ControlsManager.h"
#include "frame/input/InputsManager.h"

TEST(InputsManager, APressIsReportedOnceInItsFrameOrTheNext) {
  engine::Engine engine;
  InputsManager::Reset();
  InputsManager::RegisterButton("JumpButton");
  for (int frame = 1; frame < 10; ++frame) engine.Step(0.016f);
  engine.Step(0.016f);  // frame 10
  InputsManager::SetButtonValue("JumpButton", true);
  EXPECT_TRUE(InputsManager::GetButtonDown("JumpButton"));
  EXPECT_FALSE(InputsManager::GetButtonDown("JumpButton")) << "a second reader in the same frame";
  InputsManager::SetButtonValue("JumpButton", true);  // pressed again in frame 10
  engine.Step(0.016f);                                // frame 11
  EXPECT_TRUE(InputsManager::GetButtonDown("JumpButton"));
  InputsManager::SetButtonValue("JumpButton", true);
  // Pressed in frame 11 and read in frame 13: a press can be read in its own frame or the next and
  // then lapses, while the button's status stays on.
  engine.Step(0.016f);
  engine.Step(0.016f);  // two frames later the press is stale
  EXPECT_FALSE(InputsManager::GetButtonDown("JumpButton"));
  EXPECT_TRUE(InputsManager::GetButtonStatus("JumpButton"));

  InputsManager::SetAxisValue("Vertical", 1.f);  // not registered: ignored
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 0.f);
  InputsManager::RegisterAxis("Vertical");
  InputsManager::SetAxisValue("Vertical", 0.5f);
  EXPECT_EQ(InputsManager::GetAxisValue("Vertical"), 0.5f);
  EXPECT_FALSE(InputsManager::GetButtonDown("NoSuchButton"));
  InputsManager::Reset();
}

namespace {

class ControlLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    engine::Screen::SetSize(1920, 1080);
    // The screen values are kept after their first use, so without this a width from an earlier
    // test would stay in force.
    VEConfiguration::ForgetScreenValues();
  }
  void TearDown() override {
    ControlsManager::Reset();
    engine::Prefs::OpenInMemory();
    VEConfiguration::ForgetScreenValues();
  }
  static engine::Rect Player(ControlType type) {
    return ControlsManager::controlSettings().at(type).boundary;
  }
};

}  // namespace

TEST_F(ControlLayout, DefaultsFollowTheScreenWidth) {
  ControlsManager::InitControlsManager();
  // A 1920 x 1080 display gives a virtual screen of 1365 x 768 centred on 0, with its right edge
  // at 682.5. Attack starts 328 to the left of that edge (354.5) and Reload 114 (568.5), while
  // DPad sits in the corner at -682.5, -384.
  EXPECT_EQ(Player(ControlType::Attack), engine::Rect(354.5f, -288, 160, 160));
  EXPECT_EQ(Player(ControlType::Reload), engine::Rect(568.5f, 104, 110, 110));
  EXPECT_EQ(Player(ControlType::DPad), engine::Rect(-682.5f, -384, 332, 332));
  EXPECT_EQ(Player(ControlType::RPad), VEConfiguration::ScreenRect());
}

TEST_F(ControlLayout, StoredRectanglesAreTakenOnlyWhenUsable) {
  struct Case {
    const char* stored;
    bool taken;
  };
  const Case cases[] = {
      {"10\t20\t110\t110", true},
      {"10\t20\t110", false},          // three fields
      {"10\t20\t110\t110\t5", false},  // five
      {"10\t20\tabc\t110", false},     // not a number
      {"10,5\t20\t110\t110", false},   // a decimal comma is not our format
      {"nan\t20\t110\t110", false},    // not finite
      {"inf\t20\t110\t110", false},
      {"10\t20\t-110\t110", false},  // no size
      {"10\t20\t0\t110", false},
      {"5000\t20\t110\t110", false},  // off the screen
      {"", false},
  };
  for (const Case& c : cases) {
    engine::Prefs::SetString("Control_Jump", c.stored);
    // Each pass initialises over the layout of the pass before, so a rejected text has to bring
    // the default back and not leave the accepted rectangle in place.
    ControlsManager::InitControlsManager();
    const engine::Rect jump = Player(ControlType::Jump);
    if (c.taken) {
      EXPECT_EQ(jump, engine::Rect(10, 20, 110, 110)) << c.stored;
      // x and y are the rectangle's lower corner values, so the centre is 10 + 55 = 65 and 20 + 55
      // = 75.
      EXPECT_FLOAT_EQ(jump.x + jump.width / 2, 65.f);
      EXPECT_FLOAT_EQ(jump.y + jump.height / 2, 75.f);
    } else {
      EXPECT_EQ(jump, ControlsManager::defaultSettings().at(ControlType::Jump).boundary) << c.stored;
    }
  }
}

TEST_F(ControlLayout, SavingStoresTheWidgetsRectangleAndResetStoresNothing) {
  ControlsManager::InitControlsManager();
  ControlSetting& jump = ControlsManager::controlSettings().at(ControlType::Jump);
  // The arguments are centre and size: 0 - 200 / 2 = -100 and 0 - 100 / 2 = -50 give the stored
  // corner.
  jump.SaveBoundaryToSettings(0, 0, 200, 100);
  EXPECT_EQ(jump.boundary, engine::Rect(-100, -50, 200, 100));
  EXPECT_EQ(engine::Prefs::GetString("Control_Jump"), "-100\t-50\t200\t100");
  // One third has no exact form, so the comparison below holds only if enough digits are written
  // to restore the same float.
  jump.SaveBoundaryToSettings(0.1f, 0, 1.f / 3.f, 100);
  engine::Rect back;
  ASSERT_TRUE(ControlSetting::ParseBoundary(engine::Prefs::GetString("Control_Jump"), back));
  EXPECT_EQ(back, jump.boundary) << "numbers read back exactly";

  ControlsManager::ResetAllControls();
  // Read through the reference taken before the reset, so the reset has to change the entry in
  // place.
  EXPECT_EQ(jump.boundary, ControlsManager::defaultSettings().at(ControlType::Jump).boundary);
  ControlsManager::InitControlsManager();  // the next start loads the saved layout again
  EXPECT_EQ(Player(ControlType::Jump), back);
}
