#pragma once

#include "frame/hud/HUDBase.h"

namespace engine {
class UIButton;
}

// The header buttons at the right end of the top strip: the player list, the camera view switch and, in
// the hall only, the weapon loadout. The screens they open are reached by name.
class HUDHeaderButtons : public HUDBase {
 public:
  static constexpr const char* PANEL_HUD = "PanelHUD";
  static constexpr const char* PANEL_PLAYERS_HALL = "PanelPlayersHall";
  static constexpr const char* PANEL_PLAYERS_GAME = "PanelPlayersGame";
  static constexpr const char* PANEL_WEAPONS = "PanelWeapons";

  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDHeaderButtons* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
  // The loadout button only in the hall.
  void OnPanelHUDActivated() override;
  // The view button enabled exactly while the weapon can be switched.
  void OnPanelHUDUpdated() override;

  void OnButtonPlayers();
  void OnButtonAov();
  void OnButtonWeapons();

  engine::UIButton* buttonPlayers() const { return _buttonPlayers; }
  engine::UIButton* buttonAov() const { return _buttonAov; }
  engine::UIButton* buttonWeapons() const { return _buttonWeapons; }

 protected:
  // Destroyed with its display (process end, tests): the static no longer points at it.
  void OnDestroy() override;

 private:
  // Hides the display and shows the named screen with the display as the way back.
  static void OpenFromHud(const char* panel);

  engine::UIButton* _buttonPlayers = nullptr;
  engine::UIButton* _buttonAov = nullptr;
  engine::UIButton* _buttonWeapons = nullptr;
};
