#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/geometry/Ray.h"
#include "engine/geometry/Segment.h"
#include "weapons/MobHuman.h"
#include "weapons/MobRendererCollision.h"

class MobCape;
class MobBanner;

// The player avatar: the 64x32 part set (whose parts but the headwear are the six hit boxes), the square
// 64x64 set with its overlay layer, a cape and a banner of its own and the mount of the held weapon.
class MobPlayer : public MobHuman {
 public:
  static constexpr int HEAD_BOX = 0;

  MobRenderer* bipedHead64 = nullptr;
  MobRenderer* bipedHeadwear64 = nullptr;
  MobRenderer* bipedBody64 = nullptr;
  MobRenderer* bipedBody2 = nullptr;
  MobRenderer* bipedRightArm64 = nullptr;
  MobRenderer* bipedLeftArm64 = nullptr;
  MobRenderer* bipedRightLeg64 = nullptr;
  MobRenderer* bipedLeftLeg64 = nullptr;
  MobRenderer* bipedRightArm2 = nullptr;
  MobRenderer* bipedLeftArm2 = nullptr;
  MobRenderer* bipedRightLeg2 = nullptr;
  MobRenderer* bipedLeftLeg2 = nullptr;

  MobCape* _mobCape = nullptr;
  MobBanner* _mobBanner = nullptr;
  engine::Transform* _weaponsDummy = nullptr;
  engine::Transform* _weaponsContainer = nullptr;
  // Head, body, right arm, left arm, right leg, left leg: the order in which hits are decided.
  std::vector<MobRendererCollision*> _collisionBoxes;

  void CleanVEComponent() override;
  void OnSkinTextureUpdated() override;
  void UpdateCollisionBoxes() override;
  void setRotationAngles(float par1, float par2, float par3, float par4, float par5, float par6) override;

  // None or empty hides the item; a name that matches no skin falls back to the kind's default skin.
  virtual void SetEquipedCape(const std::string& capeName);
  virtual void SetEquipedBanner(const std::string& bannerName);
  virtual void SetEquipedWeapon(int weaponId);
  int equipedWeapon() const { return _equipedWeaponId; }

  bool TestIntersectedWithRay(const engine::Ray& ray) const;
  bool TestIntersectedWithSegments(const engine::Segment& segment) const;
  // The first box in list order that the segment meets decides, not the nearest one.
  bool FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                   bool& isHeadShoot) const;

  // The 64x32 set, then the square set (for tests and the preview screens).
  std::array<MobRenderer*, 7> smallSet() const;
  std::array<MobRenderer*, 12> squareSet() const;

 protected:
  void DoCreateMobRenderers() override;

 private:
  MobRenderer* SquarePart(int ox, int oy, bool mirror, bool doubleSide, glm::vec3 box, glm::ivec3 size,
                          float inflate, glm::vec3 pivot);
  int _equipedWeaponId = 0;
};
