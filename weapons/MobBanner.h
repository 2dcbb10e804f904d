#pragma once

#include "weapons/MobBase.h"

// A banner on a pole: a team flag on its own, or on a player's back for the flag carrier.
class MobBanner : public MobBase {
 public:
  MobRenderer* bannerSlate = nullptr;
  MobRenderer* bannerStand = nullptr;
  MobRenderer* bannerTop = nullptr;

 protected:
  void DoCreateMobRenderers() override;
};
