/*
 * Builds the banner from three boxes laid out on one 64 by 64 texture.
 */
#include "weapons/MobBanner.h"

void MobBanner::DoCreateMobRenderers() {
  bannerSlate = NewPart(0, 0);
  bannerSlate->setTextureSize(64, 64).addBox(-10, 0, -2, 20, 40, 1, 0);
  // This pivot is level with the upper edge of the top bar, so the cloth hangs and turns from
  // there.
  bannerSlate->setRotationPoint(0, -32, 0);
  bannerStand = NewPart(44, 0);
  bannerStand->setTextureSize(64, 64).addBox(-1, -30, -1, 2, 42, 2, 0);
  bannerTop = NewPart(0, 42);
  bannerTop->setTextureSize(64, 64).addBox(-10, -32, -1, 20, 2, 2, 0);
}
