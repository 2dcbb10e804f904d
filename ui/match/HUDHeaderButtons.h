#pragma once

#include "frame/hud/HUDBase.h"

// The header buttons: the view switch, the player list and the loadout.
class HUDHeaderButtons : public HUDBase {
 public:
  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDHeaderButtons* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
};
