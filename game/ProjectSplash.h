#pragma once

#include "game/BaseSplash.h"

// The game's first-scene behaviour: the start-up with this game's screens and player classes.
class ProjectSplash : public BaseSplash {
 protected:
  void DoRegisterScreens(int layer) override;
  void DoInitPlayers(engine::Transform* persistent) override;
};
