// The team announcement: the own team's emblem, the team lists rebuilt on show and followed every
// 0.5 s while shown, and the start button that shows the head-up display.
#include <gtest/gtest.h>

#include "engine/render/BlurEffect.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/match/MatchHudFixture.h"
#include "ui/match/PanelTeams.h"

using hudtest::MatchHudFixture;

namespace {

// Puts counters in place of the real team list, so the tests can tell when the panel asks for the
// list, rebuilds it and updates it.
class PanelTeamsTest : public MatchHudFixture {
 protected:
  void SetUp() override {
    MatchHudFixture::SetUp();
    // The players lists' team list, made once on first need.
    PanelTeams::makeTeamsList = [this](engine::Widget* area) {
      ++made;
      listArea = area;
      // The first function is the rebuild the panel runs on each showing, the second the update it
      // runs while shown. Both count into this fixture, so SetUp installs a new pair for each
      // test.
      return PanelTeams::TeamsList{[this] { ++refreshes; }, [this] { ++updates; }};
    };
  }
  PanelTeams* Show() {
    // With everything hidden first, the call below is a new showing and rebuilds the list again.
    PanelsManager::HideAllUIPanels();
    return PanelsManager::ShowUIPanel<PanelTeams>();
  }
  int made = 0, refreshes = 0, updates = 0;
  engine::Widget* listArea = nullptr;
};

TEST_F(PanelTeamsTest, TheEmblemOfTheOwnTeamAtItsAtlasSize) {
  struct Case {
    int team;
    const char* sprite;
  };
  // Team 0, a player without a team, gets the same emblem as team 2.
  for (const Case c : {Case{1, "IconTeamTavors"}, Case{2, "IconTeamSkells"}, Case{0, "IconTeamSkells"}}) {
    SCOPED_TRACE(c.team);
    local->teamId(c.team);
    PanelTeams* teams = Show();
    ASSERT_NE(teams, nullptr);
    engine::UISprite* header = teams->spriteHeader();
    EXPECT_EQ(header->spriteName(), c.sprite);
    const engine::UISpriteData* data = header->sprite();
    ASSERT_NE(data, nullptr) << "the atlas has the emblem";
    EXPECT_EQ(header->width(), data->fullWidth());
    EXPECT_EQ(header->height(), data->fullHeight());
    EXPECT_FLOAT_EQ(header->transform()->localPosition().y, 324.f);
    EXPECT_TRUE(local->isFadedOut()) << "the view behind is blurred";
  }
}

TEST_F(PanelTeamsTest, TheListsAreRebuiltOnShowAndFollowTheRoomWhileShown) {
  PanelTeams* teams = Show();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(listArea, teams->teamsArea());
  // This works out at 448.
  EXPECT_EQ(listArea->height(), 768 - 2 * 120 - 80);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(updates, 0);
  // Updates fall at 0.5, 1.0 and 1.5 s after the showing: none by 0.45 s, one by 0.55 s and three
  // by 1.55 s.
  Seconds(0.45f);
  EXPECT_EQ(updates, 0);
  Seconds(0.1f);
  EXPECT_EQ(updates, 1);
  Seconds(1.f);
  EXPECT_EQ(updates, 3);
  teams->HidePanel();
  // Long enough for four more updates if the timer were still running.
  Seconds(2.f);
  EXPECT_EQ(updates, 3) << "the refresh stops with the panel";
  Show();
  // The second showing reuses the list made by the first and only rebuilds its contents.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(refreshes, 2);
}

TEST_F(PanelTeamsTest, TheStartButtonClosesItAndShowsTheDisplay) {
  PanelTeams* teams = Show();
  Frames(8);
  EXPECT_EQ(teams->sceneObject()->layer(), PanelsManager::PANELS_LAYER_1);
  engine::UISprite* button = WidgetEx::ButtonSprite(teams->buttonStart());
  EXPECT_EQ(button->width(), 1024);
  EXPECT_EQ(button->sceneObject()->GetComponentInChildren<engine::UILabel>()->text(), PanelTeams::START_TEXT);
  Click(button);
  EXPECT_FALSE(teams->isShown());
  EXPECT_TRUE(hud->isShown());
  EXPECT_EQ(Played("UIClick"), 0) << "no sound of its own";
}

TEST_F(PanelTeamsTest, WithoutTheListMakerTheAreaStaysEmpty) {
  // Emptied before the first showing, because the panel asks for its list only when it first needs
  // it.
  PanelTeams::makeTeamsList = {};
  PanelTeams* teams = Show();
  Seconds(1.f);
  EXPECT_TRUE(teams->isShown());
  EXPECT_EQ(made, 0);
}

}  // namespace

namespace {

using hudtest::MatchHudOnMaps;

// A two-column stand-in for the players lists' team list: a title and the names of each team.
PanelTeams::TeamsList NamesList(engine::Widget* area) {
  const float w = float(area->width()), h = float(area->height());
  for (int team : {1, 2}) {
    // For an area 1000 wide the columns run from -460 to -40 and from 40 to 460, which leaves 40
    // at each edge and 80 between them.
    const float left = team == 1 ? -w / 2 + 40 : 40;
    engine::Transform* t = area->transform();
    WidgetEx::CreateSlicedSprite(t, 10, "PanelStyle3Alpha", {left, -h / 2 + 20, w / 2 - 80, h - 40});
    WidgetEx::CreateNormalLabel(t, 11, 28, {left, h / 2 - 80, w / 2 - 80, 50})
        ->SetText(team == 1 ? "[55FF55]TAVORS[-]" : "[FF5555]SKELLS[-]");
    int row = 0;
    for (PlayerProject* p : PlayersManager::GetAllPlayers()) {
      // Players of the other team are passed over before row moves on, so each column fills from
      // the top without gaps, 44 apart.
      if (p->teamId() != team) continue;
      auto* name =
          WidgetEx::CreatePlainLabel(t, 11, 26, {left + 20, h / 2 - 130 - 44.f * row++, w / 2 - 120, 40});
      WidgetEx::AlignLeftInPlace(name);
      name->SetText(p->nickName.value_or(""));
    }
  }
  // Neither function is set, so the names stay as they were when the list was made. Players must
  // therefore be added before the panel is first shown.
  return {};
}

// The announcement over the blurred match map, for a player of the second team.
TEST_F(MatchHudOnMaps, TheTeamAnnouncementOverABlurredMap) {
  const MapData* map = ShowMap("Dust");
  ASSERT_NE(map, nullptr);
  LookFromSpawn(*map);
  LocalPlayerHooks::setMainCameraBlur = [this](bool on) {
    auto* blur = eye->GetComponent<engine::BlurEffect>();
    // The effect is added once and then only switched, so turning the blur off reaches the same
    // component.
    if (blur == nullptr) blur = eye->AddComponent<engine::BlurEffect>();
    blur->SetEnabled(on);
  };
  local->teamId(2);
  // The colour code in this name shows how a plain label draws it, next to the titles, whose codes
  // give them their colours.
  AddRemote("p2", "Bob [FF0000]red", 1);
  AddRemote("p3", "Ann", 2);
  AddRemote("p4", "Carl", 1);
  PanelTeams::makeTeamsList = NamesList;
  PanelTeams* teams = PanelsManager::ShowUIPanel<PanelTeams>();
  ASSERT_NE(teams, nullptr);
  Frames(8);
  EXPECT_TRUE(eye->GetComponent<engine::BlurEffect>()->enabled());
  Picture("hud_teams.png");
}

}  // namespace
