#pragma once

#include "weapons/MobBase.h"

// A cape of 22 x 17 skin pixels hanging from the shoulders.
class MobCape : public MobBase {
 public:
  MobRenderer* bipedCloak = nullptr;

 protected:
  void DoCreateMobRenderers() override;
};
