#pragma once

#include "weapons/MobHuman.h"

// The zombie: a biped whose arms reach forward.
class MobZombie : public MobHuman {
 public:
  void setRotationAngles(float par1, float par2, float par3, float par4, float par5, float par6) override;

 protected:
  void DoCreateMobRenderers() override;
};
