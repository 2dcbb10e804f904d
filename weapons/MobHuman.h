#pragma once

#include "weapons/MobBaseMoveable.h"

// The biped: head, headwear, body, two arms and two legs, and their walk, swing, sneak and aim pose.
class MobHuman : public MobBaseMoveable {
 public:
  static constexpr float PI = 3.1415927f;

  MobRenderer* bipedHead = nullptr;
  MobRenderer* bipedHeadwear = nullptr;
  MobRenderer* bipedBody = nullptr;
  MobRenderer* bipedRightArm = nullptr;
  MobRenderer* bipedLeftArm = nullptr;
  MobRenderer* bipedRightLeg = nullptr;
  MobRenderer* bipedLeftLeg = nullptr;

  void setRotationAngles(float par1, float par2, float par3, float par4, float par5, float par6) override;

 protected:
  // Builds the parts still missing, with the kind's texture size; `extra` inflates every box and `dy`
  // lowers every pivot.
  void CreateHumanMobRenderers(float extra, float dy);
  // The small breathing movement of the arms.
  void ApplyIdleSway(float par3);
};
