/*
 * Builds the cape from one box: 10 x 16 x 1 unfolds to 2 * (10 + 1) = 22 by 16 + 1 = 17 pixels.
 */
#include "weapons/MobCape.h"

#include "world/RendererInstance.h"

void MobCape::DoCreateMobRenderers() {
  bipedCloak = NewPart(0, 0);
  bipedCloak->setTextureSize(22, 17);
  RendererInstance* cloth = bipedCloak->addBox(-5, 0, -1, 10, 16, 1, 0);
  cloth->localEuler({0.0f, 180.0f, 0.0f});
  bipedCloak->setRotationPoint(0, 0, 2);
}
