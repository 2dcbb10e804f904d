/*
 * Checks the name tag above a player: its text and plate size, its team icon, its turning and its
 * place on the screen. The fixture swaps the static text measurer for one with fixed widths, so
 * that sizes can be worked out by hand, and counts its calls. The screen test adds a camera and
 * compares the tag's widgets with the perspective formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "players/PlayerHud.h"

namespace {

class PlayerHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = PlayerHud::measureText;
    // Ten units per character make widths predictable: 26 letters measure 260. The function
    // captures this fixture, so the saved one has to be put back before the fixture goes away.
    PlayerHud::measureText = [this](const std::string& text) {
      ++measured;
      return static_cast<float>(text.size()) * 10.0f;
    };
    hud = engine::SceneObject::Create("H")->AddComponent<PlayerHud>();
    hud->InitVEComponent();
  }
  void TearDown() override { PlayerHud::measureText = saved; }

  engine::Engine engine;
  decltype(PlayerHud::measureText) saved;
  PlayerHud* hud = nullptr;
  int measured = 0;
};

TEST_F(PlayerHudTest, LongNamesAreClippedAndTheSameNameChangesNothing) {
  hud->text(std::string(26, 'a'));  // 260 units
  EXPECT_TRUE(hud->_label.clipped);
  // The label is held at 200 wide and the plate adds 20, giving 220. For "abc" the plate is 30 +
  // 20 = 50.
  EXPECT_EQ(hud->_label.size, glm::vec2(200, 26));
  EXPECT_EQ(hud->_background.size, glm::vec2(220, 32));
  hud->text(std::string(26, 'a'));
  // Still one measurement after two calls, since an unchanged name is not laid out again.
  EXPECT_EQ(measured, 1);
  hud->text("abc");
  EXPECT_FALSE(hud->_label.clipped);
  EXPECT_EQ(hud->_background.size, glm::vec2(50, 32));
}

TEST_F(PlayerHudTest, NamesCannotOpenMarkup) {
  hud->text("[FF0000]red");
  // The stored text must differ from the raw name, yet its characters must survive: the tag is
  // broken up, not cut out.
  EXPECT_NE(hud->_label.text, "[FF0000]red");
  EXPECT_NE(hud->_label.text.find("FF0000"), std::string::npos);
}

TEST_F(PlayerHudTest, TeamIconsMarkMatesAndEnemies) {
  struct Case {
    int team;
    bool mate;
    bool shown;
    const char* sprite;
  };
  // The suffix 2 marks a mate for team 2 but an enemy for team 1. Team 0 hides the icon; the
  // unknown team 7 shows it again with the sprite it last had.
  const Case cases[] = {{2, true, true, "IconSkell2"},  {2, false, true, "IconSkell"},
                        {1, true, true, "IconTavor"},   {1, false, true, "IconTavor2"},
                        {0, true, false, "IconTavor2"}, {7, true, true, "IconTavor2"}};
  // Each case starts from the previous one: team 0 and unknown teams leave the sprite as it was.
  for (const Case& c : cases) {
    hud->UpdateTeamId(c.team, c.mate);
    EXPECT_EQ(hud->_teamId.shown, c.shown) << c.team;
    EXPECT_EQ(hud->_teamId.spriteName, c.sprite) << c.team << c.mate;
  }
}

TEST_F(PlayerHudTest, TurnsOnlyAboutTheVerticalAxis) {
  hud->position({0, 5, 0});
  hud->LookAtTransform(nullptr);
  EXPECT_NEAR(hud->forward().z, 1.0f, 1e-5f);
  auto* target = engine::SceneObject::Create("T");
  target->transform().SetPosition({3, 40, 0});
  // The target is 35 units higher and 3 units along x. With the height difference ignored, the
  // direction is exactly +x.
  hud->LookAtTransform(&target->transform());
  EXPECT_NEAR(hud->forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(hud->forward().y, 0.0f, 1e-5f);
}

}  // namespace

namespace {

// The tag's widgets sit where the camera sees the tag, as big as a 0.006-unit world object there.
TEST_F(PlayerHudTest, WidgetsFollowTheTagOnTheScreen) {
  engine::Screen::SetSize(1024, 768);
  auto* eye = engine::SceneObject::Create("Eye")->AddComponent<engine::Camera>();
  eye->fieldOfView = 60.f;
  engine.Step(0.02f);
  hud->text("abc");
  EXPECT_EQ(hud->labelWidget()->text(), "abc");
  EXPECT_EQ(hud->backgroundSprite()->size(), glm::vec2(50, 32));
  EXPECT_FLOAT_EQ(hud->backgroundSprite()->color().a, PlayerHud::PLATE_ALPHA);

  struct Case {
    glm::vec3 at;
    bool shown;
    glm::vec2 onScreen;
  };
  // At depth 10 a 60 degree view is 2 * 10 * tan 30 = 11.55 units high, so one unit covers 768 /
  // 11.55 = 66.5 pixels. A tag one unit up therefore sits 66.5 above the centre.
  const float perUnitAt10 = 768.f / (2.f * 10.f * std::tan(glm::radians(30.f)));
  // The third position lies behind the camera, where the tag must be hidden instead of mirrored
  // onto the screen.
  const Case cases[] = {{{0, 0, 10}, true, {0, 0}},
                        {{0, 0, 5}, true, {0, 0}},
                        {{0, 0, -5}, false, {0, 0}},
                        {{0, 1, 10}, true, {0, perUnitAt10}}};
  for (const Case& c : cases) {
    hud->position(c.at);
    hud->PlaceOnScreen(eye);
    ASSERT_EQ(hud->group()->sceneObject()->activeSelf(), c.shown) << c.at.z;
    if (!c.shown) continue;
    EXPECT_NEAR(hud->group()->localPosition().x, c.onScreen.x, 0.01f);
    EXPECT_NEAR(hud->group()->localPosition().y, c.onScreen.y, 0.01f);
    // Size falls with depth: at 5 units a world unit covers 133 pixels, twice as many as at 10.
    const float perUnit = 768.f / (2.f * c.at.z * std::tan(glm::radians(30.f)));
    EXPECT_NEAR(hud->group()->localScale().x, PlayerHud::SCALE * perUnit, 1e-4f) << c.at.z;
  }
  // An inactive player shows no tag.
  hud->position({0, 0, 10});
  hud->PlaceOnScreen(eye);
  // The tag was just placed in view, and no further placement call follows, so deactivation alone
  // must hide the widgets.
  hud->sceneObject()->SetActive(false);
  EXPECT_FALSE(hud->group()->sceneObject()->activeSelf());
}

}  // namespace
