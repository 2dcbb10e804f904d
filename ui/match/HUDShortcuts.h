#pragma once

#include "frame/hud/HUDBase.h"

// The weapon shortcuts, the ammunition box with its refill and the spawn-protection bar.
class HUDShortcuts : public HUDBase {
 public:
  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDShortcuts* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
};
