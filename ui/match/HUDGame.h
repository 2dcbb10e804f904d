#pragma once

#include "frame/hud/HUDBase.h"

// The match status: health bar, team kill counters and the round time bar.
class HUDGame : public HUDBase {
 public:
  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDGame* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
};
