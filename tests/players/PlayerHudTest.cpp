#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "players/PlayerHud.h"

namespace {

class PlayerHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = PlayerHud::measureText;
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
  EXPECT_EQ(hud->_label.size, glm::vec2(200, 26));
  EXPECT_EQ(hud->_background.size, glm::vec2(220, 32));
  hud->text(std::string(26, 'a'));
  EXPECT_EQ(measured, 1);
  hud->text("abc");
  EXPECT_FALSE(hud->_label.clipped);
  EXPECT_EQ(hud->_background.size, glm::vec2(50, 32));
}

TEST_F(PlayerHudTest, NamesCannotOpenMarkup) {
  hud->text("[FF0000]red");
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
  hud->LookAtTransform(&target->transform());
  EXPECT_NEAR(hud->forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(hud->forward().y, 0.0f, 1e-5f);
}

}  // namespace
