// Every sprite, font and sound the status parts, the shortcuts, the team announcement and the death
// panel name is in the generated content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "ui/panels/PanelResources.h"

TEST(MatchArtTest, TheSpritesFontsAndSoundsOfTheDisplayPartsAndMatchPanelsExist) {
  const PanelResources::Set set = PanelResources::Load(VE_TEST_DATA_DIR);
  ASSERT_NE(set.uiAtlas, nullptr);
  for (const char* sprite :
       {// match status
        "PanelStyle46Alpha", "PanelStyle46Alpha2", "PanelStyle47Alpha", "PanelStyle47Alpha2",
        "HealthBackground", "HealthMidground", "HealthForeground", "ProgressStyle1Bg", "ProgressStyle1Fg",
        // header buttons and hall status
        "PanelStyle4Alpha", "PanelStyle44Alpha", "IconPlayers", "IconView", "IconWeaponsSmall", "IconYes",
        // weapon shortcuts
        "PanelStyle3Alpha", "IconBullets", "IconClips", "PanelStyle7Alpha", "PanelStyle8Alpha", "IconCoins",
        "PanelStyle4", "PanelStyle38", "PanelStyle37", "IconLock", "IconWeaponBlank", "PanelStyle36",
        "PanelStyle23",
        // team announcement and death panel
        "IconTeamTavors", "IconTeamSkells", "PanelStyle9", "HeadShot", "PanelStyle50Alpha"})
    EXPECT_NE(set.uiAtlas->GetSprite(sprite), nullptr) << sprite;
  EXPECT_NE(set.fontTextureNormalText, nullptr);
  EXPECT_NE(set.fontDynamicRegular, nullptr);

  std::ifstream manifest(std::filesystem::path(VE_TEST_DATA_DIR) / "Sounds" / "Items.txt");
  ASSERT_TRUE(manifest) << "the sound manifest";
  std::set<std::string> sounds;
  for (std::string line; std::getline(manifest, line);) sounds.insert(line.substr(0, line.find('\t')));
  for (const char* sound : {"UIClick", "UIError", "UITab"}) EXPECT_TRUE(sounds.count(sound)) << sound;
}
