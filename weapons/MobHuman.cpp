/*
 * Builds the biped's parts and poses them from the motor's state. The pose starts with the walk
 * cycle, then adds the held-item bend, attack swing, sneak offsets and idle sway, and ends with
 * the aim pose, which replaces the arm angles. Later steps read back angles that earlier ones
 * wrote, so their order matters, and the parts must exist before the first pose.
 */
#include "weapons/MobHuman.h"

#include <cmath>

void MobHuman::CreateHumanMobRenderers(float extra, float dy) {
  if (bipedHead == nullptr) {
    bipedHead = NewPart(0, 0);
    bipedHead->addBox(-4, -8, -4, 8, 8, 8, extra);
    bipedHead->setRotationPoint(0, dy, 0);
  }
  if (bipedHeadwear == nullptr) {
    bipedHeadwear = NewPart(32, 0);
    // Headwear shares the head's box and pivot; the extra 0.5 keeps its faces outside the head's.
    bipedHeadwear->setDoubleSide().addBox(-4, -8, -4, 8, 8, 8, extra + 0.5f);
    bipedHeadwear->setRotationPoint(0, dy, 0);
  }
  if (bipedBody == nullptr) {
    bipedBody = NewPart(16, 16);
    bipedBody->addBox(-4, 0, -2, 8, 12, 4, extra);
    bipedBody->setRotationPoint(0, dy, 0);
  }
  if (bipedRightArm == nullptr) {
    bipedRightArm = NewPart(40, 16);
    // Both arms read the same skin region at (40, 16), so the right one is mirrored. The flag must
    // be set before addBox, which uses it to build the mesh.
    bipedRightArm->setMirror().addBox(-3, -2, -2, 4, 12, 4, extra);
    bipedRightArm->setRotationPoint(-5, dy + 2, 0);
  }
  if (bipedLeftArm == nullptr) {
    bipedLeftArm = NewPart(40, 16);
    bipedLeftArm->addBox(-1, -2, -2, 4, 12, 4, extra);
    bipedLeftArm->setRotationPoint(5, dy + 2, 0);
  }
  if (bipedRightLeg == nullptr) {
    bipedRightLeg = NewPart(0, 16);
    bipedRightLeg->setMirror().addBox(-2, 0, -2, 4, 12, 4, extra);
    bipedRightLeg->setRotationPoint(-1.9f, dy + 12, 0);
  }
  if (bipedLeftLeg == nullptr) {
    bipedLeftLeg = NewPart(0, 16);
    bipedLeftLeg->addBox(-2, 0, -2, 4, 12, 4, extra);
    bipedLeftLeg->setRotationPoint(1.9f, dy + 12, 0);
  }
}

void MobHuman::ApplyIdleSway(float par3) {
  // c runs from 0 to 0.1 rad and t from -0.05 to 0.05. Both are added to the current arm angles,
  // so those must have been assigned afresh in this pose or the sway would pile up.
  const float c = std::cos(par3 * 0.09f) * 0.05f + 0.05f;
  const float t = std::sin(par3 * 0.067f) * 0.05f;
  bipedRightArm->rotateAngleZ(bipedRightArm->rotateAngleZ() + c);
  bipedLeftArm->rotateAngleZ(bipedLeftArm->rotateAngleZ() - c);
  bipedRightArm->rotateAngleX(bipedRightArm->rotateAngleX() + t);
  bipedLeftArm->rotateAngleX(bipedLeftArm->rotateAngleX() - t);
}

void MobHuman::setRotationAngles(float par1, float par2, float par3, float, float, float) {
  MobRenderer& rightArm = *bipedRightArm;
  MobRenderer& leftArm = *bipedLeftArm;
  MobRenderer& rightLeg = *bipedRightLeg;
  MobRenderer& leftLeg = *bipedLeftLeg;
  const MobMotor& m = *motor;

  _root->SetLocalPosition({0.0f, m.isSneaking ? 1.31f : 1.5f, 0.0f});

  // Each arm shares its phase with the opposite leg, half a cycle from the other pair. With par2 =
  // 1 the arms reach 1 rad and the legs 1.4.
  const float p = par1 * 0.6662f;
  rightArm.rotateAngleX(std::cos(p + PI) * 2.0f * par2 * 0.5f);
  leftArm.rotateAngleX(std::cos(p) * 2.0f * par2 * 0.5f);
  rightArm.rotateAngleZ(0.0f);
  leftArm.rotateAngleZ(0.0f);
  rightLeg.rotateAngleX(std::cos(p) * 1.4f * par2);
  leftLeg.rotateAngleX(std::cos(p + PI) * 1.4f * par2);
  rightLeg.rotateAngleY(0.0f);
  leftLeg.rotateAngleY(0.0f);

  // A value of 1 halves the arm's walk swing and shifts it by -0.314 rad, about 18 degrees.
  if (m.heldItemRight != 0.0f)
    rightArm.rotateAngleX(rightArm.rotateAngleX() * 0.5f - 0.31415927f * m.heldItemRight);
  rightArm.rotateAngleY(0.0f);
  leftArm.rotateAngleY(0.0f);

  const float s = m.onGround;
  if (s > -9990.0f) {
    // The twist starts at 0, swings one way until s = 0.25, where sqrt(s) = 0.5 gives sin(PI) = 0,
    // then swings the other way.
    const float b = std::sin(std::sqrt(s) * PI * 2.0f) * 0.2f;
    bipedBody->rotateAngleY(b);
    // The shoulders circle the body's y axis at radius 5, so the arms stay attached while the body
    // twists.
    rightArm.rotationPointZ(std::sin(b) * 5.0f);
    rightArm.rotationPointX(std::cos(b) * -5.0f);
    leftArm.rotationPointZ(std::sin(b) * -5.0f);
    leftArm.rotationPointX(std::cos(b) * 5.0f);
    rightArm.rotateAngleY(rightArm.rotateAngleY() + b);
    leftArm.rotateAngleY(leftArm.rotateAngleY() + b);
    leftArm.rotateAngleX(leftArm.rotateAngleX() + b);
    // The chop rises fast and falls slowly: at s = 0.25 it takes about 1.38 rad off the arm's x
    // angle, at s = 0.5 about 0.76.
    const float f = 1.0f - s;
    const float g = std::sin((1.0f - f * f * f * f) * PI);
    const float h = std::sin(s * PI);
    rightArm.rotateAngleX(rightArm.rotateAngleX() - (g * 1.2f + h * 0.7f * 0.75f));
    rightArm.rotateAngleY(rightArm.rotateAngleY() + b * 2.0f);
    rightArm.rotateAngleZ(std::sin(s * PI) * -0.4f);
  }

  // Both branches write the same body, leg and head values, so standing up undoes the sneak pose.
  if (m.isSneaking) {
    bipedBody->rotateAngleX(0.5f);
    rightArm.rotateAngleX(rightArm.rotateAngleX() + 0.4f);
    leftArm.rotateAngleX(leftArm.rotateAngleX() + 0.4f);
    rightLeg.rotationPointZ(4.0f);
    leftLeg.rotationPointZ(4.0f);
    rightLeg.rotationPointY(9.0f);
    leftLeg.rotationPointY(9.0f);
    bipedHead->rotationPointY(1.0f);
    bipedHeadwear->rotationPointY(1.0f);
  } else {
    bipedBody->rotateAngleX(0.0f);
    rightLeg.rotationPointZ(0.1f);
    leftLeg.rotationPointZ(0.1f);
    rightLeg.rotationPointY(12.0f);
    leftLeg.rotationPointY(12.0f);
    bipedHead->rotationPointY(0.0f);
    bipedHeadwear->rotationPointY(0.0f);
  }

  ApplyIdleSway(par3);

  if (m.isAiming) {
    // Assigning here discards the walk, swing and sway angles of both arms, which is why the sway
    // is applied again below.
    rightArm.rotateAngleZ(0.0f);
    leftArm.rotateAngleZ(0.0f);
    rightArm.rotateAngleY(-0.1f);
    leftArm.rotateAngleY(0.5f);
    // Pitch 0 gives -1.571 rad, a quarter turn from hanging; pitch 30 gives -1.571 + 0.524 =
    // -1.047.
    const float x = -(1.5707964f - _lookAtDirection.x * 0.017453292f);
    rightArm.rotateAngleX(x);
    leftArm.rotateAngleX(x);
    ApplyIdleSway(par3);
  }
}
