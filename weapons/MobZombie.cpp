/*
 * Builds the zombie from the human parts and, once the human pose is set, overrides both arms with
 * a reach driven by the swing progress.
 */
#include "weapons/MobZombie.h"

#include <cmath>

void MobZombie::DoCreateMobRenderers() {
  CreateHumanMobRenderers(0.0f, 0.0f);
  headBoxes = {bipedHead, bipedHeadwear};
}

void MobZombie::setRotationAngles(float par1, float par2, float par3, float par4, float par5, float par6) {
  MobHuman::setRotationAngles(par1, par2, par3, par4, par5, par6);
  const float s = motor->swingProgress;
  const float a = std::sin(s * PI);
  const float c = std::sin((1.0f - (1.0f - s) * (1.0f - s)) * PI);
  bipedRightArm->rotateAngleZ(0.0f);
  bipedLeftArm->rotateAngleZ(0.0f);
  // At rest s is 0, so d is 0.1; mid-swing, s = 0.5 gives a = 1 and d = -0.5.
  const float d = a * -0.6f + 0.1f;
  bipedRightArm->rotateAngleY(-d);
  bipedLeftArm->rotateAngleY(d);
  bipedRightArm->rotateAngleX(-1.5707964f - (a * 1.2f - c * 0.4f));
  bipedLeftArm->rotateAngleX(-1.5707964f - (a * 1.2f - c * 0.4f));
  ApplyIdleSway(par3);
}
