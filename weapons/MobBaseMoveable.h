#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "weapons/MobBase.h"
#include "weapons/MobMotor.h"

// An animated character: a motor, the head parts that turn with the look, and the pose and hit-box hooks.
class MobBaseMoveable : public MobBase {
 public:
  std::unique_ptr<MobMotor> motor;
  std::vector<MobRenderer*> headBoxes;
  // x = pitch, y = yaw, degrees, world terms.
  glm::vec2 _lookAtDirection{0.0f};

  void InitVEComponent() override;
  void CleanVEComponent() override;
  using MobBase::skinTexture;
  void skinTexture(std::shared_ptr<engine::Texture2D> value) override;

  glm::vec2 lookAtDirection() const { return _lookAtDirection; }
  void lookAtDirection(float pitch, float yaw);
  // A look given in the character's own frame (display avatars).
  void localLookAtDirection(float pitch, float yaw);

  virtual void OnSkinTextureUpdated() {}
  virtual void UpdateCollisionBoxes() {}
  virtual void setRotationAngles(float par1, float par2, float par3, float par4, float par5, float par6) = 0;
};
