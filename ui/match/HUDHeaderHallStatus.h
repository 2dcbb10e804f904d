#pragma once

#include "frame/hud/HUDBase.h"

// The hall status header: the master's start button, the countdown and its watchdog.
class HUDHeaderHallStatus : public HUDBase {
 public:
  // The part, set when it is built; gameplay pushes into it through this.
  static inline HUDHeaderHallStatus* instance = nullptr;

  void InitVEComponent() override;
  void CleanVEComponent() override;
};
