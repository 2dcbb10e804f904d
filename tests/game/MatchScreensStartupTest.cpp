#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/GameFixture.h"
#include "ui/match/PanelCellEquiped.h"
#include "ui/match/PanelWeapons.h"
#include "ui/match/PanelWeaponsTab.h"
#include "ui/match/PanelWeaponsTabEquiped.h"
#include "ui/panels/PanelPreview.h"
#include "weapons/WeaponsManager.h"

// The real start-up registers the match's screens after the front end's on the screen layer, once the
// weapon catalogue exists, so the loadout the lobby's "Weapons" button opens by name lists every weapon.
TEST_F(GameTest, TheStartUpRegistersTheMatchScreensWithTheCatalogueReady) {
  StartUp();
  const std::vector<std::string> names = PanelsManager::PanelNames();
  auto position = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  for (const char* name : {"PanelWeapons", "PanelPlayersHall", "PanelPlayersGame", "PanelSummary"})
    EXPECT_LT(size_t(position(name)), names.size()) << name;
  EXPECT_LT(position("PanelControls"), position("PanelWeapons"));
  EXPECT_LT(position("PanelWeapons"), position("PanelPlayersHall"));
  EXPECT_LT(position("PanelPlayersGame"), position("PanelSummary"));

  auto* loadout = dynamic_cast<PanelWeapons*>(
      PanelsManager::ShowUIPanel("PanelWeapons", {PanelsManager::GetUIPanel("PanelLobby")}));
  ASSERT_NE(loadout, nullptr);
  RunSeconds(0.4f);
  for (int tab = 1; tab < PanelWeapons::TAB_COUNT; ++tab)
    EXPECT_FALSE(loadout->categoryPage(tab)->cellItems().empty()) << tab;
  EXPECT_EQ(loadout->equipedPage()->highlighted(), PanelWeapons::slots()[0].get());
  EXPECT_NE(WeaponsManager::Get(PanelWeapons::slot().equipedWeaponId.Value()), nullptr);
  ASSERT_NE(loadout->preview->player, nullptr);
  loadout->ShowPrevPanels();
  EXPECT_TRUE(PanelsManager::GetUIPanel("PanelLobby")->isShown());
}
